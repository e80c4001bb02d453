// Checking and escaping XML text.
#include <filekit/XmlText.hpp>

#include <array>
#include <cstdint>
#include <cstdio>

namespace filekit {

namespace {

// What a byte needs in the output: 0 = copy, 1 = escape or check in an attribute only,
// 2 = escape or check everywhere.
constexpr std::array<std::uint8_t, 256> makeByteClasses()
{
    std::array<std::uint8_t, 256> classes{};
    // Control bytes and all bytes from 0x80 up start in class 2, so the fast path of
    // appendXmlEscaped never copies one unchecked.
    for(int byte = 0; byte < 256; ++byte)
        classes[byte] = (byte < 0x20 || byte >= 0x80) ? 2 : 0;
    // These assignments have to follow the loop, which would overwrite them. '\r' is left in class
    // 2, so a carriage return is escaped in element text too; a parser would otherwise read it
    // back as a newline.
    classes['&'] = classes['<'] = classes['>'] = 2;
    classes['"'] = 1;
    classes['\n'] = classes['\t'] = 1; // kept as they are in element text
    return classes;
}
constexpr std::array<std::uint8_t, 256> kByteClasses = makeByteClasses();

} // namespace

std::string XmlTextProblem::describe() const
{
    if(character < 0)
        return "invalid UTF-8";
    char text[24];
    // Even a 64-bit value gives at most "U+", 16 digits and the terminator, 19 bytes.
    std::snprintf(text, sizeof text, "U+%04lX", static_cast<unsigned long>(character));
    return std::string("the character ") + text + ", which XML 1.0 cannot carry";
}

// Decodes the first character of `text`, which must not be empty. A result of 0 means refused, and
// `character` then tells why: -1 for malformed UTF-8, otherwise the code point that XML does not
// allow.
std::size_t xmlCharacterLength(std::string_view text, long& character)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    character = -1;
    const unsigned char lead = byte(0);
    std::size_t length;
    long value;
    if(lead < 0x80)
    {
        character = lead;
        return (lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r') ? 1 : 0;
    }
    else if(lead >= 0xC2 && lead <= 0xDF)
        length = 2, value = lead & 0x1F;
    else if(lead >= 0xE0 && lead <= 0xEF)
        length = 3, value = lead & 0x0F;
    else if(lead >= 0xF0 && lead <= 0xF4)
        length = 4, value = lead & 0x07;
    else
        return 0;
    if(text.size() < length)
        return 0;
    for(std::size_t i = 1; i < length; ++i)
    {
        if((byte(i) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
        // 0x20AC.
        value = (value << 6) | (byte(i) & 0x3F);
    }
    // Indexed by sequence length, so the first two entries are never used. E0 80 80 decodes to 0,
    // below the 0x800 that three bytes must reach, and is refused.
    static const long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if(value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0; // overlong, beyond Unicode, or a surrogate
    character = value;
    return (value == 0xFFFE || value == 0xFFFF) ? 0 : length;
}

// Copies unchanged runs in one append: `start` is the first byte not yet copied. For a"b in an
// attribute, the quote at 1 flushes "a", adds &quot; and sets `start` to 2; the tail "b" follows
// after the loop. On failure `out` keeps what was appended before the bad character.
bool appendXmlEscaped(std::string& out, std::string_view text, bool attribute, XmlTextProblem& problem)
{
    const std::uint8_t limit = attribute ? 1 : 2;
    std::size_t start = 0;
    for(std::size_t i = 0; i < text.size();)
    {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if(kByteClasses[byte] < limit)
        {
            ++i;
            continue;
        }
        out.append(text.data() + start, i - start);
        const char* replacement = nullptr;
        switch(byte)
        {
        case '&': replacement = "&amp;"; break;
        case '<': replacement = "&lt;"; break;
        case '>': replacement = "&gt;"; break;
        case '"': replacement = "&quot;"; break;
        case '\t': replacement = "&#9;"; break;
        case '\n': replacement = "&#10;"; break;
        case '\r': replacement = "&#13;"; break;
        default: break;
        }
        if(replacement != nullptr)
        {
            out.append(replacement);
            ++i;
        }
        else
        {
            long character;
            const std::size_t length = xmlCharacterLength(text.substr(i), character);
            if(length == 0)
            {
                problem.position = i;
                problem.character = character;
                return false;
            }
            out.append(text.data() + i, length);
            i += length;
        }
        start = i;
    }
    out.append(text.data() + start, text.size() - start);
    return true;
}

} // namespace filekit
