/*
 * Checks both directions of the processor's state: the bytes it hands to a host, and what it takes
 * from bytes handed back. The second test feeds all its inputs to one instrument, so the refused
 * ones must leave the default preset in place. Only the last input is applied.
 */
#include "presets/BinaryXml.h"
#include "support/Instrument.h"
#include "support/Presets.h"

#include <gtest/gtest.h>

namespace
{
TEST(ProcessorState, IsOneDeclaredBlockAroundTheCurrentPreset)
{
    test::Instrument synth;
    juce::MemoryBlock state("left over", 9);
    synth.processor->getStateInformation(state);

    // The XML begins after eight bytes, a four-byte mark and a four-byte length.
    EXPECT_TRUE(juce::String(state.begin() + 8)
                    .startsWith(R"(<?xml version="1.0" encoding="UTF-8"?> <stateinformation><tesmo_preset>)"
                                R"(<info name="Default")"));
}

TEST(ProcessorState, AppliesEveryPresetChildInOrderAndIgnoresAllElse)
{
    test::Instrument synth;
    const auto restore = [&](const juce::String& xml, size_t bytesCut = 0)
    {
        const auto block = zor::copyXmlToBinary(*juce::parseXML(xml));
        synth.processor->setStateInformation(block.getData(), static_cast<int>(block.getSize() - bytesCut));
        return synth.processor->getPresetManager().getCurrentPreset().name;
    };

    const auto first =
        "<tesmo_preset><info name='A'/>" + test::parameterXml(Param::filterCutoff, "0.5") + "</tesmo_preset>";
    synth.processor->setStateInformation(nullptr, 100);
    synth.processor->setStateInformation("VC2!\1\1\1\1<a/>", -1);
    EXPECT_EQ(restore(first), "Default");
    // Cutting off the end must void the whole block, though the preset inside is still complete.
    EXPECT_EQ(restore("<any>" + first + "</any>", 5), "Default");

    // B sets no cutoff, so the 0.5 below can only come from A, applied before it.
    EXPECT_EQ(restore("<any>" + first + "<TESMO_Preset><info name='B'/></TESMO_Preset></any>"), "B");
    EXPECT_EQ(synth.parameter(Param::filterCutoff).getValue(), 0.5f);
    EXPECT_FALSE(synth.processor->isSuspended());
}
} // namespace
