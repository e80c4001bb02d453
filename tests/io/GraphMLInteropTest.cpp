// GraphML between us and NetworkX (Debian's python3-networkx): it reads what we write, and we read
// what it writes.
#include "IoTestElements.hpp"
#include "support/TestSupport.hpp"

#include <tessal/io/GraphMLReader.hpp>
#include <tessal/io/GraphMLWriter.hpp>

#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <vardek/util/Process.hpp>

using namespace tessal;
using namespace tessal::test;

namespace {

/// Prints every node and edge of a GraphML file as NetworkX reads it; each field is "x" followed
/// by the hexadecimal UTF-8 bytes of its text (empty for a missing attribute).
const char* const kReadScript = R"(
import sys
import networkx as nx
g = nx.read_graphml(sys.argv[1], force_multigraph=True)
def h(value):
    return "x" + ("" if value is None else str(value)).encode("utf-8").hex()
for n, d in g.nodes(data=True):
    print("node", h(n), h(d.get("label")), h(d.get("class")), h(d.get("uuid")), h(d.get("population")), h(d.get("motto")))
for s, t, d in g.edges(data=True):
    print("edge", h(s), h(t), h(d.get("label")), h(d.get("class")), h(d.get("uuid")), h(d.get("lanes")))
)";

/// Writes two graphs: a multigraph (edges with ids) and a simple graph (edges without).
const char* const kWriteScript = R"(
import sys
import networkx as nx
g = nx.MultiDiGraph()
g.add_node("a", label='A & <b> "q" \u00fc')
g.add_node("b")
g.add_node(3, label="three", weight=0.5)
g.add_edge("a", "b", label="ab")
g.add_edge("a", "b", label="ab again")
g.add_edge(3, 3)
g.add_edge("b", "a", label="ba", weight=2.5)
nx.write_graphml(g, sys.argv[1])
d = nx.DiGraph()
d.add_edge("x", "y", label="xy")
d.add_node("z", label="zed")
nx.write_graphml(d, sys.argv[2])
)";

// Runs the script in the first argument with "-c"; the remaining arguments reach it as sys.argv[1]
// onwards. A failing interpreter is recorded with its error output but does not end the test, so
// callers go on with whatever was printed.
std::string python(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command{"/usr/bin/python3", "-c"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    vardek::util::ProcessResult result = vardek::util::runProcess(command);
    EXPECT_TRUE(result.succeeded()) << result.errorOutput;
    return result.output;
}

// Undoes the script's h(): skips the leading "x" and turns each pair of hexadecimal digits into
// one byte, so "x4136" becomes "A6" and a bare "x" the empty string.
std::string unhex(const std::string& field)
{
    std::string text;
    for(size_t i = 1; i + 1 < field.size(); i += 2)
        text += static_cast<char>(std::stoi(field.substr(i, 2), nullptr, 16));
    return text;
}

/// NetworkX's view of a file: one line per node and edge, fields separated by "|", sorted.
std::multiset<std::string> networkxView(const std::string& path)
{
    std::multiset<std::string> view;
    std::istringstream output(python({kReadScript, path}));
    std::string line;
    while(std::getline(output, line))
    {
        // Splitting at white space works because a field is hexadecimal, so blanks in a label
        // cannot break it, and because its "x" keeps an empty field from vanishing. "edge x30 x31
        // x" becomes "edge|0|1|".
        std::istringstream fields(line);
        std::string kind;
        std::string field;
        fields >> kind;
        std::string text = kind;
        while(fields >> field)
            text += "|" + unhex(field);
        view.insert(text);
    }
    return view;
}

// The number under which the element is known in this graph; the graph's id has to be passed to
// get it. The expectations below rely on the writer using the same number as the node's id in the
// file.
std::string idOf(const BaseGraph& graph, const GraphElement::Ptr& element)
{
    return std::to_string(element->getId(graph.getId()));
}

} // namespace

TEST(GraphMLInterop, NetworkXReadsOurFiles)
{
    BaseGraph::Ptr graph = lemonGraph();
    // Markup characters, quotes and non-ASCII letters in the label and the motto show whether
    // escaping and encoding agree on both sides.
    auto bern = city("Bern & <Bärn>", 134000, "\"so\" ☺");
    auto plain = std::make_shared<Vertex>("");
    auto a6 = road(bern, plain, "A6", 4);
    // Neither vertex is added by hand: adding the edge brings its ends along, as the two node
    // lines expected below show.
    graph->addEdge(a6);
    graph->addEdge(std::make_shared<Edge>(bern, plain, "parallel"));
    graph->addEdge(std::make_shared<Edge>(plain, plain, "loop"));

    TemporaryDirectory directory;
    const std::string path = directory.file("ours.graphml");
    io::GraphMLWriter().write(path, graph);

    std::multiset<std::string> expected;
    auto uuid = [](const GraphElement::Ptr& element) { return boost::uuids::to_string(element->getUuid()); };
    // The fields follow the order of the script's print call: id, label, class, uuid, population,
    // motto.
    expected.insert("node|" + idOf(*graph, bern) + "|Bern & <Bärn>|iotest::CityVertex|" + uuid(bern) +
                    "|134000|\"so\" ☺");
    // The plain vertex has an empty label and neither population nor motto. h() gives "x" for both
    // an empty and a missing value, so the label leaves "||" in the middle and the two attributes
    // leave "||" at the end.
    expected.insert("node|" + idOf(*graph, plain) + "||tessal::Vertex|" + uuid(plain) + "||");
    expected.insert("edge|" + idOf(*graph, bern) + "|" + idOf(*graph, plain) + "|A6|iotest::RoadEdge|" + uuid(a6) +
                    "|4");
    // The other two edges have no lanes, hence the trailing "|" with nothing after it.
    for(const Edge::Ptr& edge : graph->getAllEdges())
        if(edge != a6)
            expected.insert("edge|" + idOf(*graph, edge->getSourceVertex()) + "|" +
                            idOf(*graph, edge->getTargetVertex()) + "|" + edge->getLabel() + "|tessal::Edge|" +
                            uuid(edge) + "|");
    EXPECT_EQ(expected, networkxView(path));
}

