// The graphviz bridge: what it builds is checked by rendering it and reading the file back with
// graphviz's own parser; layouts by every engine, positions, failures and graphviz's messages.
#include "io/GraphvizTestSupport.hpp"
#include "support/TestFiles.hpp"
#include "support/TestSupport.hpp"

#include <tessal/io/GVGraph.hpp>

#include <vardek/logging/Logger.hpp>

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <memory>
#include <set>
#include <type_traits>

using namespace tessal;
using tessal::io::GVGraph;
using tessal::test::DotGraph;
using tessal::test::GraphvizTestVertex;
using tessal::test::thrownText;
using vardek::logging::ScopedCapture;

namespace {

// Runs as a static initialiser, so the vertex type is registered before any test asks for its
// printed name. The lambda lets a namespace constant carry out a statement.
const bool gRegistered = [] {
    VertexTypeManager::getInstance()->registerType<GraphvizTestVertex, Vertex>(true);
    return true;
}();

// A static initialiser of another file may read the engine names.
const std::set<std::string> gLayoutsAtStart = GVGraph::msSupportedLayouts;

// `decltype` of the member includes the `&`, so this also pins that the member is a reference to a
// set and not a set held by value.
static_assert(std::is_same<decltype(GVGraph::msSupportedLayouts), const std::set<std::string>&>::value,
              "the engine names are a std::set");

const std::string kEdgeEndsMissing = "tessal::io::GVGraph::addEdge: failed to add edge, nodes or targets missing";

// Vertices and edges get separate ids, counted from 0 in the order of adding. The names expected
// below, such as "a (v:0)" and "ab (e:0)", therefore depend on the order in which a test creates
// its elements.
class GVGraphTest : public ::testing::Test
{
protected:
    // Adds the vertex to the mirrored graph only. A bridge learns of it through `addNode` or
    // `initializeFromBaseGraph`, which lets tests work with vertices that have no node yet.
    Vertex::Ptr vertex(const std::string& label)
    {
        auto v = std::make_shared<Vertex>(label);
        graph->addVertex(v);
        return v;
    }
    Edge::Ptr edge(const Vertex::Ptr& source, const Vertex::Ptr& target, const std::string& label)
    {
        auto e = std::make_shared<Edge>(source, target, label);
        graph->addEdge(e);
        return e;
    }
    // Ids belong to a pair of element and graph, so the call throws for an element that this graph
    // does not hold.
    unsigned int id(const GraphElement::Ptr& element) const { return element->getId(graph->getId()); }

    /// The bridge rendered in `format` (laid out with "dot" when it is not) and read back.
    std::unique_ptr<DotGraph> readBack(GVGraph& gv, const std::string& format = "canon")
    {
        // The format also serves as the file's suffix, so reading back in two formats within one
        // test uses two files. The last argument keeps an existing layout, so the file shows the
        // layout the bridge already has.
        const std::string path = dir.file("readback." + format);
        gv.renderToFile(path, "dot", format, false);
        auto result = std::make_unique<DotGraph>(test::readFile(path));
        // An EXPECT, since gtest's ASSERT macros can only be used in functions that return void.
        // The file's text is printed when it does not parse.
        EXPECT_TRUE(result->parsed()) << test::readFile(path);
        return result;
    }

    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    test::TemporaryDirectory dir;
};

// Keeps the order in which the bridge lists its edges, without sorting, so the comparisons check
// that order as well.
std::vector<unsigned int> edgeIds(const GVGraph& gv, unsigned int graphId)
{
    std::vector<unsigned int> ids;
    for(const io::GVEdge& e : gv.edges())
        ids.push_back(e.edge->getId(graphId));
    return ids;
}

} // namespace

TEST(GVGraphLayouts, SupportedLayoutsAreTheElevenEngines)
{
    const std::set<std::string>* layouts = &GVGraph::msSupportedLayouts;
    EXPECT_EQ((std::set<std::string>{"circo", "dot", "fdp", "neato", "nop", "nop1", "nop2", "osage", "patchwork",
                                     "sfdp", "twopi"}),
              *layouts);
    // The function and the static member must give the same object, not equal copies.
    EXPECT_EQ(&GVGraph::supportedLayouts(), layouts);
    // The copy was taken while this file's statics were initialised. It would be empty or broken
    // if the set were built later than its first use.
    EXPECT_EQ(*layouts, gLayoutsAtStart);
    // The engines from "n" on, as a set orders them.
    EXPECT_EQ((std::vector<std::string>{"neato", "nop", "nop1", "nop2", "osage", "patchwork", "sfdp", "twopi"}),
              std::vector<std::string>(GVGraph::msSupportedLayouts.lower_bound("n"), GVGraph::msSupportedLayouts.end()));
    EXPECT_EQ(72.0, GVGraph::DotDefaultDPI);
}

