// Writing GEXF: round trips through the reader, the file's form, texts XML cannot carry, and
// the replacement of the target file.
#include "GexfTestSupport.hpp"

#include <gexf/Reader.hpp>
#include <gexf/Writer.hpp>
#include <support/TestFiles.hpp>
#include <support/TestSupport.hpp>

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>

using tessal::test::dump;
using tessal::test::entryNames;
using tessal::test::errorOf;
using tessal::test::readFile;
using tessal::test::TemporaryDirectory;
using tessal::test::writeFile;

namespace {

// A document to write and read back. `build` gets an empty document, and `name` becomes part of
// the test's name, so it must be unique and made of letters, digits and underscores.
struct RoundTrip
{
    std::string name;
    std::function<void(gexf::Document&)> build;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RoundTrip. Without it, failures would show the parameter as raw bytes.
void PrintTo(const RoundTrip& roundTrip, std::ostream* out)
{
    *out << roundTrip.name;
}

void specialTexts(gexf::Document& document)
{
    document.addNodeColumn({"0", "class", "string", ""});
    // The id, title and default hold the characters that XML markup uses. The default also has a
    // carriage return, line feed and tab, which an XML parser turns into spaces in an attribute
    // unless they are written as character references.
    document.addNodeColumn({"q\"<&>'", "title \"quoted\" & <bracketed>", "string", "default <&> \"x\"\r\nnext\tline"});
    document.addEdgeColumn({"0", "class", "string", ""});
    // Each reference from addNode is used up before the next node is added, so nothing here
    // depends on it staying valid when the list of nodes grows.
    gexf::Node& node = document.addNode("id with \"quotes\" & <brackets>");
    node.setLabel("A & B < C > D \"E\" 'F'");
    document.setNodeValue(node, "0", "tessal::Vertex");
    gexf::Node& lines = document.addNode("lines");
    // The text holds "&#38;", "&amp;" and "&lt;" as plain characters. They come back unchanged
    // only if the writer escapes each ampersand, even one that already looks like the start of a
    // reference.
    lines.setLabel("tab\there\nnewline\r\ncarriage return, kept literally: &#38; &amp; &lt;");
    gexf::Node& unicode = document.addNode("\xC3\xBC");
    // Has UTF-8 sequences of two, three and four bytes, and two limits of what XML 1.0 allows:
    // U+FFFD, the last character before the excluded U+FFFE, and U+10FFFF, the last one of all.
    unicode.setLabel("Z\xC3\xBCrich \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBD \xF4\x8F\xBF\xBF");
    document.setNodeValue(unicode, "q\"<&>'", "\xC3\xA9t\xC3\xA9 & \"hiver\"");
    // An empty label and a missing one are different states, and dump() shows them differently, so
    // the file has to keep them apart.
    gexf::Node& emptyLabel = document.addNode("empty label");
    emptyLabel.setLabel("");
    document.addNode("no label");
    gexf::Edge& edge = document.addEdge("e&<>\"", "lines", "\xC3\xBC");
    edge.setLabel("edge \xE2\x86\x92 \"label\"");
    document.setEdgeValue(edge, "0", "a&b");
}

const std::vector<RoundTrip>& roundTrips()
{
    static const std::vector<RoundTrip> cases = {
        {"Empty", [](gexf::Document&) {}},
        {"OneNode", [](gexf::Document& d) { d.addNode("0").setLabel("only"); }},
        {"LoopAndParallelEdges",
         [](gexf::Document& d) {
             d.addNode("a");
             d.addNode("b");
             // A loop, then three edges between the same two nodes, told apart by id, weight, type
             // and direction.
             d.addEdge("0", "a", "a");
             d.addEdge("1", "a", "b").weight = 2.5;
             d.addEdge("2", "a", "b").type = gexf::EdgeType::Undirected;
             d.addEdge("3", "b", "a").type = gexf::EdgeType::Mutual;
             // No node with this id is added. The edge must survive writing and reading as it is,
             // without a node being made for it.
             d.addEdge("4", "a", "undefined node");
         }},
        {"ColumnsWithDefaults",
         [](gexf::Document& d) {
             d.addNodeColumn({"0", "class", "string", "tessal::Vertex"});
             d.addNodeColumn({"1", "label", "string", ""});
             d.addNodeColumn({"size", "size", "integer", "1"});
             d.addEdgeColumn({"0", "class", "string", "tessal::Edge"});
             d.addEdgeColumn({"1", "label", "string", ""});
             // Node a sets columns "1" and "size" but not "0", and node b sets just "0". The test
             // then asks for each column on each node, so values that are absent must also give
             // the same answer before and after.
             gexf::Node& a = d.addNode("a");
             d.setNodeValue(a, "1", "first");
             d.setNodeValue(a, "size", "7");
             gexf::Node& b = d.addNode("b");
             d.setNodeValue(b, "0", "Special");
             gexf::Edge& e = d.addEdge("e", "a", "b");
             d.setEdgeValue(e, "1", "edge label");
         }},
        {"SpecialTexts", specialTexts},
    };
    return cases;
}

class GexfRoundTrip : public testing::TestWithParam<RoundTrip>
{
};

} // namespace

TEST_P(GexfRoundTrip, ReadsBackWhatWasWritten)
{
    gexf::Document document;
    GetParam().build(document);
    TemporaryDirectory directory;
    const std::string path = directory.file("g.gexf");
    gexf::writeFile(path, document);
    const gexf::Document read = gexf::readFile(path);
    // The dump compares ids, labels, columns, stored values and edges in order. The loop below
    // adds what nodeValue answers, also for columns in which a node has no value of its own.
    EXPECT_EQ(dump(document), dump(read));
    // Has to end the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(document.nodes().size(), read.nodes().size());
    for(std::size_t i = 0; i < read.nodes().size(); ++i)
        for(const gexf::Column& column : document.nodeColumns())
            EXPECT_EQ(document.nodeValue(document.nodes()[i], column.id), read.nodeValue(read.nodes()[i], column.id));
}

INSTANTIATE_TEST_SUITE_P(Documents, GexfRoundTrip, testing::ValuesIn(roundTrips()),
                         [](const testing::TestParamInfo<RoundTrip>& info) { return info.param.name; });

TEST(GexfWriter, WeightsReadBackExactly)
{
    const double infinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 0.1 and 123456789.123456789 have no exact binary form and need up to 17 significant digits
    // to come back as the same double. 5e-324 is the smallest positive double, and -0.0, the
    // infinities and NaN need their own spelling.
    const std::vector<double> weights = {1.0,      0.1,       -2.5, 1e300, 5e-324, -0.0, 123456789.123456789,
                                         infinity, -infinity, nan};
    gexf::Document document;
    // The index serves as the id, and edges keep their order in the file, so edge i read back
    // belongs to weights[i]. The nodes "a" and "b" are not added, as edges do not need them.
    for(std::size_t i = 0; i < weights.size(); ++i)
        document.addEdge(std::to_string(i), "a", "b").weight = weights[i];
    TemporaryDirectory directory;
    gexf::writeFile(directory.file("w.gexf"), document);
    const gexf::Document read = gexf::readFile(directory.file("w.gexf"));
    ASSERT_EQ(weights.size(), read.edges().size());
    for(std::size_t i = 0; i < weights.size(); ++i)
    {
        const double weight = read.edges()[i].weight;
        // NaN compares unequal to itself, and its sign and payload bits need not survive as text,
        // so here it is enough that a NaN comes back.
        if(std::isnan(weights[i]))
            EXPECT_TRUE(std::isnan(weight));
        else
            // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): bit for bit, so that -0.0 is not 0.0
            EXPECT_EQ(0, std::memcmp(&weights[i], &weight, sizeof weight)) << weights[i] << " read as " << weight;
    }
}

TEST(GexfWriter, WritesGexf12WithLowerCaseTypes)
{
    gexf::Document document;
    // The types are matched without regard to case and written in GEXF's own spelling: "STRING"
    // becomes "string", while "AnyUri" becomes "anyURI", so plain lower-casing would not be
    // enough.
    document.addNodeColumn({"0", "class", "STRING", ""});
    document.addEdgeColumn({"x", "x", "AnyUri", ""});
    document.addNode("a").setLabel("two\nlines");
    document.addEdge("e", "a", "a");
    TemporaryDirectory directory;
    gexf::writeFile(directory.file("g.gexf"), document);
    const std::string text = readFile(directory.file("g.gexf"));
    // The find() result of 0 ties the declaration, namespace and graph attributes to the very
    // start of the file, down to the indentation.
    EXPECT_EQ(0u, text.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<gexf xmlns=\"http://www.gexf.net/1.2draft\" version=\"1.2\">\n"
                            "  <graph defaultedgetype=\"directed\" mode=\"static\">\n"))
        << text;
    EXPECT_NE(std::string::npos, text.find("<attribute id=\"0\" title=\"class\" type=\"string\"/>")) << text;
    EXPECT_NE(std::string::npos, text.find("<attribute id=\"x\" title=\"x\" type=\"anyURI\"/>")) << text;
    // The line break must be written as &#10;. A raw one inside an attribute would reach any XML
    // reader as a space.
    EXPECT_NE(std::string::npos, text.find("<node id=\"a\" label=\"two&#10;lines\"/>")) << text;
    // A directed edge has no type attribute, since the graph already declares directed as the
    // default. The weight is written even when it is 1.
    EXPECT_NE(std::string::npos, text.find("<edge id=\"e\" source=\"a\" target=\"a\" weight=\"1\"/>")) << text;
}

