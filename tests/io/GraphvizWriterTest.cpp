// The Graphviz writer through the file front end and on its own: dot files that graphviz's `dot`
// reads back, other engines and output formats, styles, and failures.
#include "io/GraphvizTestSupport.hpp"
#include "support/TestSupport.hpp"

#include <tessal/GraphIO.hpp>
#include <tessal/io/GVGraph.hpp>
#include <tessal/io/GraphvizGridStyle.hpp>
#include <tessal/io/GraphvizWriter.hpp>
#include <tessal/lemon/DirectedGraph.hpp>

#include <vardek/logging/Logger.hpp>
#include <vardek/util/Process.hpp>

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace tessal;
using tessal::io::GraphvizGridStyle;
using tessal::io::GraphvizWriter;
using tessal::io::GVGraph;
using tessal::test::DotGraph;
using tessal::test::readFile;
using tessal::test::thrownText;
using vardek::logging::ScopedCapture;

namespace {

/// A graph of three vertices and five edges: a loop and two parallel edges among them.
class GraphvizWriterTest : public ::testing::Test
{
protected:
    // googletest builds a new fixture for each test, so each test starts with its own graph. The
    // insertion order matters: the tests expect the ids "v:0" to "v:2" for a, b and c, and "e:0"
    // to "e:4" for the edges in the order of the list below. Reordering either list breaks the
    // expected names.
    GraphvizWriterTest()
    {
        for(const char* label : {"a", "b", "c"})
        {
            vertices.push_back(std::make_shared<Vertex>(label));
            graph->addVertex(vertices.back());
        }
        // Each pair indexes `vertices`, and the label repeats the two indices. Both {0, 1} entries
        // therefore become "e01", and only their ids, e:0 and e:4, tell the parallel edges apart.
        for(const auto& ends : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 0}, {0, 0}, {0, 1}})
            graph->addEdge(std::make_shared<Edge>(vertices[ends.first], vertices[ends.second],
                                                  "e" + std::to_string(ends.first) + std::to_string(ends.second)));
    }

    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    Vertex::PtrList vertices;
    test::TemporaryDirectory dir;
};

/// Records what a style is asked to decorate, and checks that the element is in the bridge then.
class RecordingStyle : public io::GraphvizStyle
{
public:
    void apply(const Edge::Ptr& edge, GVGraph* graph, const BaseGraph::Ptr& baseGraph) const override
    {
        graph->setAttribute(edge, "color", "blue"); // throws unless the edge has its graphviz edge
        record("e:" + edge->getLabel(), graph, baseGraph->contains(edge));
    }
    void apply(const Vertex::Ptr& vertex, GVGraph* graph, const BaseGraph::Ptr& baseGraph) const override
    {
        graph->setAttribute(vertex, "color", "blue");
        record("v:" + vertex->getLabel(), graph, baseGraph->contains(vertex));
    }

    /// "<element> <nodes in the bridge>/<edges in the bridge>"
    void record(const std::string& element, GVGraph* graph, bool inBaseGraph) const
    {
        // The sizes are read during the call, so each event fixes the moment at which the style
        // ran: "1/0" means one node and no edges so far. The suffix appears only when the base
        // graph lacks the element, so comparing with plain expected strings checks membership as
        // well.
        events.push_back(element + " " + std::to_string(graph->nodes().size()) + "/" +
                         std::to_string(graph->edges().size()) + (inBaseGraph ? "" : " (other graph)"));
    }

    // Mutable because the style interface declares both `apply` functions const.
    mutable std::vector<std::string> events;
};

// True when libxml accepts the text as well-formed XML and its root element is named "svg". The
// parser runs without a recovery option, so a truncated file gives no document and the result is
// false.
bool parsesAsSvg(const std::string& text)
{
    // XML_PARSE_NONET keeps libxml from fetching anything, such as a DTD named by the document,
    // over the network. The unique_ptr frees the document on return and skips the deleter when
    // parsing gave null.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
        xmlReadMemory(text.data(), static_cast<int>(text.size()), "graph.svg", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        &xmlFreeDoc);
    xmlNode* root = document ? xmlDocGetRootElement(document.get()) : nullptr;
    return root != nullptr && std::string(reinterpret_cast<const char*>(root->name)) == "svg";
}

} // namespace