TEST(GVGraphPositions, PointsBecomePixelsMeasuredFromTheTop)
{
    struct Case
    {
        double x, y, top;
        int pixelX, pixelY;
    };
    // At 96 dpi a point is 96 / 72 = 4/3 pixels. In the last row x is 27 * 4/3 = 36, and y is the
    // distance to the top, 36 - 18 = 18 points, which makes 24 pixels.
    const std::vector<Case> cases = {
        {10.5, 25.0, 100.0, 14, 100}, // the distance to the top is taken before scaling: 75 points, 100 pixels
        {10.0, 100.0, 100.0, 13, 0},  // 13.33 truncated; a node on the top edge
        {0.0, 0.0, 0.0, 0, 0},
        {27.0, 18.0, 36.0, 36, 24},
    };
    for(const Case& c : cases)
    {
        EXPECT_EQ(std::make_pair(c.pixelX, c.pixelY), GVGraph::toPixelPosition(c.x, c.y, c.top, 96.0))
            << c.x << "," << c.y << " top " << c.top;
    }
    // At 72 dpi the scale is 1, which leaves the truncation of 10.5 to 10 and the flip of y, 100 -
    // 25 = 75.
    EXPECT_EQ(std::make_pair(10, 75), GVGraph::toPixelPosition(10.5, 25.0, 100.0, 72.0));
}

TEST_F(GVGraphTest, ConstructionSetsTheDefaultAttributes)
{
    GVGraph gv(graph, "graph_7", 0.0);
    EXPECT_EQ(96.0, gv.getDpi());
    EXPECT_DOUBLE_EQ(96.0 / 72.0, gv.getScale());
    EXPECT_FALSE(gv.isLaidOut());
    EXPECT_EQ("96,0", gv.getGraphAttribute("dpi", "none"));
    EXPECT_EQ("0.2", gv.getGraphAttribute("pad", "none"));
    EXPECT_EQ("false", gv.getGraphAttribute("overlap", "none"));
    EXPECT_EQ("true", gv.getGraphAttribute("splines", "none"));
    EXPECT_EQ("false", gv.getGraphAttribute("concentrate", "none"));
    EXPECT_EQ("fallback", gv.getGraphAttribute("never-set", "fallback"));
    gv.setGraphAttribute("label", "");
    // An attribute that is set but empty gives the fallback, just like one that was never set.
    EXPECT_EQ("fallback", gv.getGraphAttribute("label", "fallback"));

    // A bridge without nodes cannot be rendered, so the read back needs at least one.
    gv.addNode(vertex("a"));
    auto dot = readBack(gv);
    EXPECT_EQ("graph_7", dot->name());
    EXPECT_TRUE(dot->directed());
    // A strict graph would merge parallel edges into one, and the mirrored graph may hold several
    // between the same two vertices.
    EXPECT_FALSE(agisstrict(dot->graph()));
    EXPECT_EQ("0.2", dot->graphValue("pad"));
    EXPECT_EQ("96,0", dot->graphValue("dpi"));
    for(const auto& attribute : std::vector<std::pair<std::string, std::string>>{
            {"fixedsize", "false"}, {"shape", "box"}, {"pin", "false"}, {"pos", "0,0"}, {"width", "0"}})
        EXPECT_EQ(attribute.second, dot->defaultValue(AGNODE, attribute.first)) << attribute.first;
    EXPECT_EQ("o", dot->defaultValue(AGEDGE, "label"));
}

TEST_F(GVGraphTest, NodeWidthIsWrittenInInchesWithADecimalComma)
{
    // The constructor takes the width in pixels, and at 96 dpi an inch has 96 of them: 48 / 96 =
    // 0.5 is written "0,5" and 144 / 96 = 1.5 is written "1,5".
    const std::vector<std::pair<double, std::string>> cases = {{0.0, "0"}, {48.0, "0,5"}, {144.0, "1,5"}};
    Vertex::Ptr a = vertex("a");
    for(const auto& c : cases)
    {
        // The width is a default given at construction, so each case needs its own bridge. One
        // vertex can be mirrored by several bridges, one after the other.
        GVGraph gv(graph, "g", c.first);
        gv.addNode(a);
        EXPECT_EQ(c.second, readBack(gv)->defaultValue(AGNODE, "width")) << c.first;
    }
}

