// Reading GEXF: hand-written samples of GEXF 1.1, 1.2 and 1.3, and a folder of malformed or
// hostile files that must each end in a std::runtime_error naming the file, with nothing on stderr.
#include "GexfTestSupport.hpp"

#include <gexf/Reader.hpp>
#include <support/TestFiles.hpp>
#include <support/TestSupport.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

using tessal::test::dataPath;
using tessal::test::dump;
using tessal::test::entryNames;
using tessal::test::errorOf;

namespace {

// The samples of a folder that this layer's tests check: those with an ".expected" companion say
// what the library's reader makes of them and are checked in tests/io (SampleFilesTest.cpp).
std::vector<std::string> layerSamples(const std::string& folder)
{
    // Collects the names in the sorted order of entryNames, leaving out each ".expected" file and
    // the sample it belongs to. With "a.gexf", "b.gexf" and "b.expected" in the folder, the result
    // is just "a.gexf".
    std::vector<std::string> names;
    const std::vector<std::string> all = entryNames(folder);
    for(const std::string& name : all)
    {
        // Each entry needs a dot in its name: without one rfind gives npos, and the substr(dot)
        // below throws std::out_of_range. The last dot counts, so "gexf-1.1.gexf" has the stem
        // "gexf-1.1".
        const std::size_t dot = name.rfind('.');
        const std::string stem = name.substr(0, dot);
        // The first test drops the companion itself, the second drops the sample whose companion
        // stands in the same folder. The search covers the whole listing, so it does not matter
        // which of the two comes first.
        if(name.substr(dot) == ".expected" ||
           std::find(all.begin(), all.end(), stem + ".expected") != all.end())
            continue;
        names.push_back(name);
    }
    return names;
}

std::string testName(const testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    // The cast is needed because std::isalnum is undefined for negative values, which a plain char
    // can have for bytes from 0x80 up.
    for(char& c : name)
        if(!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// Every sample in tests/data/gexf/valid with the document it must give.
const std::map<std::string, std::string>& validSamples()
{
    // Built on the first call and kept until the program ends, so iterators into it stay valid in
    // the tests. The texts are in the form dump() gives, in UTF-8 whatever the encoding of the
    // file. The literal for utf16.gexf is split after \x9F because the "e" that follows is a
    // hexadecimal digit and would otherwise be read as part of the escape.
    static const std::map<std::string, std::string> samples = {
        {"gexf-1.1.gexf",
         "node-column 0 \"class\" string\n"
         "node-column 1 \"population\" integer default \"0\"\n"
         "edge-column 0 \"road\" string\n"
         "node n0 label \"Paris\" {0=city, 1=2100000}\n"
         "node n1 label \"Lyon\" {0=city}\n"
         "node n2\n"
         "edge e0 n0->n1 undirected 2.5 {0=A6}\n"
         "edge e1 n1->n2 directed 1 label \"one way\"\n"},
        // Spells and visuals skipped, the last of several dynamic values kept, a nested node read
        // after its parent, "id=" for "for=", an edge without id named after its position (its
        // position "1" is taken, so "1-1"), repeated ids, an edge to an undefined node, the second
        // graph ignored.
        {"gexf-1.2.gexf",
         "node-column kind \"Kind\" string default \"plain & simple\"\n"
         "node-column load \"load\" float\n"
         "edge-column w \"note\" string\n"
         "node a label \"A & B\" {load=0.75}\n"
         "node a.1 label \"inner\" {kind=nested}\n"
         "node b label \"\"\n"
         "edge 1 a->b directed 3\n"
         "edge 1-1 b->a directed 1 {w=no id}\n"
         "edge loop a->a directed 0.001\n"
         "edge 1 a->b directed 1 label \"parallel, same id\"\n"
         "edge dangling a->nowhere directed 1\n"},
        {"gexf-1.3.gexf",
         "node-column 0 \"rank\" short\n"
         "node-column 1 \"tags\" liststring\n"
         "node 1 label \"Z\xC3\xBCrich\" {0=3, 1=[lake, bank]}\n"
         "node 2 label \"\xE6\x9D\xB1\xE4\xBA\xAC\"\n"
         "edge 0 1->2 mutual 0.25\n"
         "edge 1 2->1 undirected 1\n"},
        {"gexf-1.3-www.gexf",
         "node x label \"X\"\n"
         "node y label \"Y\"\n"
         "edge 0 x->y directed 1\n"},
        {"no-namespace.gexf",
         "edge-column c \"CLASS\" STRING\n"
         "node p\n"
         "edge q p->p directed 1 {c=self}\n"},
        {"latin1.gexf", "node m label \"M\xC3\xBCnchen\"\n"},
        {"utf16.gexf", "node s label \"Stra\xC3\x9F" "e & Weg\"\n"},
    };
    return samples;
}

// What the error for a refused input must say. It is an aggregate, so a test can write one in
// place, such as {"<edge> without source", 8}.
struct Rejection
{
    std::string fragment; // part of the message after the file name
    int line;             // the line the message names; 0 = none
};

// Every file in tests/data/gexf/invalid with what its error must say.
const std::map<std::string, Rejection>& invalidSamples()
{
    // Keyed by file name. The fragments leave out the path and the line number, which
    // expectRejected checks apart from them. A line of 0, as for no-graph.gexf and empty.gexf,
    // means that the message goes straight from the file name to the reason.
    static const std::map<std::string, Rejection> samples = {
        {"truncated.gexf", {"value for attribute tar", 10}},
        {"invalid-utf8.gexf", {"Input is not proper UTF-8", 5}},
        {"external-entity.gexf", {"a DOCTYPE declaration is not accepted", 2}},
        {"billion-laughs.gexf", {"a DOCTYPE declaration is not accepted", 2}},
        {"billion-laughs-utf16.gexf", {"a DOCTYPE declaration is not accepted", 2}},
        {"billion-laughs-utf7.gexf", {"a DOCTYPE declaration is not accepted", 1}},
        {"edge-without-source.gexf", {"<edge> without source", 8}},
        {"edge-without-target.gexf", {"<edge> without target", 5}},
        {"node-without-id.gexf", {"<node> without id", 5}},
        {"undeclared-column.gexf", {"<attvalue> for an undeclared node attribute column '1'", 10}},
        {"attvalue-without-value.gexf", {"<attvalue> without value", 10}},
        {"duplicate-column.gexf", {"a second node attribute column with id '0'", 6}},
        {"attributes-without-class.gexf", {"<attributes> needs class=\"node\" or class=\"edge\"", 4}},
        {"attribute-without-id.gexf", {"<attribute> without id", 5}},
        {"bad-weight.gexf", {"<edge> weight 'heavy' is not a number", 5}},
        {"bad-edge-type.gexf", {"<edge> type 'sideways' is none of directed, undirected, mutual", 5}},
        {"undefined-entity.gexf", {"Entity 'eacute' not defined", 5}},
        {"undeclared-prefix.gexf", {"Namespace prefix viz on size is not defined", 5}},
        {"not-gexf.xml", {"not a GEXF document: the root element is <library>", 2}},
        {"no-graph.gexf", {"the document has no <graph> element", 0}},
        {"empty.gexf", {"the document is empty", 0}},
        {"two-roots.gexf", {"Extra content at the end of the document", 3}},
    };
    return samples;
}

// Checks that a message has the form "<prefix>:<line>: <reason>", or "<prefix>: <reason>" when no
// line is expected. The prefix is the name of the called function and the input, such as
// "gexf::readMemory: deep".
void expectRejected(const std::string& message, const std::string& prefix, const Rejection& expected)
{
    // A find() result of 0 means that the message starts with the text. If nothing was thrown,
    // errorOf gives "no exception", find() gives npos, and the check fails with that text printed.
    EXPECT_EQ(0u, message.find(prefix + ":")) << message;
    EXPECT_NE(std::string::npos, message.find(expected.fragment)) << message;
    if(expected.line > 0)
        EXPECT_EQ(0u, message.find(prefix + ":" + std::to_string(expected.line) + ": ")) << message;
    else
        EXPECT_EQ(0u, message.find(prefix + ": ")) << message;
}

} // namespace

// The parameter is a bare file name in gexf/valid. It serves as the key into validSamples() and as
// the last part of the path.
class GexfValidSample : public testing::TestWithParam<std::string>
{
};

TEST_P(GexfValidSample, ReadsAsExpected)
{
    auto expected = validSamples().find(GetParam());
    // The cases come from the folder and not from the map, so a new sample file without an entry
    // fails here. The assertion has to end the test, because the end iterator must not be
    // dereferenced further down.
    ASSERT_NE(validSamples().end(), expected) << "no expected document for " << GetParam();
    // The capture has to begin before the read, so that anything printed while parsing is caught;
    // a parser library may print its errors by itself.
    tessal::test::StderrCapture stderrCapture;
    const gexf::Document document = gexf::readFile(dataPath("gexf/valid/" + GetParam()));
    EXPECT_EQ("", stderrCapture.text());
    // Comparing the whole dump also catches surplus nodes, edges or labels, and a wrong order,
    // which checks on single fields would miss.
    EXPECT_EQ(expected->second, dump(document));
}

// The folder is listed when GoogleTest registers the tests, so each file becomes a test with its
// own name and the data folder must be in place by then.
INSTANTIATE_TEST_SUITE_P(Files, GexfValidSample, testing::ValuesIn(layerSamples(dataPath("gexf/valid"))), testName);

class GexfInvalidSample : public testing::TestWithParam<std::string>
{
};

TEST_P(GexfInvalidSample, IsRefusedWithFileAndLine)
{
    // Works like the lookup for valid samples: a file that is put in the folder without an entry
    // in invalidSamples() fails instead of being skipped.
    auto expected = invalidSamples().find(GetParam());
    ASSERT_NE(invalidSamples().end(), expected) << "no expected error for " << GetParam();
    const std::string path = dataPath("gexf/invalid/" + GetParam());
    tessal::test::StderrCapture stderrCapture;
    // The document is dropped, since only the message matters. An exception that is not a
    // std::runtime_error passes through errorOf and fails the test.
    const std::string message = errorOf([&] { gexf::readFile(path); });
    EXPECT_EQ("", stderrCapture.text());
    // The full path is part of the prefix, so a message that gives just the bare file name does
    // not pass.
    expectRejected(message, "gexf::readFile: " + path, expected->second);
    // The colon is part of the search on purpose: the error for not-gexf.xml contains "the root
    // element is <library>", which must not count as a match.
    EXPECT_EQ(std::string::npos, message.find("root:")) << "the external entity was loaded";
}

INSTANTIATE_TEST_SUITE_P(Files, GexfInvalidSample, testing::ValuesIn(layerSamples(dataPath("gexf/invalid"))), testName);

TEST(GexfReader, DeepNestingIsRefused)
{
    std::string text = "<gexf><graph><nodes><node id=\"a\">";
    // Far above the 256 levels named in the expected message. The opening and closing tags come to
    // 700,000 bytes, and the document is well formed, so the depth is the one reason to refuse it.
    const int depth = 100000;
    for(int i = 0; i < depth; ++i)
        text += "<x>";
    for(int i = 0; i < depth; ++i)
        text += "</x>";
    text += "</node></nodes></graph></gexf>";

    tessal::test::TemporaryDirectory directory;
    const std::string path = directory.file("deep.gexf");
    tessal::test::writeFile(path, text);

    tessal::test::StderrCapture stderrCapture;
    // The same text goes through both entry points, so the limit has to hold for files and for
    // memory alike. The two messages differ only in their prefix.
    const std::string fromFile = errorOf([&] { gexf::readFile(path); });
    const std::string fromMemory = errorOf([&] { gexf::readMemory(text, "deep"); });
    EXPECT_EQ("", stderrCapture.text());
    expectRejected(fromFile, "gexf::readFile: " + path, {"elements are nested deeper than 256 levels", 1});
    expectRejected(fromMemory, "gexf::readMemory: deep", {"elements are nested deeper than 256 levels", 1});
}

// A DOCTYPE behind a long prolog is past what is examined before parsing; the reader still
// refuses it, and neither the external entity nor the entity expansion gets through.
TEST(GexfReader, DoctypeBehindLongPrologIsRefused)
{
    tessal::test::TemporaryDirectory directory;
    const std::string secret = directory.file("secret.txt");
    tessal::test::writeFile(secret, "SECRET-TEXT");
    // Each entity refers ten times to the one before it, so l1 stands for ten "lol" and l9 for
    // 10^9 of them, 3,000,000,000 characters from a declaration of less than a kilobyte.
    std::string laughs = "<!ENTITY l0 \"lol\">";
    for(int i = 1; i < 10; ++i)
    {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for(int j = 0; j < 10; ++j)
            laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">";
    }
    const std::string prolog = "<?xml version=\"1.0\"?>\n<!--" + std::string(70000, 'x') + " -->\n";
    // The first text would bring in the secret file through &s;, the second would expand the chain
    // of entities through &l9;.
    const std::vector<std::string> texts = {
        prolog + "<!DOCTYPE gexf [<!ENTITY s SYSTEM \"file://" + secret + "\">]>\n<gexf><graph><nodes><node id=\"a\">&s;</node></nodes></graph></gexf>",
        prolog + "<!DOCTYPE gexf [" + laughs + "]>\n<gexf><graph><nodes><node id=\"a\">&l9;</node></nodes></graph></gexf>",
    };
    for(const std::string& text : texts)
    {
        // Made anew for each text, so output from the first read cannot be blamed on the second.
        tessal::test::StderrCapture stderrCapture;
        const std::string message = errorOf([&] { gexf::readMemory(text, "long"); });
        EXPECT_EQ("", stderrCapture.text());
        // Only the start is fixed here, not the reason or the line. It still proves the refusal,
        // because "no exception" does not begin this way.
        EXPECT_EQ(0u, message.find("gexf::readMemory: long:")) << message;
        EXPECT_EQ(std::string::npos, message.find("SECRET")) << message;
    }
}

TEST(GexfReader, FilesThatCannotBeRead)
{
    tessal::test::TemporaryDirectory directory;
    const std::string missing = directory.file("missing.gexf");
    tessal::test::StderrCapture stderrCapture;
    // One capture covers both reads, so neither a missing file nor a directory may print anything.
    // For the missing file the whole message is compared, with the system's reason and without a
    // line number.
    const std::string ofMissing = errorOf([&] { gexf::readFile(missing); });
    const std::string ofDirectory = errorOf([&] { gexf::readFile(directory.path()); });
    EXPECT_EQ("", stderrCapture.text());
    EXPECT_EQ("gexf::readFile: " + missing + ": cannot open: No such file or directory", ofMissing);
    EXPECT_EQ(0u, ofDirectory.find("gexf::readFile: " + directory.path() + ":")) << ofDirectory;
}

TEST(GexfReader, MemoryUsesTheGivenName)
{
    // The call without a second argument is valid too; the name it then uses shows in the error
    // for the truncated text below, which begins with "memory".
    const gexf::Document document =
        gexf::readMemory("<gexf xmlns=\"http://www.gexf.net/1.2draft\"><graph><nodes><node id=\"a\"/></nodes></graph></gexf>");
    EXPECT_EQ("node a\n", dump(document));

    tessal::test::StderrCapture stderrCapture;
    const std::string empty = errorOf([] { gexf::readMemory("", "nothing"); });
    const std::string truncated = errorOf([] { gexf::readMemory("<gexf><graph>"); });
    EXPECT_EQ("", stderrCapture.text());
    EXPECT_EQ(0u, empty.find("gexf::readMemory: nothing:")) << empty;
    EXPECT_EQ(0u, truncated.find("gexf::readMemory: memory:1: ")) << truncated;
}