TEST(GraphvizWriterTable, TheFrontEndHoldsAGraphvizWriterForGraphviz)
{
    // An assertion that ends the test here, because `at` on the next line would throw if the entry
    // were absent.
    ASSERT_EQ(1u, io::GraphIO::msWriters.count(representation::GRAPHVIZ));
    EXPECT_TRUE(std::dynamic_pointer_cast<GraphvizWriter>(io::GraphIO::msWriters.at(representation::GRAPHVIZ)));
}

TEST_F(GraphvizWriterTest, TheFrontEndWritesADotFileThatGraphvizReadsBack)
{
    // Opened before the write, since the whole list of info messages is compared at the end of the
    // test.
    ScopedCapture log;
    // The front end is given a path without an extension and returns the one it wrote to, here "g"
    // becoming "g.dot". The later steps use the returned path.
    const std::string written = io::GraphIO::write(dir.file("g"), graph, representation::GRAPHVIZ);
    EXPECT_EQ(dir.file("g.dot"), written);

    // The canon format prints the parsed input without computing a layout, so the `pos` and `bb`
    // values checked further down must already be in the written file.
    vardek::util::ProcessResult canon = vardek::util::runProcess({"dot", "-Tcanon", written});
    ASSERT_TRUE(canon.succeeded()) << canon.errorOutput;
    EXPECT_EQ("", canon.errorOutput);
    DotGraph dot(canon.output);
    // Must stop the test on failure, because the accessors below hand the graph pointer straight
    // to cgraph.
    ASSERT_TRUE(dot.parsed());
    EXPECT_EQ("GraphvizGraph", dot.name());
    EXPECT_TRUE(dot.directed());
    EXPECT_EQ(3, dot.nodeCount());
    EXPECT_EQ(5, dot.edgeCount());
    std::vector<std::string> names = dot.nodeNames();
    // Sorted so that the comparison does not depend on the order in which graphviz walks the
    // nodes; the edge labels below get the same treatment.
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"a (v:0)", "b (v:1)", "c (v:2)"}), names);
    std::vector<std::string> labels = dot.edgeValues("label");
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ((std::vector<std::string>{"e00 (e:3)", "e01 (e:0)", "e01 (e:4)", "e12 (e:1)", "e20 (e:2)"}), labels);
    // The dot output carries the computed layout.
    EXPECT_NE("", dot.nodeValue("a (v:0)", "pos"));
    EXPECT_NE("", dot.graphValue("bb"));

    // Compared as a complete, ordered list: one more info message during the write, or two swapped
    // ones, fails the test.
    const std::vector<std::string> expected = {
        "GraphvizWriter: Applying default layout such that GVGraph context is not empty",
        "Apply layout: dot",
        "GraphvizWriter: rendering GVGraph to file \"" + written + "\" by layout \"dot\"",
        "GraphvizWriter: done rendering GVGraph to file \"" + written + "\"",
    };
    EXPECT_EQ(expected, log.texts(vardek::logging::Info));
}