TEST_F(GVGraphTest, UniqueNames)
{
    Vertex::Ptr plain = vertex("");
    auto typed = std::make_shared<GraphvizTestVertex>("t");
    graph->addVertex(typed);
    Edge::Ptr e0 = edge(plain, typed, "e0");
    edge(plain, typed, "e1");
    edge(plain, typed, "e2");
    Edge::Ptr a = edge(typed, plain, "a");
    Edge::Ptr unlabelled = edge(typed, typed, "");
    GVGraph gv(graph, "g", 0.0);

    // A name is the label followed by the kind and id in brackets. Without a label the class name
    // takes its place, so even unlabelled elements get distinct names.
    EXPECT_EQ("tessal::Vertex (v:0)", gv.getUniqueName(plain));
    EXPECT_EQ("a (e:3)", gv.getUniqueName(a));
    EXPECT_EQ("tessal::Edge (e:4)", gv.getUniqueName(unlabelled));
    {
        ScopedCapture log;
        // For a type with a print function the printed lines follow the id, so the name spans
        // several lines.
        EXPECT_EQ("t (v:1)\ncolour <red>\nweight 3", gv.getUniqueName(typed));
        EXPECT_TRUE(log.texts(vardek::logging::Warning).empty());
    }
    {
        // A print function that fails: its line carries the vertex's text form.
        typed->weight = -1;
        ScopedCapture log;
        EXPECT_EQ("t (v:1)\ncolour <red>\nweight t", gv.getUniqueName(typed));
        EXPECT_EQ(std::vector<std::string>{"No print function registered for vertex type "
                                           "'tessal::test::GraphvizTestVertex' falling back to Vertex::toString()"},
                  log.texts(vardek::logging::Warning));
    }
    // The outside edge runs between two vertices of the graph; it is the edge itself that has no
    // id there.
    auto outside = std::make_shared<Vertex>("outside");
    auto outsideEdge = std::make_shared<Edge>(plain, typed, "outside");
    EXPECT_EQ("GraphElement: this graph element 'outside' is not part of the given graph (id:" +
                  std::to_string(graph->getId()) + ")",
              thrownText<std::runtime_error>([&] { gv.getUniqueName(outside); }));
    EXPECT_THROW(gv.getUniqueName(outsideEdge), std::runtime_error);

    // The names are the graphviz names of nodes and edges, and each edge's label.
    ScopedCapture fallbackWarnings;
    // The weight is still -1, so building the nodes asks for the failing name again and warns once
    // more, which the capture above takes in.
    gv.initializeFromBaseGraph();
    auto dot = readBack(gv);
    std::vector<std::string> names = dot->nodeNames();
    // Sorted because the test is about which names there are, not about the order in which
    // graphviz returns them.
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"t (v:1)\ncolour <red>\nweight t", "tessal::Vertex (v:0)"}), names);
    std::vector<std::string> labels = dot->edgeValues("label");
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ((std::vector<std::string>{"a (e:3)", "e0 (e:0)", "e1 (e:1)", "e2 (e:2)", "tessal::Edge (e:4)"}), labels);
    std::vector<std::string> keys = dot->edgeNames();
    std::sort(keys.begin(), keys.end());
    // The key tells parallel edges apart: graphviz treats an equal key between the same two nodes
    // as the same edge. As the id is part of the name, e0, e1 and e2 stay three edges.
    EXPECT_EQ(labels, keys);
    EXPECT_EQ(0u, gv.getId(dot->node("tessal::Vertex (v:0)")));
}

TEST_F(GVGraphTest, TheFirstNodeAddedIsTheRoot)
{
    Vertex::Ptr a = vertex("a"), b = vertex("b"), c = vertex("c");
    {
        GVGraph gv(graph, "g", 0.0);
        EXPECT_EQ("none", gv.getGraphAttribute("root", "none"));
        gv.setRootNode(a); // no node yet: nothing happens
        EXPECT_EQ("none", gv.getGraphAttribute("root", "none"));
        // `addNode` returns the vertex's id in the mirrored graph, not a number of the bridge's
        // own: b gets 1 although it is the first node here.
        EXPECT_EQ(id(b), gv.addNode(b));
        gv.addNode(a);
        // Adding a second node leaves the root alone; it moves only through the explicit call
        // below.
        EXPECT_EQ(gv.getUniqueName(b), gv.getGraphAttribute("root", "none"));
        gv.setRootNode(a);
        EXPECT_EQ(gv.getUniqueName(a), gv.getGraphAttribute("root", "none"));
        EXPECT_EQ("a (v:0)", readBack(gv)->graphValue("root"));
    }
    {
        // initializeFromBaseGraph makes the first vertex of getAllVertices the root again.
        GVGraph gv(graph, "g", 0.0);
        gv.initializeFromBaseGraph();
        EXPECT_EQ(gv.getUniqueName(graph->getAllVertices().front()), gv.getGraphAttribute("root", "none"));
        EXPECT_EQ(gv.getUniqueName(c), gv.getGraphAttribute("root", "none")); // LEMON lists newest first
        EXPECT_EQ(3u, gv.nodes().size());
    }
    auto outside = std::make_shared<Vertex>("outside");
    GVGraph gv(graph, "g", 0.0);
    // The bridge has no node here either, yet a vertex outside the graph is refused, while the
    // same call with a known vertex was silently ignored above.
    EXPECT_THROW(gv.setRootNode(outside), std::runtime_error);
}

