// tessal-list as a program: the usage line, one line per vertex in the LEMON backend's order, and
// the library's message alone on standard error when reading fails.
#include "support/TestFiles.hpp"
#include "support/TestSupport.hpp"

#include <vardek/util/Process.hpp>

#include <algorithm>
#include <gtest/gtest.h>

using tessal::test::TemporaryDirectory;
using tessal::test::writeFile;

namespace {

struct Listing
{
    int status;
    std::string output;
    std::string errors;
};

// A failing run is returned like any other, with its status and both streams kept apart, so that
// each test can check all three.
Listing list(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command = {TESSAL_LIST_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const vardek::util::ProcessResult result = vardek::util::runProcess(command);
    // The order must match the fields of Listing, which is filled by position.
    return {result.exitStatus, result.output, result.errorOutput};
}

/// A GEXF file with class and label columns and one node per (class, label) pair, in this order.
std::string gexf(const std::vector<std::pair<std::string, std::string>>& nodes)
{
    // Classes and labels are inserted without escaping, so callers must not pass characters such
    // as &, < or a double quote.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<gexf xmlns=\"http://www.gexf.net/1.2draft\" version=\"1.2\"><graph defaultedgetype=\"directed\">\n";
    // Nodes and edges get the same two columns, 0 for class and 1 for label; the attvalue entries
    // below refer to these ids.
    for(const char* element : {"node", "edge"})
        text += std::string("<attributes class=\"") + element +
                "\"><attribute id=\"0\" title=\"class\" type=\"string\"/>"
                "<attribute id=\"1\" title=\"label\" type=\"string\"/></attributes>\n";
    text += "<nodes>\n";
    // The position in the list becomes the node id, so the ids stay distinct; the third pair, n2,
    // is the one listed as "id: 2".
    for(std::size_t i = 0; i < nodes.size(); ++i)
        text += "<node id=\"n" + std::to_string(i) + "\"><attvalues><attvalue for=\"0\" value=\"" + nodes[i].first +
                "\"/><attvalue for=\"1\" value=\"" + nodes[i].second + "\"/></attvalues></node>\n";
    return text + "</nodes>\n<edges/></graph></gexf>\n";
}

} // namespace

TEST(ListProgram, WithoutArgumentsPrintsTheUsageLine)
{
    const Listing run = list({});
    EXPECT_EQ(1, run.status);
    // The usage line goes to standard output although the status is 1, and it names the program as
    // list() started it.
    EXPECT_EQ(std::string("usage: ") + TESSAL_LIST_PROGRAM + " <filename>\n", run.output);
    EXPECT_EQ("", run.errors);
}

TEST(ListProgram, ListsOneLinePerVertexNewestFirst)
{
    TemporaryDirectory directory;
    const std::string three = directory.file("three.gexf");
    writeFile(three, gexf({{"tessal::Vertex", "first"}, {"tessal::Vertex", "with blanks, and commas"},
                           {"tessal::Vertex", "third"}}));
    // The file's last node comes first. The commas in a label are printed as they are, so a line
    // cannot be split at its commas.
    const std::string expected = "Vertex: id: 2, label: third, class: tessal::Vertex\n"
                                 "Vertex: id: 1, label: with blanks, and commas, class: tessal::Vertex\n"
                                 "Vertex: id: 0, label: first, class: tessal::Vertex\n";
    const std::string empty = directory.file("empty.gexf");
    // No pairs give a complete document with an empty nodes element: reading it succeeds and
    // prints nothing, with status 0.
    writeFile(empty, gexf({}));

    struct Case
    {
        std::vector<std::string> arguments;
        std::string output;
    };
    const std::vector<Case> cases = {
        {{three}, expected},
        {{three, empty}, expected}, // only the first file name counts
        {{empty}, ""},
    };
    for(const Case& c : cases)
    {
        const Listing run = list(c.arguments);
        EXPECT_EQ(0, run.status) << c.arguments[0];
        EXPECT_EQ(c.output, run.output) << c.arguments[0];
        EXPECT_EQ("", run.errors) << c.arguments[0];
    }
}

TEST(ListProgram, ListsTheBundledExample)
{
    const Listing run = list({TESSAL_EXAMPLE_GRAPH});
    EXPECT_EQ(0, run.status);
    // These labels are tied to the bundled file; the viewer's test looks for the same five in its
    // exported scene, so a change to the example affects both.
    EXPECT_EQ("Vertex: id: 4, label: Mill lane, east, class: tessal::Vertex\n"
              "Vertex: id: 3, label: Harbour district, class: tessal::Vertex\n"
              "Vertex: id: 2, label: Old town tower, class: tessal::Vertex\n"
              "Vertex: id: 1, label: North pump station, class: tessal::Vertex\n"
              "Vertex: id: 0, label: Spring Hill reservoir, class: tessal::Vertex\n",
              run.output);
    EXPECT_EQ("", run.errors);
}

TEST(ListProgram, AFailedReadPrintsTheLibrarysMessageAlone)
{
    TemporaryDirectory directory;
    // These files exist, so their errors must come from the name or the format and not from a
    // missing file. Only missing.gexf is never written.
    for(const char* name : {"graph.txt", "graph", "graph.lemon"})
        writeFile(directory.file(name), "x");
    const std::string broken = directory.file("broken.gexf");
    // The suffix is a supported one and the content starts well but breaks off with three elements
    // open, so the failure arises in the GEXF reader.
    writeFile(broken, "<gexf><graph><nodes>");

    struct Case
    {
        std::string file;
        std::string message; ///< without the newline; empty for the GEXF layer's own message
    };
    // The texts are compared in full, so the double blanks and the blank before LEMON belong to
    // them.
    const std::vector<Case> cases = {
        {directory.file("missing.gexf"), "tessal::GraphIO::read: file '" + directory.file("missing.gexf") +
                                             "' does not exist"},
        {directory.file("graph.txt"), "tessal::GraphIO::getTypeFromSuffix:  unknown suffix 'txt'"},
        {directory.file("graph"), "tessal::GraphIO::read:  reading from file '" + directory.file("graph") +
                                      "' failed since filename has no meaningful suffix and no format is given"},
        {directory.file("graph.lemon"), "GraphIO: reading format ' LEMON' is not supported"},
        {broken, ""},
    };
    for(const Case& c : cases)
    {
        const Listing run = list({c.file});
        EXPECT_EQ(1, run.status) << c.file;
        // Nothing may be listed before the failure is noticed.
        EXPECT_EQ("", run.output) << c.file;
        if(c.message.empty())
        {
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test; what follows the colon after the file name is left open.
            EXPECT_EQ(0u, run.errors.rfind("gexf::readFile: " + c.file + ":", 0)) << run.errors;
            // One line break in all, and the next check finds it at the very end: the message is a
            // single complete line.
            EXPECT_EQ(1, std::count(run.errors.begin(), run.errors.end(), '\n')) << run.errors;
            EXPECT_EQ('\n', run.errors.back());
        }
        else
        {
            EXPECT_EQ(c.message + "\n", run.errors);
        }
    }
}