TEST(GraphvizWriterSizeTest, TheFrontEndLaysOutWithDotWithinItsLimitsAndWithSfdpAbove)
{
    // A chain of `edges` edges from the first vertex on; the other vertices stand alone. Chains
    // and lone vertices keep dot quick at the limits.
    const struct
    {
        const char* name;
        size_t vertices;
        size_t edges;
        const char* engine;
        const char* splines;
    } cases[] = {
        {"at the edge limit", GVGraph::DotEdgeLimit + 1, GVGraph::DotEdgeLimit, "dot", "splines=true"},
        {"an edge more", GVGraph::DotEdgeLimit + 2, GVGraph::DotEdgeLimit + 1, "sfdp", "splines=false"},
        {"at the vertex limit", GVGraph::DotVertexLimit, 0, "dot", "splines=true"},
        {"a vertex more", GVGraph::DotVertexLimit + 1, 0, "sfdp", "splines=false"},
    };
    test::TemporaryDirectory dir;
    for(const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const BaseGraph::Ptr graph = test::chainGraph(c.vertices, c.edges);

        ScopedCapture log;
        const std::string written = io::GraphIO::write(dir.file("g"), graph, representation::GRAPHVIZ);
        const std::vector<std::string> infos = log.texts(vardek::logging::Info);
        EXPECT_NE(std::find(infos.begin(), infos.end(), std::string("Apply layout: ") + c.engine), infos.end());
        EXPECT_NE(std::find(infos.begin(), infos.end(),
                            "GraphvizWriter: rendering GVGraph to file \"" + written + "\" by layout \"" +
                                c.engine + "\""),
                  infos.end());
        const std::string text = readFile(written);
        EXPECT_NE(text.find(c.splines), std::string::npos);
        EXPECT_EQ(text.find("packmode=array") != std::string::npos, std::string(c.engine) == "sfdp");
        // Every edge keeps its label, whatever the engine.
        size_t labels = 0;
        for(size_t at = text.find("label=\"e"); at != std::string::npos; at = text.find("label=\"e", at + 1))
            ++labels;
        EXPECT_EQ(labels, c.edges);
    }
    // A writer given an engine keeps it, whatever the size.
    BaseGraph::Ptr large = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    for(size_t i = 0; i <= GVGraph::DotVertexLimit; ++i)
        large->addVertex(std::make_shared<Vertex>("v" + std::to_string(i)));
    ScopedCapture log;
    GraphvizWriter().write(dir.file("large.dot"), large);
    const std::vector<std::string> infos = log.texts(vardek::logging::Info);
    EXPECT_NE(std::find(infos.begin(), infos.end(), std::string("Apply layout: dot")), infos.end());
}

TEST_F(GraphvizWriterTest, OtherEnginesAndOutputFormats)
{
    struct Case
    {
        std::string layout, format;
        std::function<bool(const std::string&)> check;
    };
    // The length matches the eight characters that the png check compares. The hex escape ends
    // before "P", which is not a hex digit.
    const std::string pngMagic("\x89PNG\r\n\x1a\n", 8);
    const std::vector<Case> cases = {
        {"neato", "png", [&](const std::string& content) { return content.compare(0, 8, pngMagic) == 0; }},
        {"neato", "svg", parsesAsSvg},
        {"circo", "svg", parsesAsSvg},
        {"dot", "plain", [](const std::string& content) { return content.compare(0, 6, "graph ") == 0; }},
    };
    for(const Case& c : cases)
    {
        // Layout and format both go into the name, as in "g-neato.png" and "g-neato.svg", so no
        // case can pass on a file left by another.
        const std::string file = dir.file("g-" + c.layout + "." + c.format);
        // A fresh capture for each case, so that a message of an earlier engine cannot satisfy the
        // checks of a later one.
        ScopedCapture log;
        GraphvizWriter(c.layout, c.format).write(file, graph);
        EXPECT_TRUE(c.check(readFile(file))) << c.layout << " " << c.format;
        EXPECT_TRUE(log.contains(vardek::logging::Info, "Apply layout: " + c.layout));
        EXPECT_TRUE(log.contains(vardek::logging::Info, "GraphvizWriter: rendering GVGraph to file \"" + file +
                                                            "\" by layout \"" + c.layout + "\""));
        EXPECT_TRUE(log.texts(vardek::logging::Error).empty()) << c.layout << " " << c.format;
    }
}