TEST_F(GVGraphTest, ElementsOutsideTheMirroredGraph)
{
    Vertex::Ptr a = vertex("a"), b = vertex("b");
    Edge::Ptr ab = edge(a, b, "ab");
    auto outside = std::make_shared<Vertex>("outside");
    GVGraph gv(graph, "g", 0.0);

    // `addNode` and `addEdge` refuse an element outside the graph with their own invalid_argument.
    // `setAttribute` and the two removing calls let the element's runtime_error through, as the
    // checks further down show.
    EXPECT_EQ("tessal::io::GVGraph::addNode: vertex 'outside' is not part of the underlying graph",
              thrownText<std::invalid_argument>([&] { gv.addNode(outside); }));

    // An edge before its end vertices: nothing changes.
    gv.addNode(a);
    // Both ends need a node before the edge is added. Here a has one and b has not, which is
    // enough to refuse it.
    EXPECT_EQ(kEdgeEndsMissing, thrownText<std::runtime_error>([&] { gv.addEdge(ab); }));
    EXPECT_TRUE(gv.edges().empty());
    gv.addNode(b);

    // An edge that the mirrored graph does not hold, between nodes that it does: no graphviz edge
    // is left behind, so removing its end nodes still works.
    auto stray = std::make_shared<Edge>(a, b, "stray");
    EXPECT_EQ("tessal::io::GVGraph::addEdge: edge 'stray' is not part of the underlying graph",
              thrownText<std::invalid_argument>([&] { gv.addEdge(stray); }));
    // Looks at the graphviz side, where a leftover edge would show even if the bridge's own list
    // did not hold it.
    EXPECT_EQ(0, readBack(gv)->edgeCount());
    // An end vertex outside the mirrored graph: the element's own error.
    auto fromOutside = std::make_shared<Edge>(outside, b, "x");
    // Takes the expected text from `getId` itself, so the check holds whatever the element's
    // wording is.
    EXPECT_EQ(thrownText<std::runtime_error>([&] { outside->getId(graph->getId()); }),
              thrownText<std::runtime_error>([&] { gv.addEdge(fromOutside); }));

    // This vertex is in the mirrored graph but was not added to the bridge, a different failure
    // from a vertex that is outside the graph.
    Vertex::Ptr withoutNode = vertex("without node");
    EXPECT_EQ("tessal::io::GVGraph::setNodeAttribute: vertex 'without node' is not part of the graphviz graph",
              thrownText<std::invalid_argument>([&] { gv.setAttribute(withoutNode, "color", "red"); }));
    EXPECT_EQ("tessal::io::GVGraph::setEdgeAttribute: edge 'ab' is not part of the graphviz graph",
              thrownText<std::invalid_argument>([&] { gv.setAttribute(ab, "color", "red"); }));
    EXPECT_THROW(gv.setAttribute(outside, "color", "red"), std::runtime_error);
    EXPECT_THROW(gv.removeNode(outside), std::runtime_error);
    EXPECT_THROW(gv.removeEdge(stray), std::runtime_error);

    gv.removeNode(a);
    gv.removeNode(b);
    EXPECT_TRUE(gv.nodes().empty());
}

TEST_F(GVGraphTest, ReAddingAVertexReplacesItsNodeAndDropsItsEdges)
{
    Vertex::Ptr a = vertex("a"), b = vertex("b");
    Edge::Ptr ab = edge(a, b, "ab");
    GVGraph gv(graph, "g", 0.0);
    gv.initializeFromBaseGraph();
    ASSERT_EQ(1u, gv.edges().size());

    // The graphviz name is built from the label when the node is added; adding the vertex again is
    // what brings the new label into the bridge.
    a->setLabel("renamed");
    // The id stays the same because it belongs to the vertex in the mirrored graph, not to the
    // replaced node.
    EXPECT_EQ(id(a), gv.addNode(a));
    EXPECT_EQ(2u, gv.nodes().size());
    // The edge hung on the old node and went with it. The mirrored graph still holds ab, so a
    // caller who re-adds a vertex must add its edges again too.
    EXPECT_TRUE(gv.edges().empty());
    auto dot = readBack(gv);
    std::vector<std::string> names = dot->nodeNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"b (v:1)", "renamed (v:0)"}), names);
    EXPECT_EQ(0, dot->edgeCount());
}

TEST_F(GVGraphTest, RemovingANodeRemovesItsInOutAndLoopEdges)
{
    Vertex::Ptr a = vertex("a"), b = vertex("b"), c = vertex("c");
    // The four edges cover each way to touch a: out of it (ab), into it (ca), both at once (aa)
    // and not at all (bc). graphviz lists a loop among both the outgoing and the incoming edges of
    // its node, so aa is the one that could be removed twice.
    Edge::Ptr ab = edge(a, b, "ab"), ca = edge(c, a, "ca"), aa = edge(a, a, "aa"), bc = edge(b, c, "bc");
    GVGraph gv(graph, "g", 0.0);
    gv.initializeFromBaseGraph();
    EXPECT_EQ((std::vector<unsigned int>{0, 1, 2, 3}), edgeIds(gv, graph->getId()));

    gv.removeNode(id(a));
    EXPECT_EQ((std::vector<unsigned int>{id(bc)}), edgeIds(gv, graph->getId()));
    auto dot = readBack(gv);
    EXPECT_EQ(2, dot->nodeCount());
    EXPECT_EQ((std::vector<std::string>{"bc (e:3)"}), dot->edgeValues("label"));

    gv.removeNode(999u); // no node: nothing happens
    EXPECT_EQ(2u, gv.nodes().size());
    // Unlike `removeNode`, which ignores an unknown id, `removeEdge` throws for one.
    EXPECT_EQ("tessal::io::GVGraph::removeEdge could not remove edge -- id not found",
              thrownText<std::invalid_argument>([&] { gv.removeEdge(999u); }));
    gv.removeEdge(bc);
    EXPECT_TRUE(gv.edges().empty());
}

