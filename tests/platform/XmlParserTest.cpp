// The one libxml2 set-up of the XML formats: what reaches a format's handler, what is refused, and
// that nothing goes to standard error or stays in libxml2's handlers.
#include "support/TestFiles.hpp"
#include "support/TestSupport.hpp"

#include <filekit/XmlParser.hpp>

#include <gtest/gtest.h>
#include <libxml/globals.h>
#include <libxml/xmlerror.h>

using filekit::XmlError;
using tessal::test::TemporaryDirectory;

namespace {

/// Records the document as text: "<name uri attr=value ...>", "</>", and the text pieces joined.
class Recorder : public filekit::XmlContent
{
public:
    // Nothing clears it, so a test that compares events needs a fresh Recorder.
    std::string events;
    /// When set, the start tag of this name throws it.
    std::string refuseAt;
    // A switch, not a position: the element that throws is fixed as "boom" in startElement.
    bool throwIntAt = false;

    void startElement(const filekit::XmlStartTag& tag) override
    {
        // Both throws come before anything is appended, so the element that stops the parse leaves
        // no trace in events. An empty refuseAt matches nothing, since an XML element name is
        // never empty.
        if(tag.name() == refuseAt)
            filekit::refuseXml("no <" + refuseAt + "> here");
        if(throwIntAt && tag.name() == "boom")
            throw 7;
        events += "<" + std::string(tag.name());
        if(!tag.uri().empty())
            events += " {" + std::string(tag.uri()) + "}";
        tag.forEachAttribute([&](std::string_view name, std::string_view value) {
            events += " " + std::string(name) + "=" + std::string(value);
        });
        events += ">";
    }
    // The end event carries no name; which element it closes follows from the nesting alone.
    void endElement() override { events += "</>"; }
    // Pieces are appended without a separator, so the result does not depend on how the parser
    // splits a text.
    void characters(std::string_view text) override { events += text; }
};

/// The XmlError of parsing `text` as "<line>: <reason>", or "(parsed)".
std::string errorOf(const std::string& text, Recorder& recorder,
                    const filekit::XmlParseOptions& options = filekit::XmlParseOptions())
{
    try
    {
        // Only XmlError is turned into text here; an exception of another type leaves errorOf
        // unchanged.
        filekit::parseXmlMemory(text, "memory", recorder, options);
    }
    catch(const XmlError& e)
    {
        EXPECT_EQ(XmlError::Stage::Parse, e.stage());
        return std::to_string(e.line()) + ": " + e.what();
    }
    return "(parsed)";
}

} // namespace

TEST(XmlParser, HandsOnElementsAttributesAndText)
{
    Recorder recorder;
    EXPECT_EQ("(parsed)", errorOf("<?xml version=\"1.0\"?>\n<r xmlns=\"urn:x\" xmlns:o=\"urn:o\" a=\"1 &amp; 2\" "
                                  "o:q=\"other\"><o:c b=\"&lt;&#38;&gt;\">t&amp;t<![CDATA[<&>]]></o:c><n/></r>",
                                  recorder));
    // The attribute o:q has a namespace prefix and is expected to be absent, as are the xmlns
    // declarations. Character data and CDATA join up: "t&t" and "<&>" give "t&t<&>". The empty
    // element n takes the default namespace urn:x and still yields a start and an end event.
    EXPECT_EQ("<r {urn:x} a=1 & 2><c {urn:o} b=<&>>t&t<&></><n {urn:x}></></>", recorder.events);
}

TEST(XmlParser, DecodesAnAttributeWithManyAmpersandsInOnePass)
{
    // One "&" per three bytes over 3 MB: a replacement per "&" would take minutes.
    std::string value;
    for(int i = 0; i < 1000000; ++i)
        value += "&amp;";
    Recorder recorder;
    // The closing "x" shows that text after the last reference is kept.
    EXPECT_EQ("(parsed)", errorOf("<r a=\"" + value + "x\"/>", recorder));
    EXPECT_EQ("<r a=" + std::string(1000000, '&') + "x></>", recorder.events);

    std::string buffer;
    // Each complete "&#38;" becomes "&", while the unfinished "&#3" stays as it is: a, &, b, &,
    // &#3, & in turn. This result is compared before the next call gets the same buffer.
    EXPECT_EQ("a&b&&#3&", filekit::decodeAttributeValue("a&#38;b&#38;&#3&#38;", buffer));
    EXPECT_EQ("plain", filekit::decodeAttributeValue("plain", buffer));
}

TEST(XmlParser, ReadsTextsBeyondTenMegabytes)
{
    // 12 * 1024 * 1024 is 12,582,912 bytes, above libxml2's default limit of 10,000,000 for one
    // text. The document uses it twice, as an attribute value and as element content.
    const std::string big(std::size_t{12} * 1024 * 1024, 'x');
    Recorder recorder;
    EXPECT_EQ("(parsed)", errorOf("<r a=\"" + big + "\">" + big + "</r>", recorder));
    EXPECT_EQ("<r a=" + big + ">" + big + "</>", recorder.events);
}

