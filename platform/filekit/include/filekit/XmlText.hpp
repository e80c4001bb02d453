// Texts in XML files: the check that a text is UTF-8 that XML 1.0 can carry, and its escaping for
// element content and attribute values.
#ifndef FILEKIT_XML_TEXT_HPP
#define FILEKIT_XML_TEXT_HPP

#include <cstddef>
#include <string>
#include <string_view>

namespace filekit {

/// Where and why a text cannot be written into an XML 1.0 document.
struct XmlTextProblem
{
    /// The byte position of the offending character or sequence.
    std::size_t position = 0;
    /// The character that XML 1.0 cannot carry, or -1 for invalid UTF-8.
    long character = -1;

    /// "invalid UTF-8", or "the character U+0007, which XML 1.0 cannot carry".
    std::string describe() const;
};

/// Appends `text` to `out` with "&", "<" and ">" written as the predefined entities, and inside an
/// attribute value (`attribute`) the double quote too. A carriage return, and inside an attribute
/// value also a tab or a line feed, is written as a character reference, since a reader would
/// otherwise turn it into a line feed or a blank. Runs that need nothing are copied in one piece.
/// Returns false, with `problem` set and `out` holding the text up to it, when the text holds
/// invalid UTF-8 or a character that XML 1.0 cannot carry (a control character other than tab,
/// line feed and carriage return, a surrogate, U+FFFE, U+FFFF).
bool appendXmlEscaped(std::string& out, std::string_view text, bool attribute, XmlTextProblem& problem);

/// The length of the UTF-8 sequence at the start of `text` when it encodes a character that XML
/// 1.0 can carry, else 0 with `character` set to the decoded character (-1 for invalid UTF-8).
std::size_t xmlCharacterLength(std::string_view text, long& character);

} // namespace filekit

#endif
