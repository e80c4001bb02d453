// Interoperability of the GEXF layer with Debian's NetworkX (run through /usr/bin/python3):
// NetworkX reads what we write, and we read what NetworkX writes in GEXF 1.1 and 1.2.
#include "GexfTestSupport.hpp"

#include <gexf/Reader.hpp>
#include <gexf/Writer.hpp>
#include <support/TestSupport.hpp>
#include <vardek/util/Process.hpp>

#include <gtest/gtest.h>

using tessal::test::TemporaryDirectory;

namespace {

// Runs Python scripts through the interpreter and exchanges files with them in a temporary
// directory. In one direction a document is written here, loaded by NetworkX and printed as sorted
// text, which is compared as a whole. In the other a script writes the same graph in two GEXF
// versions, and the reader must give equal results for both. Values of such files are looked up by
// column title, because the ids in them are chosen by NetworkX.
vardek::util::ProcessResult python(const std::string& script, const std::vector<std::string>& arguments)
{
    // After "-c" and the script, the remaining arguments appear in Python as sys.argv[1] and up,
    // which is where both scripts look for their path.
    std::vector<std::string> command = {"/usr/bin/python3", "-c", script};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return vardek::util::runProcess(command);
}

// The value of `element` in the column titled `title` among `columns`, or "(no column)".
template <typename Element, typename Lookup>
std::string valueByTitle(const std::vector<gexf::Column>& columns, const Element& element, const std::string& title,
                         Lookup lookup)
{
    // The first column with the title wins. The look-up is passed in because nodes and edges read
    // their values through different methods of the document.
    for(const gexf::Column& column : columns)
        if(column.title == title)
            return lookup(element, column.id);
    return "(no column)";
}

std::string valueByTitle(const gexf::Document& document, const gexf::Node& node, const std::string& title)
{
    return valueByTitle(document.nodeColumns(), node, title,
                        [&](const gexf::Node& n, const std::string& id) { return document.nodeValue(n, id); });
}

std::string valueByTitle(const gexf::Document& document, const gexf::Edge& edge, const std::string& title)
{
    return valueByTitle(document.edgeColumns(), edge, title,
                        [&](const gexf::Edge& e, const std::string& id) { return document.edgeValue(e, id); });
}

} // namespace

TEST(GexfNetworkX, ReadsWhatWeWrite)
{
    gexf::Document document;
    // The upper-case type names are written in lower case, so NetworkX meets the "string" it
    // knows.
    document.addNodeColumn({"0", "class", "STRING", ""});
    document.addNodeColumn({"1", "label", "STRING", ""});
    document.addNodeColumn({"2", "colour", "string", ""});
    document.addEdgeColumn({"0", "class", "STRING", ""});
    document.addEdgeColumn({"1", "label", "STRING", ""});
    const std::vector<std::string> labels = {"Z\xC3\xBCrich & <Co> \"q\" 'a'", "b", "tab\tand\nnewline"};
    for(std::size_t i = 0; i < labels.size(); ++i)
    {
        gexf::Node& node = document.addNode(std::to_string(i));
        node.setLabel(labels[i]);
        document.setNodeValue(node, "0", i == 1 ? "tessal::Special" : "tessal::Vertex");
        // The same text goes into the label and into the column titled "label". NetworkX keeps
        // both under the one key 'label', so equal texts make the expected output independent of
        // which of them wins.
        document.setNodeValue(node, "1", labels[i]);
    }
    // Just node "1" gets a colour, so the key must be missing from the other two nodes in the
    // output.
    document.setNodeValue(document.nodes()[1], "2", "red");
    // The pair 0->1 occurs twice. Without a parallel edge NetworkX would return a plain DiGraph
    // and g.edges(keys=True) would not work.
    const char* const ends[][2] = {{"0", "1"}, {"0", "1"}, {"2", "2"}};
    for(int i = 0; i < 3; ++i)
    {
        gexf::Edge& edge = document.addEdge(std::to_string(i), ends[i][0], ends[i][1]);
        edge.setLabel("e" + std::to_string(i));
        document.setEdgeValue(edge, "0", "tessal::Edge");
        document.setEdgeValue(edge, "1", edge.label);
    }
    document.edges()[0].weight = 2.5;

    TemporaryDirectory directory;
    const std::string path = directory.file("ours.gexf");
    gexf::writeFile(path, document);

    // Nodes, edges and attribute names are sorted so that the text does not depend on the order in
    // which NetworkX stores them. The bytes are encoded as UTF-8 by hand, because print would
    // follow the locale.
    const std::string script = R"(
import sys, networkx as nx
g = nx.read_gexf(sys.argv[1])
out = [f"{type(g).__name__} {g.number_of_nodes()} nodes {g.number_of_edges()} edges"]
for n, d in sorted(g.nodes(data=True)):
    out.append(f"node {n} " + " ".join(f"{k}={d[k]!r}" for k in sorted(d)))
for u, v, k, d in sorted(g.edges(keys=True, data=True)):
    out.append(f"edge {u}->{v} key {k} " + " ".join(f"{a}={d[a]!r}" for a in sorted(d)))
sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))
)";
    const vardek::util::ProcessResult result = python(script, {path});
    ASSERT_TRUE(result.succeeded()) << result.errorOutput;
    // Values appear in Python's repr form: a text with both kinds of quotes is put in single
    // quotes with \' inside, and tab and newline show as \t and \n, hence the doubled backslashes
    // here. The key of an edge is its id, so the lone edge 2->2 has key 2 and not 0.
    EXPECT_EQ("MultiDiGraph 3 nodes 3 edges\n"
              "node 0 class='tessal::Vertex' label='Z\xC3\xBCrich & <Co> \"q\" \\'a\\''\n"
              "node 1 class='tessal::Special' colour='red' label='b'\n"
              "node 2 class='tessal::Vertex' label='tab\\tand\\nnewline'\n"
              "edge 0->1 key 0 class='tessal::Edge' id='0' label='e0' weight=2.5\n"
              "edge 0->1 key 1 class='tessal::Edge' id='1' label='e1' weight=1.0\n"
              "edge 2->2 key 2 class='tessal::Edge' id='2' label='e2' weight=1.0\n",
              result.output);
}