TEST(GraphMLInterop, WeReadNetworkXFiles)
{
    TemporaryDirectory directory;
    const std::string multi = directory.file("multi.graphml");
    const std::string simple = directory.file("simple.graphml");
    python({kWriteScript, multi, simple});

    vardek::logging::ScopedCapture log;
    BaseGraph::Ptr graph = lemonGraph();
    // The script also gives a node and an edge a "weight", which is absent from the expected lines
    // and must not cause a warning. "ab again" stands before "ab" there although it was added
    // later: after "ab", the blank compares lower than the closing quote.
    io::GraphMLReader().read(multi, graph);
    // A node without a label is named by its NetworkX id ("b").
    EXPECT_EQ((std::vector<std::string>{
                  "vertex tessal::Vertex 'A & <b> \"q\" ü'",
                  "vertex tessal::Vertex 'b'",
                  "vertex tessal::Vertex 'three'",
                  "edge 'A & <b> \"q\" ü' -> 'b' tessal::Edge 'ab again'",
                  "edge 'A & <b> \"q\" ü' -> 'b' tessal::Edge 'ab'",
                  "edge 'b' -> 'A & <b> \"q\" ü' tessal::Edge 'ba'",
                  "edge 'three' -> 'three' tessal::Edge ''",
              }),
              describe(*graph));

    // The reader adds to the graph it is given, so the second file needs a fresh one.
    graph = lemonGraph();
    io::GraphMLReader().read(simple, graph);
    EXPECT_EQ((std::vector<std::string>{"vertex tessal::Vertex 'x'", "vertex tessal::Vertex 'y'",
                                        "vertex tessal::Vertex 'zed'", "edge 'x' -> 'y' tessal::Edge 'xy'"}),
              describe(*graph));
    EXPECT_TRUE(log.texts(vardek::logging::Warning).empty());
}

TEST(GraphMLInterop, NamesKeptInIdsSurviveARoundTrip)
{
    // NetworkX keeps the names of unlabelled nodes in the ids, which our writer numbers anew.
    TemporaryDirectory directory;
    // The script writes both its graphs, so it needs this path too, although only the simple graph
    // is read here.
    const std::string multi = directory.file("multi.graphml");
    const std::string simple = directory.file("simple.graphml");
    python({kWriteScript, multi, simple});
    BaseGraph::Ptr first = lemonGraph();
    io::GraphMLReader().read(simple, first);
    const std::string ours = directory.file("ours.graphml");
    io::GraphMLWriter().write(ours, first);
    BaseGraph::Ptr second = lemonGraph();
    io::GraphMLReader().read(ours, second);
    // Comparing the two graphs alone would pass if both reads lost the names in the same way; the
    // literal list below rules that out.
    EXPECT_EQ(describe(*first), describe(*second));
    EXPECT_EQ((std::vector<std::string>{"vertex tessal::Vertex 'x'", "vertex tessal::Vertex 'y'",
                                        "vertex tessal::Vertex 'zed'", "edge 'x' -> 'y' tessal::Edge 'xy'"}),
              describe(*second));
}

TEST(GraphMLInterop, IgraphAndWeReadEachOthersFiles)
{
    // Debian's python3-igraph: its Read_GraphML on our file, and its write_graphml read by us.
    const char* const script = R"(
import sys
import igraph
g = igraph.Graph.Read_GraphML(sys.argv[1])
print(g.vcount(), g.ecount(), " ".join(sorted(g.vs["label"])), " ".join(sorted(g.es["label"])))
h = igraph.Graph(directed=True)
h.add_vertices(3)
h.vs["name"] = ["p", "q", "r"]
h.add_edges([(0, 1), (1, 2), (2, 0), (0, 0)])
h.write_graphml(sys.argv[2])
)";
    TemporaryDirectory directory;
    BaseGraph::Ptr graph = lemonGraph();
    addLoopsAndParallelEdges(*graph);
    const std::string ours = directory.file("ours.graphml");
    io::GraphMLWriter().write(ours, graph);
    const std::string theirs = directory.file("theirs.graphml");
    // One run serves both halves of the test: the script prints two vertices, five edges and the
    // sorted labels, then writes its own graph to the second path. It therefore has to run before
    // the read below.
    EXPECT_EQ("2 5 a b back loop loop twin twin\n", python({script, ours, theirs}));

    BaseGraph::Ptr read = lemonGraph();
    vardek::logging::ScopedCapture log;
    io::GraphMLReader().read(theirs, read);
    // Three vertices, and the edges (0, 1), (1, 2), (2, 0) and the self-loop (0, 0).
    EXPECT_EQ(3u, read->getVertexCount());
    EXPECT_EQ(4u, read->getEdgeCount());
    EXPECT_TRUE(log.texts(vardek::logging::Warning).empty());
}