namespace {

// A change that makes a document impossible to write, with the message it must cause. `spoil` gets
// the document made in the test below: node column "c", nodes "a" and "b", and edge "e".
struct Refusal
{
    std::string name;
    std::function<void(gexf::Document&)> spoil;
    std::string message; // after "gexf::writeFile: <path>: "
};

void PrintTo(const Refusal& refusal, std::ostream* out)
{
    *out << refusal.name;
}

const std::vector<Refusal>& refusals()
{
    // Positions in the messages count from 0, so nodes()[1] is "node #1", and a column added after
    // "c" is "node column #1". The length in std::string("a\0b", 3) keeps the text from ending at
    // the NUL. The invalid UTF-8 cases cover a lone byte, a cut sequence, an overlong form, a
    // surrogate and a value past U+10FFFF, while U+FFFE is valid UTF-8 that XML excludes.
    static const std::vector<Refusal> cases = {
        {"ControlCharacterInLabel", [](gexf::Document& d) { d.nodes()[1].setLabel("bell\x07"); },
         "node #1 label holds the character U+0007, which XML 1.0 cannot carry"},
        {"NulInId", [](gexf::Document& d) { d.nodes()[0].id = std::string("a\0b", 3); },
         "node #0 id holds the character U+0000, which XML 1.0 cannot carry"},
        {"LoneByte", [](gexf::Document& d) { d.edges()[0].id = "caf\xE9"; }, "edge #0 id holds invalid UTF-8"},
        {"TruncatedSequence", [](gexf::Document& d) { d.edges()[0].target = "\xE6\x9D"; }, "edge #0 target holds invalid UTF-8"},
        {"Overlong", [](gexf::Document& d) { d.edges()[0].source = "\xC0\xAF"; }, "edge #0 source holds invalid UTF-8"},
        {"Surrogate", [](gexf::Document& d) { d.edges()[0].setLabel("\xED\xA0\x80"); }, "edge #0 label holds invalid UTF-8"},
        {"BeyondUnicode", [](gexf::Document& d) { d.nodes()[0].setLabel("\xF4\x90\x80\x80"); }, "node #0 label holds invalid UTF-8"},
        {"NonCharacterFFFE", [](gexf::Document& d) { d.setNodeValue(d.nodes()[0], "c", "\xEF\xBF\xBE"); },
         "node #0 value holds the character U+FFFE, which XML 1.0 cannot carry"},
        {"ControlCharacterInTitle", [](gexf::Document& d) { d.addEdgeColumn({"t", "\x1F", "string", ""}); },
         "edge column #0 title holds the character U+001F, which XML 1.0 cannot carry"},
        {"ControlCharacterInDefault", [](gexf::Document& d) { d.addNodeColumn({"d", "d", "string", "\x0B"}); },
         "node column #1 default holds the character U+000B, which XML 1.0 cannot carry"},
        {"TypeOutsideGexf12", [](gexf::Document& d) { d.addNodeColumn({"s", "s", "short", ""}); },
         "node column #1 type 'short' is not a GEXF 1.2 attribute type"},
        {"ValueOfAnotherDocumentsColumn",
         [](gexf::Document& d) {
             // The value of "b" refers to the second column of `other`, but the target document
             // has just one, so the reference is out of range there. The copied node comes after
             // "a" and "b", hence "node #2".
             gexf::Document other;
             other.addNodeColumn({"a", "a", "string", ""});
             other.addNodeColumn({"b", "b", "string", ""});
             gexf::Node& node = other.addNode("n");
             other.setNodeValue(node, "b", "x");
             d.nodes().push_back(node);
         },
         "node #2 value refers to a column the document does not have"},
    };
    return cases;
}

class GexfWriterRefusal : public testing::TestWithParam<Refusal>
{
};

} // namespace

