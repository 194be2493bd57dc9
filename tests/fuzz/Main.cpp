// The libFuzzer program. usage: QUARVO_FUZZ_TARGET=<name> quarvo-fuzz CORPUS_FOLDER [libFuzzer's options]

#include "fuzz/Targets.h"
#include "support/Sandbox.h"

namespace
{
fuzz::Target* target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Never deleted: libFuzzer leaves by exit(), where the framework's own statics may have gone before.
    [[maybe_unused]] static const auto* volatile sandbox = new test::Sandbox;

    const auto name = juce::SystemStats::getEnvironmentVariable("QUARVO_FUZZ_TARGET", {});
    for (const auto& kind : fuzz::targetKinds())
        if (name == kind.name)
            target = kind.create().release();

    if (target == nullptr || *argc < 2)
        std::exit(EXIT_FAILURE);

    if (const auto corpus = juce::File::getCurrentWorkingDirectory().getChildFile((*argv)[1]); corpus.isDirectory())
        for (int number = 0; const auto& seed : target->makeSeeds())
            corpus.getChildFile("seed-" + juce::String(++number)).replaceWithData(seed.getData(), seed.getSize());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    target->run(juce::MemoryBlock(data, size));
    return 0;
}