TEST_F(GVGraphTest, GetIdFindsGraphvizObjectsByName)
{
    Vertex::Ptr a = vertex("a"), b = vertex("b");
    Edge::Ptr ab = edge(a, b, "ab"), ba = edge(b, a, "ba");
    GVGraph gv(graph, "g", 0.0);
    gv.initializeFromBaseGraph();
    auto dot = readBack(gv);
    // The node belongs to the graph that was read back, not to the bridge's own, so it can be
    // matched only by its name.
    EXPECT_EQ(id(a), gv.getId(dot->node("a (v:0)")));
    EXPECT_EQ(id(b), gv.getId(dot->node("b (v:1)")));
    Agnode_t* nodeB = dot->node("b (v:1)");
    // Node b has one outgoing edge, ba, and one incoming edge, ab, so the first of each kind is
    // the edge wanted.
    EXPECT_EQ(id(ba), gv.getId(agfstout(dot->graph(), nodeB)));
    EXPECT_EQ(id(ab), gv.getId(agfstin(dot->graph(), nodeB)));

    // The last argument makes graphviz create the node. It exists in the read-back graph alone, so
    // the bridge has no id for its name.
    Agnode_t* stranger = agnode(dot->graph(), const_cast<char*>("stranger"), 1);
    EXPECT_EQ("tessal::io::GVGraph::getId could not retrieve id for nodestranger'",
              thrownText<std::invalid_argument>([&] { gv.getId(stranger); }));
    Agedge_t* strangerEdge = agedge(dot->graph(), stranger, nodeB, const_cast<char*>("stranger edge"), 1);
    EXPECT_EQ("tessal::io::GVGraph::getId could not retrieve id for edge 'stranger edge'",
              thrownText<std::invalid_argument>([&] { gv.getId(strangerEdge); }));
}

TEST_F(GVGraphTest, AttributesOfElementsAndFonts)
{
    Vertex::Ptr a = vertex("a"), b = vertex("b");
    Edge::Ptr ab = edge(a, b, "ab");
    GVGraph gv(graph, "g", 0.0);
    gv.initializeFromBaseGraph();
    // False is what a successful call returns here: the values read back below show that both
    // attributes were set.
    EXPECT_FALSE(gv.setAttribute(a, "color", "red"));
    EXPECT_FALSE(gv.setAttribute(ab, "style", "dashed"));
    // Sets the font for the graph and as the default of nodes and edges, so that all three kinds
    // of text agree.
    gv.setFont("Helvetica", 12);
    gv.setNodeAttribute("shape", "ellipse");
    gv.setEdgeAttribute("arrowhead", "none");

    auto dot = readBack(gv);
    EXPECT_EQ("red", dot->nodeValue("a (v:0)", "color"));
    // graphviz declares an attribute for all nodes of a graph at once. Setting it on a therefore
    // gives b the attribute too, with the empty default.
    EXPECT_EQ("", dot->nodeValue("b (v:1)", "color"));
    EXPECT_EQ((std::vector<std::string>{"dashed"}), dot->edgeValues("style"));
    EXPECT_EQ("Helvetica", dot->graphValue("fontname"));
    EXPECT_EQ("12", dot->graphValue("fontsize"));
    for(int kind : {AGNODE, AGEDGE})
    {
        EXPECT_EQ("Helvetica", dot->defaultValue(kind, "fontname"));
        EXPECT_EQ("12", dot->defaultValue(kind, "fontsize"));
    }
    EXPECT_EQ("ellipse", dot->defaultValue(AGNODE, "shape"));
    EXPECT_EQ("none", dot->defaultValue(AGEDGE, "arrowhead"));
}

TEST_F(GVGraphTest, NoLayoutWithoutNodes)
{
    GVGraph gv(graph, "g", 0.0);
    ScopedCapture log;
    // Without nodes the call returns before it logs anything or reaches graphviz, and the bridge
    // stays not laid out.
    gv.applyLayout("dot");
    EXPECT_TRUE(log.records().empty());
    EXPECT_FALSE(gv.isLaidOut());
    EXPECT_TRUE(gv.nodes().empty());
    EXPECT_TRUE(gv.edges().empty());
    io::GVBox box = gv.boundingRect();
    EXPECT_EQ(0.0, box.UR.x);
    EXPECT_EQ(0.0, box.UR.y);
    // Rendering an unlaid graph is graphviz's failure, reported as ours.
    EXPECT_EQ("tessal::io::GVGraph: failed to make graphviz apply layout 'dot' for graph rendering to 'dot'",
              thrownText<std::runtime_error>([&] { gv.renderToFile(dir.file("empty.dot"), "dot", "dot", false); }));
}

