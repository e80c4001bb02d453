// GEXF files between io::GraphIO and Debian's NetworkX (/usr/bin/python3): NetworkX reads what we
// write, with the class and label columns, and we read what NetworkX's write_gexf writes.
#include "GexfTestElements.hpp"
#include "support/TestSupport.hpp"

#include <tessal/GraphIO.hpp>

#include <vardek/logging/Logger.hpp>
#include <vardek/util/Process.hpp>

#include <gtest/gtest.h>
#include <sstream>

using namespace tessal;
using namespace tessal::test;
using tessal::io::GraphIO;

namespace {

/// The lines that `script` prints, run by Debian's Python with `arguments`.
std::vector<std::string> python(const std::string& script, const std::vector<std::string>& arguments)
{
    // With "-c", Python sets sys.argv[0] to "-c", so the first of `arguments` reaches the script
    // as sys.argv[1].
    std::vector<std::string> command = {"/usr/bin/python3", "-c", script};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const vardek::util::ProcessResult result = vardek::util::runProcess(command);
    // A failing script is reported with its error output, and the lines it did print are still
    // returned. ASSERT_EQ cannot be used here, since it needs a function that returns void.
    EXPECT_EQ(0, result.exitStatus) << result.errorOutput;
    std::vector<std::string> lines;
    std::istringstream output(result.output);
    // getline drops the line ends, so "a\nb\n" gives two entries without an empty one at the end,
    // and no output gives an empty vector.
    for(std::string line; std::getline(output, line);)
        lines.push_back(line);
    return lines;
}

class GexfFileNetworkX : public ::testing::Test
{
protected:
    // Station and Pipe must be in the type registries before a graph that holds them is written or
    // read.
    static void SetUpTestSuite() { registerGexfTestTypes(); }

    TemporaryDirectory directory;
};

} // namespace

TEST_F(GexfFileNetworkX, ReadsWhatWeWrite)
{
    BaseGraph::Ptr graph = lemonGraph();
    auto station = std::make_shared<Station>("Spring Hill");
    station->capacity = "1200";
    // UTF-8 bytes beyond ASCII, an ampersand, angle brackets and quotes have to survive the XML
    // escaping on the way to NetworkX.
    auto plain = std::make_shared<Vertex>("Z\xC3\xBCrich & <Co> \"q\"");
    graph->addVertex(station);
    graph->addVertex(plain);
    auto pipe = std::make_shared<Pipe>(station, plain, "main");
    pipe->diameter = "350";
    graph->addEdge(pipe);
    // With "main" this makes two edges from `station` to `plain`; both must come back as separate
    // entries, not merged into one.
    graph->addEdge(std::make_shared<Edge>(station, plain, "parallel"));
    graph->addEdge(std::make_shared<Edge>(plain, plain, "loop"));
    const std::string file = GraphIO::write(directory.file("ours.gexf"), graph, representation::UNKNOWN);

    // The script writes encoded bytes to sys.stdout.buffer, so the output does not depend on the
    // locale's encoding. A vertex without capacity or an edge without diameter shows as "-".
    const std::string script = R"(
import sys, networkx as nx
g = nx.read_gexf(sys.argv[1])
lines = ["directed %s" % g.is_directed()]
for n, d in g.nodes(data=True):
    lines.append("node %s|%s|%s|%s" % (n, d.get("class"), d.get("label"), d.get("capacity", "-")))
for s, t, d in g.edges(data=True):
    lines.append("edge %s->%s|%s|%s|%s|%s" % (s, t, d.get("class"), d.get("label"), d.get("diameter", "-"), d.get("weight")))
sys.stdout.buffer.write(("\n".join(lines) + "\n").encode("utf-8"))
)";
    // The file names nodes by their ids in this graph, so the expected lines ask the graph for
    // them instead of assuming numbers.
    const auto id = [&](const GraphElement::Ptr& element) { return std::to_string(element->getId(graph->getId())); };
    const std::string s = id(station), p = id(plain);
    EXPECT_EQ(sorted({"directed True",
                      "node " + s + "|gexfio::Station|Spring Hill|1200",
                      "node " + p + "|tessal::Vertex|Z\xC3\xBCrich & <Co> \"q\"|-",
                      "edge " + s + "->" + p + "|gexfio::Pipe|main|350|1.0",
                      "edge " + s + "->" + p + "|tessal::Edge|parallel|-|1.0",
                      "edge " + p + "->" + p + "|tessal::Edge|loop|-|1.0"}),
              sorted(python(script, {file})));
}

TEST_F(GexfFileNetworkX, WeReadWhatNetworkXWrites)
{
    // NetworkX writes the "label" data as GEXF labels and "class" as a column of its own ids.
    const std::string script = R"(
import sys, networkx as nx
g = nx.MultiDiGraph()
g.add_node("a", label="Alpha", capacity="5", **{"class": "gexfio::Station"})
g.add_node("b", label="B\u00e9ta & co", **{"class": "tessal::Vertex"})
g.add_node("c", label="Gamma", **{"class": "Unknown::Type"})
g.add_edge("a", "b", label="ab", **{"class": "tessal::Edge"})
g.add_edge("a", "b", label="ab again", **{"class": "gexfio::Pipe"})
g.add_edge("b", "b", label="loop", **{"class": "tessal::Edge"})
nx.write_gexf(g, sys.argv[1], version=sys.argv[2])
)";
    for(const std::string version : {"1.1draft", "1.2draft"})
    {
        // A name per version, so that the second round cannot read the first round's file.
        const std::string file = directory.file("networkx-" + version + ".gexf");
        python(script, {file, version});
        BaseGraph::Ptr graph = lemonGraph();
        vardek::logging::ScopedCapture log; // the placeholder's and the missing label column's
        // The nodes a, b, c are listed as c, b, a afterwards, and the vertex comparison below is
        // unsorted. The unknown class of c turns into a plain Vertex whose label holds the type
        // name and "Gamma".
        GraphIO::read(file, graph, representation::UNKNOWN);
        // NetworkX's own column ids are not our attribute ids, so the capacity stays the default.
        EXPECT_EQ((std::vector<std::string>{"tessal::Vertex 'Instance of unsupported vertex type: Unknown::Type: Gamma'",
                                            "tessal::Vertex 'B\xC3\xA9ta & co'",
                                            "gexfio::Station 'Alpha' gexfio::Station-attribute-0=0"}),
                  describeVertices(*graph))
            << version;
        EXPECT_EQ(sorted({"tessal::Edge 'ab' Alpha->B\xC3\xA9ta & co",
                          "gexfio::Pipe 'ab again' Alpha->B\xC3\xA9ta & co gexfio::Pipe-attribute-0=100",
                          "tessal::Edge 'loop' B\xC3\xA9ta & co->B\xC3\xA9ta & co"}),
                  sorted(describeEdges(*graph)))
            << version;
    }
}