TEST(XmlParser, RefusesDocumentTypesDeepNestingAndBrokenXml)
{
    struct Case
    {
        std::string text;
        std::string error;
    };
    // With the r around them, 300 open tags make 301 levels, well past 256. None is closed, so the
    // depth has to be refused before the missing end tags are noticed.
    std::string deep;
    for(int i = 0; i < 300; ++i)
        deep += "<d>";
    const std::vector<Case> cases = {
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>\n<r>&b;</r>",
         "2: document type declarations are not accepted"},
        {"<r>\n" + deep, "2: elements are nested deeper than 256 levels"},
        {"<r>\n<a></b></r>", "2: Opening and ending tag mismatch: a line 2 and b"},
        {"<r>&nbsp;</r>", "1: Entity 'nbsp' not defined"},
        {"<r><p:a/></r>", "1: Namespace prefix p on a is not defined"},
        {"<r/><r/>", "1: Extra content at the end of the document"},
        {"<r>\n<s>", "2: Extra content at the end of the document"}, // libxml2 2.9's words for a cut-off push
    };
    for(const Case& c : cases)
    {
        Recorder recorder;
        // It has to exist before the parse to catch what the parse prints, and a new one per case
        // keeps the cases apart.
        tessal::test::StderrCapture stderrText;
        const std::string error = errorOf(c.text, recorder);
        // Position 0 makes this a prefix test: the reason may go on after the expected words, but
        // the line number in front must match.
        EXPECT_EQ(0u, error.find(c.error)) << c.text << " gave " << error;
        EXPECT_EQ("", stderrText.text());
    }
}

TEST(XmlParser, AHandlersRefusalEndsTheParseAtItsLineAndOtherExceptionsPassOn)
{
    Recorder refusing;
    refusing.refuseAt = "no";
    EXPECT_EQ("3: no <no> here", errorOf("<r>\n<a/>\n<no/><after/></r>", refusing));
    // Both line breaks are recorded as text, and neither the refused element nor the one after it
    // shows up.
    EXPECT_EQ("<r>\n<a></>\n", refusing.events);

    Recorder throwing;
    throwing.throwIntAt = true;
    int thrown = 0;
    try
    {
        filekit::parseXmlMemory("<r><boom/><after/></r>", "memory", throwing);
    }
    catch(int value)
    {
        thrown = value;
    }
    EXPECT_EQ(7, thrown);
    // No handler call follows the exception, not even the end of r.
    EXPECT_EQ("<r>", throwing.events);
}

TEST(XmlParser, AnEmptyInputIsRefusedWithTheFormatsText)
{
    filekit::XmlParseOptions options;
    options.emptyMessage = "the document is empty";
    Recorder recorder;
    EXPECT_EQ("0: the document is empty", errorOf("", recorder, options));
    // Without a message of its own the empty input is still refused; the wording is left open.
    EXPECT_NE("(parsed)", errorOf("", recorder));
}

namespace {
// Both handlers do nothing, because only their addresses matter when they are compared after the
// parses.
void otherGenericHandler(void*, const char*, ...) {}
void otherStructuredHandler(void*, xmlErrorPtr) {}
} // namespace

TEST(XmlParser, FilesAreRegularOnesAndLibxml2sHandlersComeBack)
{
    TemporaryDirectory directory;
    // Two separate variables, used only for their addresses, so that a mix-up of the two contexts
    // would show.
    int genericContext = 0;
    int structuredContext = 0;
    xmlSetGenericErrorFunc(&genericContext, &otherGenericHandler);
    xmlSetStructuredErrorFunc(&structuredContext, &otherStructuredHandler);
    Recorder recorder;
    for(const std::string& path : {directory.path(), directory.file("missing.xml")})
    {
        try
        {
            filekit::parseXmlFile(path, recorder);
            ADD_FAILURE() << path;
        }
        catch(const XmlError& e)
        {
            EXPECT_EQ(XmlError::Stage::Open, e.stage());
            EXPECT_EQ(path == directory.path() ? "not a regular file but a directory" : "No such file or directory",
                      std::string(e.what()));
        }
    }
    // A UTF-16 document whose bytes break off: libxml2 reports that outside the parser's channel.
    const std::string broken = directory.file("broken.xml");
    // The length is explicit because the zero bytes would end a plain literal early: 2 bytes of
    // byte order mark, 6 for "<r>" and 1 that is half of a two-byte unit, 9 in all.
    tessal::test::writeFile(broken, std::string("\xFF\xFE<\0r\0>\0\x00\xD8", 9));
    EXPECT_THROW(filekit::parseXmlFile(broken, recorder), XmlError);
    // Checked after three failed parses, so the handlers must come back when parseXmlFile throws,
    // too.
    EXPECT_EQ(&otherGenericHandler, xmlGenericError);
    EXPECT_EQ(&genericContext, xmlGenericErrorContext);
    EXPECT_EQ(&otherStructuredHandler, xmlStructuredError);
    EXPECT_EQ(&structuredContext, xmlStructuredErrorContext);
    // Null puts libxml2's default handler back. The contexts are locals of this test, and later
    // tests in the same process must not be left with pointers to them.
    xmlSetGenericErrorFunc(nullptr, nullptr);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
}