TEST_F(GVGraphTest, NodesHaveNoPositionsWhileNotLaidOut)
{
    Vertex::Ptr a = vertex("a"), b = vertex("b"), c = vertex("c");
    Edge::Ptr ab = edge(a, b, "ab");
    GVGraph gv(graph, "g", 0.0);
    gv.addNode(a);
    std::vector<io::GVNode> nodes = gv.nodes();
    ASSERT_EQ(1u, nodes.size());
    EXPECT_EQ(a, nodes[0].vertex);
    EXPECT_EQ("a (v:0)", nodes[0].name);
    // Before a layout the node is listed with its vertex and name, while position and size are
    // zero.
    EXPECT_EQ(0, nodes[0].x);
    EXPECT_EQ(0.0, nodes[0].width);
    EXPECT_EQ(0.0, gv.boundingRect().UR.x);

    // Every change of the graphviz graph drops the layout, which refers to what was laid out;
    // each later layout, and the destruction, then frees only what is still applied.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"add node", [&] { gv.addNode(b); }},
        {"re-add node", [&] { gv.addNode(b); }},
        {"add edge", [&] { gv.addEdge(ab); }},
        {"remove edge", [&] { gv.removeEdge(ab); }},
        {"add node with edge", [&] { gv.addNode(c), gv.addEdge(ab); }},
        {"remove node", [&] { gv.removeNode(a); }},
    };
    // The changes build on one another and must keep their order: adding the edge needs the node
    // b, and the removed edge comes back together with c. Removing a at the end drops ab again and
    // leaves b and c.
    for(const auto& change : changes)
    {
        // Each round lays out first, so that there is a layout for the change to drop.
        gv.applyLayout("dot");
        ASSERT_TRUE(gv.isLaidOut());
        EXPECT_GT(gv.nodes().front().width, 0.0) << change.first;
        EXPECT_GT(gv.boundingRect().UR.x, 0.0) << change.first;
        change.second();
        EXPECT_FALSE(gv.isLaidOut()) << change.first;
        for(const io::GVNode& node : gv.nodes())
            EXPECT_EQ(0.0, node.width) << change.first << " " << node.name;
        EXPECT_EQ(0.0, gv.boundingRect().UR.x) << change.first;
    }
    gv.applyLayout("dot");
    // The nodes left are b and c. As a has none, adding ab again is the failing change tried next.
    EXPECT_EQ(2u, gv.nodes().size());
    // A failed change leaves the layout as it is.
    EXPECT_THROW(gv.addEdge(ab), std::runtime_error);
    EXPECT_THROW(gv.removeEdge(999u), std::invalid_argument);
    gv.removeNode(999u);
    EXPECT_TRUE(gv.isLaidOut());
}

TEST_F(GVGraphTest, NodePositionsAreGraphvizPositionsInPixels)
{
    Vertex::Ptr a = vertex("a"), b = vertex("b"), c = vertex("c");
    edge(a, b, "ab");
    edge(a, c, "ac");
    edge(c, b, "cb");
    GVGraph gv(graph, "g", 0.0);
    gv.initializeFromBaseGraph();
    gv.applyLayout("dot");
    ASSERT_TRUE(gv.isLaidOut());

    // graphviz's own dot output of the same layout: "bb" and each node's "pos" in points,
    // "width" and "height" in inches.
    auto dot = readBack(gv, "dot");
    // "bb" holds the lower left and the upper right corner in points. The render kept the bridge's
    // layout, so the file and the bridge describe the same coordinates.
    double llx, lly, urx, ury;
    ASSERT_EQ(4, std::sscanf(dot->graphValue("bb").c_str(), "%lf,%lf,%lf,%lf", &llx, &lly, &urx, &ury));
    io::GVBox box = gv.boundingRect();
    const double scale = 96.0 / 72.0;
    EXPECT_NEAR(llx * scale, box.LL.x, 0.01);
    EXPECT_NEAR(lly * scale, box.LL.y, 0.01);
    EXPECT_NEAR(urx * scale, box.UR.x, 0.01);
    EXPECT_NEAR(ury * scale, box.UR.y, 0.01);

    std::vector<io::GVNode> nodes = gv.nodes();
    ASSERT_EQ(3u, nodes.size());
    for(const io::GVNode& node : nodes)
    {
        double x, y;
        ASSERT_EQ(2, std::sscanf(dot->nodeValue(node.name, "pos").c_str(), "%lf,%lf", &x, &y)) << node.name;
        // graphviz measures y upwards, the bridge downwards from the top, so the upper edge `ury`
        // of the box goes into the conversion.
        std::pair<int, int> expected = GVGraph::toPixelPosition(x, y, ury, 96.0);
        // One pixel of tolerance, because the file holds rounded numbers. A value just below a
        // whole pixel in the layout may be written as just above it, and truncation then gives the
        // next pixel.
        EXPECT_NEAR(expected.first, node.x, 1) << node.name;
        EXPECT_NEAR(expected.second, node.y, 1) << node.name;
        EXPECT_NEAR(std::stod(dot->nodeValue(node.name, "width")) * 96.0, node.width, 0.1) << node.name;
        EXPECT_NEAR(std::stod(dot->nodeValue(node.name, "height")) * 96.0, node.height, 0.1) << node.name;
    }
    // dot puts a above the two others: it is nearer the top.
    EXPECT_LT(nodes[0].y, nodes[1].y);
}

