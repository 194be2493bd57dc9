// Each benchmark makes its own test::Sandbox, so none of them sees the user's data folder.

#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