TEST_F(GraphvizWriterTest, TheStyleSeesEachVertexThenEachEdgeRightAfterItWasAdded)
{
    auto style = std::make_shared<RecordingStyle>();
    GraphvizWriter("dot", "canon", style).write(dir.file("g.canon"), graph);
    // Built from the graph's own iterators, so the test demands that the writer follows the
    // iteration order without fixing what that order is. With three vertices and five edges the
    // counts run from "1/0" to "3/0" and then from "3/1" to "3/5".
    std::vector<std::string> expected;
    size_t count = 0;
    for(const std::string& label : test::iteratedLabels(graph->getVertexIterator()))
        expected.push_back("v:" + label + " " + std::to_string(++count) + "/0");
    count = 0;
    for(const std::string& label : test::iteratedLabels(graph->getEdgeIterator()))
        expected.push_back("e:" + label + " 3/" + std::to_string(++count));
    EXPECT_EQ(expected, style->events);
    DotGraph dot(readFile(dir.file("g.canon")));
    EXPECT_EQ("blue", dot.nodeValue("a (v:0)", "color"));
    EXPECT_EQ(std::vector<std::string>(5, "blue"), dot.edgeValues("color"));
}

TEST_F(GraphvizWriterTest, GridStylePinsEachVertexAtItsGridPosition)
{
    std::vector<std::string> calls;
    // Only "a" gets a cell other than (0, 0). Both functions log their calls, so the order in
    // which the style asks can be checked after the loop.
    auto row = [&](const Vertex::Ptr& v) {
        calls.push_back("row " + v->getLabel());
        return v->getLabel() == "a" ? size_t(3) : size_t(0);
    };
    auto column = [&](const Vertex::Ptr& v) {
        calls.push_back("column " + v->getLabel());
        return v->getLabel() == "a" ? size_t(2) : size_t(0);
    };
    std::string first;
    // Runs the style with the sizes (0, 2) and (7, 9). The first file is kept in `first` and the
    // second must equal it byte for byte.
    for(size_t size : {0, 7})
    {
        const std::string file = dir.file("grid" + std::to_string(size) + ".canon");
        auto style = std::make_shared<GraphvizGridStyle>(size, size + 2, row, column);
        GraphvizWriter("dot", "canon", style).write(file, graph);
        DotGraph dot(readFile(file));
        // The position is the column followed by the row with a minus sign: row 3 and column 2
        // give "2,-3". The sign is there for row 0 too, hence "0,-0" for b.
        EXPECT_EQ("2,-3", dot.nodeValue("a (v:0)", "pos"));
        EXPECT_EQ("true", dot.nodeValue("a (v:0)", "pin"));
        EXPECT_EQ("0,-0", dot.nodeValue("b (v:1)", "pos"));
        EXPECT_EQ("true", dot.nodeValue("c (v:2)", "pin"));
        // The two sizes change nothing.
        if(first.empty())
            first = readFile(file);
        else
            EXPECT_EQ(first, readFile(file));
    }
    // `calls` collects both rounds, so these are the first two calls of the first one. They hold
    // because the graph hands out c, the vertex added last, first, and because the row is asked
    // for before the column.
    EXPECT_EQ("row c", calls[0]);
    EXPECT_EQ("column c", calls[1]);

    GraphvizGridStyle empty(1, 1, GraphvizGridStyle::IndexFunction(), column);
    GVGraph gv(graph, "g", 0.0);
    // Only "a" gets a node. With it in place, the first throw below comes from calling the empty
    // row function, while "b", which has no node, leads to the invalid_argument.
    gv.addNode(vertices[0]);
    EXPECT_THROW(empty.apply(vertices[0], &gv, graph), std::bad_function_call);
    GraphvizGridStyle grid(1, 1, row, column);
    EXPECT_THROW(grid.apply(vertices[1], &gv, graph), std::invalid_argument);
    // This edge was never added to the bridge, so setting an attribute on it would throw;
    // returning quietly shows that the style leaves edges alone.
    grid.apply(graph->getAllEdges().front(), &gv, graph); // edges: nothing
}

