/*
 * Answers a host's vendor calls from the small table kHostValues. The index is split into a verb
 * and an opcode; queries and descriptions are written into the caller's buffer, and a set only
 * reaches the log. An unknown opcode or verb gives false, as does a set of a read-only value or of
 * the wrong size.
 */
#include "processor/VendorCalls.h"

#include <ostream>

namespace zor
{
namespace
{
enum class Verb
{
    query = 0x4e49,
    describe = 0x4e69,
    set = 0x6e69
};

enum class Opcode
{
    supportedViews = 12,
    view = 13,
    version = 32
};

enum class View : juce::int32
{
    big = 1,
    compact = 2
};

struct HostValue
{
    Opcode opcode;
    juce::int64 bytes;
    bool writable;
    juce::int32 answer;
};

constexpr HostValue kHostValues[] = {
    {Opcode::supportedViews, 4, false, 3},
    {Opcode::view, 4, true, 0},
    {Opcode::version, 8, true, 1},
};

void answerQuery(const HostValue& value, void* data)
{
    // The width follows the table: version is answered in eight bytes, the other two in four.
    if (value.bytes == sizeof(juce::int64))
        juce::writeUnaligned<juce::int64>(data, value.answer);
    else
        juce::writeUnaligned<juce::int32>(data, value.answer);
}

void describe(const HostValue& value, void* data)
{
    // The size takes the first eight bytes and the writable flag follows directly at offset 8,
    // with no padding.
    juce::writeUnaligned(data, value.bytes);
    juce::writeUnaligned(static_cast<char*>(data) + sizeof value.bytes, value.writable);
}

const char* nameOf(View view)
{
    return view == View::compact ? "compact" : view == View::big ? "big" : "not embedded";
}

void logSetting(Opcode opcode, const void* data, std::ostream& log)
{
    // Only writable values of the right size get here, so whatever is not view is version, and the
    // eight bytes read for it are there.
    if (opcode == Opcode::view)
        log << "Set the plugin to " << nameOf(juce::readUnaligned<View>(data)) << " view\n";
    else
        log << "Current nks version of the host is: " << juce::readUnaligned<juce::uint64>(data) << '\n';
    log.flush();
}
} // namespace

bool handleVendorCall(juce::int32 index, juce::pointer_sized_int dataSize, void* data, std::ostream& log)
{
    // An index of 0x4e49000d splits into 0x4e49, a query, and 0x000d, which is 13 and so the view.
    const auto verb = static_cast<Verb>(index >> 16);
    const auto* value = std::ranges::find(kHostValues, static_cast<Opcode>(index & 0xffff), &HostValue::opcode);
    if (value == std::end(kHostValues))
        return false;

    // Without a buffer nothing can be written, yet a description of a known value still counts as
    // handled.
    if (data == nullptr)
        return verb == Verb::describe;

    if (verb == Verb::query)
        answerQuery(*value, data);
    else if (verb == Verb::describe)
        describe(*value, data);
    else if (verb == Verb::set && value->writable && dataSize == value->bytes)
        logSetting(value->opcode, data, log);
    else
        return false;
    return true;
}
} // namespace zor
