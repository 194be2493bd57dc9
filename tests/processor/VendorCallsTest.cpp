/*
 * Runs a table of calls through zor::handleVendorCall and compares the answer, the bytes left in
 * the buffer and the logged text, then repeats each call with a null buffer.
 */
#include "processor/VendorCalls.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
using namespace std::string_literals;

TEST(VendorCalls, AnswersExactlyTheCallsThatItKnows)
{
    struct Call
    {
        juce::int32 index;
        // For 0x6e69'0020 the size decides: 8 is handled and 4 is turned down.
        int dataSize;
        std::string before;
        bool handled;
        std::string after;
        std::string line{};
    };
    // The dots are filler, so a write past the expected answer shows.
    const auto blank = ".........."s;
    // As a little-endian 64-bit number this is 7 + 2^32 = 4294967303; a 32-bit read would log 7.
    const auto wide = "\7\0\0\0\1\0\0\0"s;
    // The s suffix keeps the zero bytes, at which a plain literal would end.
    const Call calls[] = {
        {0x4e49'000c, 0, blank, true, "\3\0\0\0......"s},
        {0x4e49'000d, 0, blank, true, "\0\0\0\0......"s},
        {0x4e49'0020, 0, blank, true, "\1\0\0\0\0\0\0\0.."s},
        {0x4e69'000c, 0, blank, true, "\4\0\0\0\0\0\0\0\0."s},
        {0x4e69'000d, 0, blank, true, "\4\0\0\0\0\0\0\0\1."s},
        {0x4e69'0020, 0, blank, true, "\10\0\0\0\0\0\0\0\1."s},
        {0x6e69'000d, 4, "\1\0\0\0"s, true, "\1\0\0\0"s, "Set the plugin to big view\n"},
        {0x6e69'000d, 4, "\2\0\0\0"s, true, "\2\0\0\0"s, "Set the plugin to compact view\n"},
        {0x6e69'000d, 4, blank, true, blank, "Set the plugin to not embedded view\n"},
        {0x6e69'0020, 8, wide, true, wide, "Current nks version of the host is: 4294967303\n"},
        {0x6e69'0020, 4, blank, false, blank},
        {0x6e69'000c, 4, blank, false, blank},
        {0x4e49'000e, 0, blank, false, blank},
        {0x1234'000c, 0, blank, false, blank},
    };

    for (const auto& call : calls)
    {
        SCOPED_TRACE(juce::String::toHexString(call.index));
        auto data = call.before;
        std::ostringstream log;
        EXPECT_EQ(zor::handleVendorCall(call.index, call.dataSize, data.data(), log), call.handled);
        EXPECT_EQ(data, call.after);
        EXPECT_EQ(log.str(), call.line);

        // The upper half of the index names the group: 0x4e69'000d >> 16 is 0x4e69.
        const bool asksForDescription = call.index >> 16 == 0x4e69;
        EXPECT_EQ(zor::handleVendorCall(call.index, call.dataSize, nullptr, log), asksForDescription);
    }
}
} // namespace