// Takes the graph, the directory and the helpers from `GVGraphTest` and adds the engine's name as
// the parameter.
class GVGraphEngine : public GVGraphTest, public ::testing::WithParamInterface<std::string>
{};

TEST_P(GVGraphEngine, LaysOutASmallGraphInsideItsBoundingBox)
{
    Vertex::Ptr a = vertex("a"), b = vertex("b"), c = vertex("c"), d = vertex("d");
    // A cycle of three, a node hanging from it and a loop on that node, so each engine meets more
    // than a plain tree.
    edge(a, b, "ab");
    edge(b, c, "bc");
    edge(c, a, "ca");
    edge(c, d, "cd");
    edge(d, d, "dd");
    GVGraph gv(graph, "g", 0.0);
    gv.initializeFromBaseGraph();
    ScopedCapture log;
    // Starts before the layout, since anything an engine prints on standard error must show up as
    // a failure.
    testing::internal::CaptureStderr();
    gv.applyLayout(GetParam());
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_TRUE(log.contains(vardek::logging::Info, "Apply layout: " + GetParam()));
    EXPECT_TRUE(log.texts(vardek::logging::Error).empty());
    ASSERT_TRUE(gv.isLaidOut());

    io::GVBox box = gv.boundingRect();
    const double width = box.UR.x - box.LL.x, height = box.UR.y - box.LL.y;
    EXPECT_GT(width, 0.0);
    EXPECT_GT(height, 0.0);
    std::vector<io::GVNode> nodes = gv.nodes();
    ASSERT_EQ(4u, nodes.size());
    for(const io::GVNode& node : nodes)
    {
        // x is held against the box itself, but y counts down from the top edge, so it must lie
        // between 0 and the height. The extra pixel allows for truncation.
        EXPECT_LE(box.LL.x - 1, node.x) << node.name;
        EXPECT_GE(box.UR.x + 1, node.x) << node.name;
        EXPECT_LE(-1, node.y) << node.name;
        EXPECT_GE(height + 1, node.y) << node.name;
        EXPECT_GT(node.width, 0.0) << node.name;
        EXPECT_GT(node.height, 0.0) << node.name;
    }
    // The layout renders, and graphviz reads its output back.
    EXPECT_EQ(4, readBack(gv, "dot")->nodeCount());
}

// The parameters come from the set itself, so an engine added there is tested without a change
// here. The engine's name becomes the end of the test's name, which works as long as it has only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllEngines, GVGraphEngine,
                         ::testing::ValuesIn(std::vector<std::string>(GVGraph::msSupportedLayouts.begin(),
                                                                      GVGraph::msSupportedLayouts.end())),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST_F(GVGraphTest, AFailedLayoutThrowsNamingTheEngineAndLeavesTheGraphNotLaidOut)
{
    Vertex::Ptr a = vertex("a");
    GVGraph gv(graph, "g", 0.0);
    gv.addNode(a);
    // A good layout comes first, so that the checks after the failure show that the old layout is
    // gone and not merely that none was made.
    gv.applyLayout("dot");
    ASSERT_TRUE(gv.isLaidOut());

    ScopedCapture log;
    testing::internal::CaptureStderr();
    const std::string message = "tessal::io::GVGraph::applyLayout: graphviz failed to apply layout 'no-such-engine'";
    EXPECT_EQ(message, thrownText<std::runtime_error>([&] { gv.applyLayout("no-such-engine"); }));
    // graphviz's complaint reaches our logger, not standard error.
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    std::vector<std::string> errors = log.texts(vardek::logging::Error);
    // Two errors in this order: graphviz's own complaint, passed on by the logger, then the text
    // of the exception.
    ASSERT_EQ(2u, errors.size());
    // The engines listed after "Use one of:" depend on the installation, so the text is cut behind
    // that colon. The search starts at 60 to skip the three earlier colons, the last of which is
    // at 28.
    EXPECT_EQ("graphviz: Error: Layout type: \"no-such-engine\" not recognized. Use one of:",
              errors[0].substr(0, errors[0].find(':', 60) + 1));
    EXPECT_EQ(message, errors[1]);
    EXPECT_FALSE(gv.isLaidOut());
    EXPECT_EQ(0, gv.nodes()[0].width);

    // Not laid out: a render lays out again, with the engine it is given.
    log.clear();
    gv.renderToFile(dir.file("g.dot"), "neato", "dot", false);
    EXPECT_TRUE(log.contains(vardek::logging::Info, "Apply layout: neato"));
    EXPECT_TRUE(gv.isLaidOut());
}