TEST_F(GraphvizWriterTest, TheReferenceFormWritesAGraphTheCallerOwns)
{
    // Lives on the stack, so the writer must neither delete it nor keep it. The checks after each
    // write confirm that its vertex is still there.
    tessal::lemon::DirectedGraph plain;
    auto v = std::make_shared<Vertex>("only");
    plain.addVertex(v);
    // Binding the temporary to a const reference keeps the writer alive until the end of the test.
    const io::Writer& writer = GraphvizWriter();
    writer.write(dir.file("plain.dot"), plain);
    EXPECT_EQ(1, DotGraph(readFile(dir.file("plain.dot"))).nodeCount());
    EXPECT_TRUE(plain.contains(v));
    EXPECT_EQ(dir.file("plain2.dot"), io::GraphIO::write(dir.file("plain2"), plain, representation::GRAPHVIZ));
    EXPECT_EQ(1u, plain.getAllVertices().size());
}

TEST_F(GraphvizWriterTest, Failures)
{
    ScopedCapture log;
    // A graph without vertices is not laid out, and graphviz refuses to render it.
    BaseGraph::Ptr empty = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    EXPECT_EQ("tessal::io::GVGraph: failed to make graphviz apply layout 'dot' for graph rendering to 'dot'",
              thrownText<std::runtime_error>([&] { GraphvizWriter().write(dir.file("empty.dot"), empty); }));
    // An unknown engine already fails in the layout step, so the message differs from that of the
    // unknown format below, where the layout succeeds and rendering fails.
    EXPECT_EQ("tessal::io::GVGraph::applyLayout: graphviz failed to apply layout 'no-such-engine'",
              thrownText<std::runtime_error>(
                  [&] { GraphvizWriter("no-such-engine").write(dir.file("g.dot"), graph); }));
    EXPECT_EQ("tessal::io::GVGraph: failed to make graphviz apply layout 'dot' for graph rendering to 'no-such-format'",
              thrownText<std::runtime_error>(
                  [&] { GraphvizWriter("dot", "no-such-format").write(dir.file("g.x"), graph); }));
    // Nothing creates the directory "missing", so the output file cannot be opened.
    EXPECT_THROW(io::GraphIO::write(dir.file("missing/g"), graph, representation::GRAPHVIZ), std::runtime_error);
}

TEST_F(GraphvizWriterTest, SeparateGraphsOnSeparateThreads)
{
    // graphviz is not thread-safe; every use of it goes through one lock. The graphs are made
    // here, each thread writes and lays out its own.
    constexpr int kThreads = 4;
    std::vector<BaseGraph::Ptr> graphs;
    for(int t = 0; t < kThreads; ++t)
    {
        graphs.push_back(BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH));
        Vertex::PtrList ring;
        for(int i = 0; i < 20; ++i)
        {
            ring.push_back(std::make_shared<Vertex>("t" + std::to_string(t) + "v" + std::to_string(i)));
            graphs.back()->addVertex(ring.back());
        }
        for(int i = 0; i < 20; ++i)
            graphs.back()->addEdge(std::make_shared<Edge>(ring[i], ring[(i + 1) % 20], ""));
    }
    std::vector<std::string> failures(kThreads);
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for(int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            try
            {
                for(int round = 0; round < 5; ++round)
                {
                    const std::string path = dir.file("t" + std::to_string(t) + ".svg");
                    GraphvizWriter(t % 2 ? "neato" : "dot", "svg").write(path, graphs[t]);
                    if(!parsesAsSvg(readFile(path)))
                        failures[t] = "no SVG in " + path;
                    GVGraph bridge(graphs[t], "layout", 0.0);
                    bridge.initializeFromBaseGraph();
                    bridge.applyLayout("fdp");
                    if(bridge.nodes().size() != 20u)
                        failures[t] = "a layout lost nodes";
                }
            }
            catch(const std::exception& e)
            {
                failures[t] = e.what();
            }
        });
    for(std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(std::vector<std::string>(kThreads), failures);
}