TEST(GexfNetworkX, WeReadWhatItWrites)
{
    TemporaryDirectory directory;
    const std::string script = R"(
import sys, networkx as nx
g = nx.MultiDiGraph()
g.add_node("a", label="Z\u00fcrich & <Co>", colour="red", size=3, score=2.5, flag=True)
g.add_node("b", colour="blue")
g.add_node(7)
g.add_edge("a", "b", weight=2.0, kind="road")
g.add_edge("a", "b", kind="rail")
g.add_edge("b", "b")
nx.write_gexf(g, sys.argv[1] + "/nx-1.2.gexf")
nx.write_gexf(g, sys.argv[1] + "/nx-1.1.gexf", version="1.1draft")
)";
    const vardek::util::ProcessResult result = python(script, {directory.path()});
    ASSERT_TRUE(result.succeeded()) << result.errorOutput;

    for(const char* name : {"nx-1.2.gexf", "nx-1.1.gexf"})
    {
        SCOPED_TRACE(name);
        const gexf::Document document = gexf::readFile(directory.file(name));
        ASSERT_EQ(3u, document.nodes().size());
        const gexf::Node& a = document.nodes()[0];
        EXPECT_EQ("a", a.id);
        EXPECT_EQ("Z\xC3\xBCrich & <Co>", a.label);
        EXPECT_EQ("red", valueByTitle(document, a, "colour"));
        EXPECT_EQ("3", valueByTitle(document, a, "size"));
        EXPECT_EQ("2.5", valueByTitle(document, a, "score"));
        EXPECT_EQ("true", valueByTitle(document, a, "flag"));
        EXPECT_EQ("blue", valueByTitle(document, document.nodes()[1], "colour"));
        // The column "size" exists because node "a" has a size. Node "b" has none and there is no
        // default, so the result is empty text and not "(no column)".
        EXPECT_EQ("", valueByTitle(document, document.nodes()[1], "size"));
        // Ids are strings in the model, so the integer 7 comes back as text.
        EXPECT_EQ("7", document.nodes()[2].id);

        ASSERT_EQ(3u, document.edges().size());
        const gexf::Edge& road = document.edges()[0];
        const gexf::Edge& rail = document.edges()[1];
        const gexf::Edge& loop = document.edges()[2];
        EXPECT_EQ("a->b a->b b->b", road.source + "->" + road.target + " " + rail.source + "->" + rail.target + " " +
                                        loop.source + "->" + loop.target);
        EXPECT_EQ(2.0, road.weight);
        // The script gave this edge no weight, so it must read as 1.
        EXPECT_EQ(1.0, rail.weight);
        EXPECT_EQ(gexf::EdgeType::Directed, loop.type);
        EXPECT_EQ("road", valueByTitle(document, road, "kind"));
        EXPECT_EQ("rail", valueByTitle(document, rail, "kind"));
        // Parallel edges share both end points, so the id is what tells them apart.
        EXPECT_NE(road.id, rail.id);
    }
}
