#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <span>
#include <vector>

/** Everything that comes from outside, each as a function of arbitrary bytes. libFuzzer drives them (scripts/fuzz),
    and the tests replay the inputs that once broke them, which lie in fixtures/<name>/. */
namespace fuzz
{
struct Target
{
    virtual ~Target() = default;

    /** Sound inputs, from which the fuzzer starts. */
    virtual std::vector<juce::MemoryBlock> makeSeeds() = 0;

    /** Tells whether the program took the input for a good one. It aborts when a promise is broken. */
    virtual bool run(const juce::MemoryBlock& input) = 0;
};

struct TargetKind
{
    const char* name;
    std::unique_ptr<Target> (*create)();
};

std::span<const TargetKind> targetKinds();
} // namespace fuzz