TEST_F(GVGraphTest, RenderUsesTheExistingLayoutUnlessForced)
{
    Vertex::Ptr a = vertex("a"), b = vertex("b");
    edge(a, b, "ab");
    GVGraph gv(graph, "g", 0.0);
    gv.initializeFromBaseGraph();
    gv.applyLayout("dot");
    {
        ScopedCapture log;
        // Asks for "circo" while a "dot" layout exists. Without the force flag the engine's name
        // has no effect, and no layout is logged.
        gv.renderToFile(dir.file("kept.dot"), "circo", "dot", false);
        for(const vardek::logging::Record& record : log.records())
            EXPECT_EQ(std::string::npos, record.text.find("Apply layout")) << record.text;
    }
    {
        ScopedCapture log;
        gv.renderToFile(dir.file("forced.dot"), "circo", "dot", true);
        EXPECT_TRUE(log.contains(vardek::logging::Info, "Apply layout: circo"));
    }
    // Laid out again: a second layout frees the first.
    gv.applyLayout("neato");
    EXPECT_TRUE(gv.isLaidOut());
    EXPECT_EQ(2, DotGraph(test::readFile(dir.file("kept.dot"))).nodeCount());
    // The files differ because the forced render placed the nodes with another engine.
    EXPECT_NE(test::readFile(dir.file("kept.dot")), test::readFile(dir.file("forced.dot")));
}

TEST_F(GVGraphTest, ClearResetsTheLayoutAndTheGraphCanBeFilledAgain)
{
    Vertex::Ptr a = vertex("a"), b = vertex("b");
    edge(a, b, "ab");
    edge(b, a, "ba");
    GVGraph gv(graph, "g", 0.0);
    gv.initializeFromBaseGraph();
    gv.applyLayout("dot");
    // Empties the bridge only. The mirrored graph keeps its vertices and edges, which is why the
    // bridge can be filled from it again below.
    gv.clear();
    EXPECT_FALSE(gv.isLaidOut());
    EXPECT_TRUE(gv.nodes().empty());
    EXPECT_TRUE(gv.edges().empty());

    gv.initializeFromBaseGraph();
    {
        // Not laid out after clear(): the render lays the new content out.
        ScopedCapture log;
        auto dot = readBack(gv, "dot");
        EXPECT_TRUE(log.contains(vardek::logging::Info, "Apply layout: dot"));
        EXPECT_EQ(2, dot->nodeCount());
        EXPECT_EQ(2, dot->edgeCount());
    }
    // Clearing the edges leaves the nodes in place, while the nodes cleared next are the last
    // content of the bridge.
    gv.clearEdges();
    EXPECT_TRUE(gv.edges().empty());
    EXPECT_EQ(2u, gv.nodes().size());
    gv.clearNodes();
    EXPECT_TRUE(gv.nodes().empty());
    // With no nodes left the call does nothing, as for a bridge that was never filled.
    gv.applyLayout("dot");
    EXPECT_FALSE(gv.isLaidOut());
}

TEST_F(GVGraphTest, RenderFailures)
{
    Vertex::Ptr a = vertex("a");
    GVGraph gv(graph, "g", 0.0);
    gv.addNode(a);
    {
        // An unknown format leaves an existing file as it was.
        test::writeFile(dir.file("g.out"), "old\n");
        ScopedCapture log;
        testing::internal::CaptureStderr();
        const std::string message =
            "tessal::io::GVGraph: failed to make graphviz apply layout 'dot' for graph rendering to 'no-such-format'";
        EXPECT_EQ(message, thrownText<std::runtime_error>(
                               [&] { gv.renderToFile(dir.file("g.out"), "dot", "no-such-format", false); }));
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
        // Rendering goes to a temporary file beside the target, which takes the target's place
        // only after success, so a failure leaves the old content whole.
        EXPECT_EQ("old\n", test::readFile(dir.file("g.out")));
        EXPECT_TRUE(log.contains(vardek::logging::Error, message));
        EXPECT_TRUE(log.contains(vardek::logging::Error, "graphviz: Error: renderer for no-such-format is unavailable"));
    }
    {
        // A file that cannot be made.
        ScopedCapture log;
        // The directory is not there, so the temporary file cannot be made. The message names the
        // target the caller asked for and ends with the system's reason.
        const std::string path = dir.file("missing/g.dot");
        const std::string message = "tessal::io::GVGraph::renderToFile: cannot create a temporary file beside '" +
                                    path + "': No such file or directory";
        EXPECT_EQ(message, thrownText<std::runtime_error>([&] { gv.renderToFile(path, "dot", "dot", false); }));
        EXPECT_TRUE(log.contains(vardek::logging::Error, message));
    }
    // Not every platform has this device, so the check runs only where it exists.
    if(boost::filesystem::exists("/dev/full"))
    {
        // A device is never replaced (full disks: GraphvizWriterTest).
        ScopedCapture log;
        EXPECT_EQ("tessal::io::GVGraph::renderToFile: cannot replace '/dev/full': not a regular file but a character device",
                  thrownText<std::runtime_error>([&] { gv.renderToFile("/dev/full", "dot", "dot", false); }));
    }
    // The bridge still renders afterwards.
    EXPECT_EQ(1, readBack(gv, "dot")->nodeCount());
}
