// One libxml2 set-up for reading XML graph files: its SAX2 push parser streams the document to a
// handler of the format, without network access, entity substitution or DTD loading and without
// libxml2's size limits on texts; a document type declaration is refused before any of its
// declarations is read (so there is no entity to expand), nesting is limited, and every message of
// libxml2 becomes the error of the parse instead of going to standard error.
#ifndef FILEKIT_XML_PARSER_HPP
#define FILEKIT_XML_PARSER_HPP

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace filekit {

/// The value of an attribute as the parser hands it on: the parser has replaced the predefined
/// entities and the character references, except those that stand for "&", which it passes on as
/// "&#38;" (no other "&" can be left in a value). Returns the value with those replaced, in
/// `buffer` when anything was to be replaced. Linear in the length of the value.
std::string_view decodeAttributeValue(std::string_view raw, std::string& buffer);

/// One start tag as the parser hands it to the format's handler; valid during the call only.
class XmlStartTag
{
public:
    XmlStartTag(const unsigned char* name, const unsigned char* uri, const unsigned char** attributes, int count,
                int line)
        : mName(name), mUri(uri), mAttributes(attributes), mCount(count), mLine(line)
    {}

    /// The local name (without prefix).
    std::string_view name() const { return reinterpret_cast<const char*>(mName); }
    /// The namespace name; empty for an element in no namespace.
    std::string_view uri() const { return mUri ? reinterpret_cast<const char*>(mUri) : std::string_view(); }
    /// The line of the start tag.
    int line() const { return mLine; }

    /// Calls `visit(name, value)` with the local name and the decoded value of every attribute in
    /// no namespace (a format's own attributes are unqualified; xsi:schemaLocation and the like are
    /// passed over). `value` is valid during the call only.
    template <typename Visit>
    void forEachAttribute(Visit visit) const
    {
        std::string buffer;
        for(std::ptrdiff_t i = 0; i < mCount; ++i)
        {
            const unsigned char* const* attribute = mAttributes + 5 * i;
            if(attribute[2] != nullptr)
                continue;
            const std::string_view raw(reinterpret_cast<const char*>(attribute[3]),
                                       static_cast<std::size_t>(attribute[4] - attribute[3]));
            visit(std::string_view(reinterpret_cast<const char*>(attribute[0])), decodeAttributeValue(raw, buffer));
        }
    }

    /// The decoded value of the attribute `name` in no namespace, if the tag has it.
    std::optional<std::string> attribute(std::string_view name) const;

private:
    const unsigned char* mName;
    const unsigned char* mUri;
    const unsigned char** mAttributes;
    int mCount;
    int mLine;
};

/// What a format does with the document: told of every start tag, end tag and piece of text.
class XmlContent
{
public:
    virtual ~XmlContent() = default;
    virtual void startElement(const XmlStartTag& tag) = 0;
    virtual void endElement() = 0;
    /// A piece of character data (CDATA sections too) inside the current element.
    virtual void characters(std::string_view text) = 0;
};

/// Thrown by a handler to refuse the document: the parse ends with an XmlError of this message at
/// the line being read.
struct XmlRefusal
{
    std::string message;
};

/// Throws XmlRefusal.
[[noreturn]] void refuseXml(std::string message);

/// Why a file could not be parsed: opened, read, or accepted as XML (then with the line where the
/// first error was found; 0 when there is none). The text is the reason alone.
class XmlError : public std::runtime_error
{
public:
    enum class Stage
    {
        Open,
        Read,
        Parse
    };

    XmlError(Stage stage, int line, const std::string& reason) : std::runtime_error(reason), mStage(stage), mLine(line)
    {}

    Stage stage() const { return mStage; }
    int line() const { return mLine; }

private:
    Stage mStage;
    int mLine;
};

struct XmlParseOptions
{
    /// Deeper nesting of elements is refused ("elements are nested deeper than 256 levels").
    std::size_t maxDepth = 256;
    /// The reason given for a document type declaration.
    std::string doctypeMessage = "document type declarations are not accepted";
    /// When not empty, an input without a single byte is refused with this reason (line 0);
    /// otherwise it goes to libxml2 like any other.
    std::string emptyMessage;
};

/// Parses the regular file `path`, handing its content to `content`. The messages that libxml2
/// writes outside the parser's own channel (failed conversions of the input encoding) are caught
/// on this thread while it runs, and the handlers set before are put back afterwards.
/// \throws XmlError when the file cannot be opened (also when it is not a regular file) or read,
///         or is not a well-formed XML document with namespaces, or `content` refused it
/// \throws whatever else `content` throws, once the parser has stopped
void parseXmlFile(const std::string& path, XmlContent& content, const XmlParseOptions& options = XmlParseOptions());

/// Parses a document held in memory, as `parseXmlFile`; `name` names it for libxml2.
/// \throws as `parseXmlFile` (never with the stages Open and Read)
void parseXmlMemory(std::string_view text, const std::string& name, XmlContent& content,
                    const XmlParseOptions& options = XmlParseOptions());

} // namespace filekit

#endif