TEST_P(GexfWriterRefusal, NamesTheElementAndKeepsTheOldFile)
{
    gexf::Document document;
    document.addNodeColumn({"c", "c", "string", ""});
    document.addNode("a").setLabel("A");
    document.addNode("b");
    document.addEdge("e", "a", "b");
    TemporaryDirectory directory;
    const std::string path = directory.file("g.gexf");
    // The target must exist beforehand, since the test is about what a refused write does to it.
    writeFile(path, "old contents");

    // The document is valid up to this point, so the one change made here is the reason for the
    // refusal.
    GetParam().spoil(document);
    EXPECT_EQ("gexf::writeFile: " + path + ": " + GetParam().message, errorOf([&] { gexf::writeFile(path, document); }));
    // The old text shows that the target was not opened for writing before the document was
    // checked, and the listing below shows that no temporary file stayed beside it.
    EXPECT_EQ("old contents", readFile(path));
    EXPECT_EQ(std::vector<std::string>{"g.gexf"}, entryNames(directory.path()));
}

INSTANTIATE_TEST_SUITE_P(Texts, GexfWriterRefusal, testing::ValuesIn(refusals()),
                         [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST(GexfWriter, FailuresToReplaceTheFileLeaveNothingBehind)
{
    TemporaryDirectory directory;
    gexf::Document document;
    document.addNode("a");

    // The parent directory does not exist, so the failure comes when the temporary file is
    // created, before the target itself is touched.
    const std::string missing = directory.file("no-such-directory/g.gexf");
    EXPECT_EQ("gexf::writeFile: cannot create a temporary file beside '" + missing + "': No such file or directory",
              errorOf([&] { gexf::writeFile(missing, document); }));

    const std::string occupied = directory.file("occupied");
    // The directory is not empty, so the last check can also show that its contents were left
    // alone.
    boost::filesystem::create_directories(occupied + "/inside");
    EXPECT_EQ("gexf::writeFile: cannot replace '" + occupied + "': not a regular file but a directory",
              errorOf([&] { gexf::writeFile(occupied, document); }));
    // Covers both failures: the first must not have made "no-such-directory", and the second must
    // not have left a temporary file next to "occupied".
    EXPECT_EQ(std::vector<std::string>{"occupied"}, entryNames(directory.path()));
    EXPECT_EQ(std::vector<std::string>{"inside"}, entryNames(occupied));
}

TEST(GexfWriter, ReplacedFileKeepsItsPermissionsAndNewFilesFollowTheUmask)
{
    TemporaryDirectory directory;
    gexf::Document document;
    document.addNode("a");
    // Mode 0604 is set explicitly below. It is not what common umasks give a new file, so finding
    // it after the write shows that it was carried over from the old file.
    const std::string existing = directory.file("existing.gexf");
    writeFile(existing, "old");
    ::chmod(existing.c_str(), 0604);
    gexf::writeFile(existing, document);
    EXPECT_EQ("node a\n", dump(gexf::readFile(existing)));

    // The umask belongs to the whole process, so the previous one is put back right after the
    // write. With 027, a new file requested as 0666 gets 0640.
    const mode_t previous = ::umask(027);
    const std::string created = directory.file("new.gexf");
    gexf::writeFile(created, document);
    ::umask(previous);

    struct stat status;
    ASSERT_EQ(0, ::stat(existing.c_str(), &status));
    // The mask 07777 removes the file type bits, which st_mode holds along with the permissions.
    EXPECT_EQ(0604u, status.st_mode & 07777);
    ASSERT_EQ(0, ::stat(created.c_str(), &status));
    EXPECT_EQ(0640u, status.st_mode & 07777);
}
