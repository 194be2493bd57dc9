/*
 * Screens JSON text in one pass before the framework's parser sees it, counting open brackets and
 * the digits of each number outside strings. The screen does not judge grammar, which is left to
 * the parser.
 */
#include "platform/SafeJson.h"

namespace zor
{
namespace
{
constexpr int kMaxDepth = 64;
constexpr int kMaxDigits = std::numeric_limits<juce::int64>::digits10;
constexpr int kMaxExponentDigits = 3;

bool isSafeToParse(std::string_view text)
{
    int depth = 0;
    // A budget that each digit uses up and that a comma, point or exponent sets anew: "1.5e300"
    // passes, while "1e1000" spends a fourth exponent digit and is refused.
    int digitsLeft = kMaxDigits;
    char openQuote = 0;

    for (size_t at = 0; at < text.size(); ++at)
    {
        const char next = text[at];
        if (openQuote != 0)
        {
            // Steps over the escaped character, so that \" does not end the string.
            at += next == '\\' ? 1 : 0;
            openQuote = next == openQuote ? char() : openQuote;
        }
        else if (next == '"' || next == '\'')
            openQuote = next;
        else if (next == '[' || next == '{')
            ++depth;
        else if (next == ']' || next == '}')
            --depth;
        else if (juce::CharacterFunctions::isDigit(next))
            --digitsLeft;
        else if (next == 'e' || next == 'E')
            digitsLeft = kMaxExponentDigits;
        else if (next == ',' || next == '.')
            digitsLeft = kMaxDigits;

        if (depth > kMaxDepth || digitsLeft < 0)
            return false;
    }
    return true;
}
} // namespace

juce::var parseUntrustedJson(std::string_view text)
{
    // Cut at the first null, so that the checks and the parser work on the same text.
    text = text.substr(0, text.find('\0'));
    const auto size = static_cast<int>(std::min<size_t>(text.size(), std::numeric_limits<int>::max()));
    if (size == 0 || !juce::CharPointer_UTF8::isValidString(text.data(), size) || !isSafeToParse(text))
        return {};

    return juce::JSON::parse(juce::String::fromUTF8(text.data(), size));
}
} // namespace zor
