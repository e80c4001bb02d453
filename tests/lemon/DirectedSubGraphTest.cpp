// The LEMON backend's sub-graph view: enabled flags in LEMON maps, later elements disabled,
// disabling a vertex disables its edges.
#include "support/TestSupport.hpp"

#include <tessal/lemon/DirectedGraph.hpp>
#include <tessal/filters/PermitAll.hpp>
#include <tessal/lemon/DirectedSubGraph.hpp>

#include <gtest/gtest.h>

using namespace tessal;
using tessal::test::iteratedLabels;
using tessal::test::thrownText;
typedef std::vector<std::string> Labels;

namespace {

// Each test gets its own graph of three vertices and four edges. The edges form the cycle a, b, c
// with a loop at c, so the tests can tell incoming, outgoing and loop edges apart.
class LemonSubGraph : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Vertices come first because the edges below look up their ends in this map by single
        // letters.
        for(const char* label : {"a", "b", "c"})
        {
            vertices[label] = std::make_shared<Vertex>(label);
            graph->addVertex(vertices[label]);
        }
        for(const char* label : {"ab", "bc", "ca", "cc"})
        {
            // The two letters of the label name source and target: "ca" runs from vertices["c"] to
            // vertices["a"]. A letter missing from the map would make operator[] insert a null
            // vertex.
            edges[label] = std::make_shared<Edge>(vertices[std::string(1, label[0])],
                                                  vertices[std::string(1, label[1])], label);
            graph->addEdge(edges[label]);
        }
        // The view is taken last, since elements added after it start disabled; taken earlier, the
        // counts of 3 and 4 would not hold.
        view = BaseGraph::getSubGraph(graph);
    }


    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    SubGraph::Ptr view;
    // The maps hold shared pointers, so an element can still be used here after the graph has
    // dropped it, as b is in one test.
    std::map<std::string, Vertex::Ptr> vertices;
    std::map<std::string, Edge::Ptr> edges;
};

} // namespace

TEST_F(LemonSubGraph, IsTheLemonView)
{
    EXPECT_TRUE(std::dynamic_pointer_cast<tessal::lemon::DirectedSubGraph>(view));
    EXPECT_EQ(3u, view->getVertexCount());
    EXPECT_EQ(4u, view->getEdgeCount());
    // A view made directly starts with everything disabled.
    auto bare = std::make_shared<tessal::lemon::DirectedSubGraph>(
        std::dynamic_pointer_cast<tessal::lemon::DirectedGraph>(graph));
    EXPECT_EQ(0u, bare->getVertexCount());
    EXPECT_EQ(0u, bare->getEdgeCount());
}

TEST_F(LemonSubGraph, LaterElementsStartDisabled)
{
    auto d = std::make_shared<Vertex>("d");
    // ab2 runs parallel to ab, whose flag is on, and both its ends are enabled, yet it must get a
    // flag of its own that starts off.
    auto ab2 = std::make_shared<Edge>(vertices["a"], vertices["b"], "ab2");
    graph->addVertex(d);
    graph->addEdge(ab2);
    EXPECT_FALSE(view->enabled(d));
    EXPECT_FALSE(view->enabled(ab2));
    EXPECT_EQ(3u, view->getVertexCount());

    // The id of the enabled vertex b comes back for e, reset to disabled when b was removed.
    const unsigned int idOfB = vertices["b"]->getId(graph->getId());
    graph->removeVertex(vertices["b"]);
    auto e = std::make_shared<Vertex>("e");
    // Equal ids prove that e really took over b's slot; otherwise the next check would say nothing
    // about a leftover flag.
    EXPECT_EQ(idOfB, graph->addVertex(e));
    EXPECT_FALSE(view->enabled(e));
}

TEST_F(LemonSubGraph, DisablingAVertexDisablesItsEdges)
{
    view->disable(vertices["c"]);
    EXPECT_FALSE(view->enabled(edges["bc"]));
    EXPECT_FALSE(view->enabled(edges["ca"]));
    EXPECT_FALSE(view->enabled(edges["cc"]));
    EXPECT_TRUE(view->enabled(edges["ab"]));
    EXPECT_EQ((Labels{"ab"}), iteratedLabels(view->getEdgeIterator()));

    // Enabling the vertex again leaves its edges disabled; enabling an edge leaves its ends.
    view->enable(vertices["c"]);
    EXPECT_FALSE(view->enabled(edges["ca"]));
    view->disable(vertices["a"]);
    // This leaves an enabled edge with a disabled end, a state the view allows.
    view->enable(edges["ca"]);
    EXPECT_TRUE(view->enabled(edges["ca"]));
    EXPECT_FALSE(view->enabled(vertices["a"]));
}

TEST_F(LemonSubGraph, EdgesOfOneVertexHideTheDisabledOnes)
{
    // The loop cc is listed twice because it both enters and leaves c. The order reads as incoming
    // edges (cc, bc), then outgoing ones (cc, ca).
    EXPECT_EQ((Labels{"cc", "bc", "cc", "ca"}), iteratedLabels(view->getEdgeIterator(vertices["c"])));
    // One disable hides both appearances of the loop, as they share one flag.
    view->disable(edges["cc"]);
    view->disable(edges["bc"]);
    EXPECT_EQ((Labels{"ca"}), iteratedLabels(view->getEdgeIterator(vertices["c"])));

    view->disable(vertices["b"]);
    EXPECT_EQ("tessal::SubGraph::getEdgeIterator: cannot get iterator for a disabled vertex, use BaseGraph "
              "instance instead",
              thrownText<std::invalid_argument>([&] { view->getEdgeIterator(vertices["b"]); }));
}

TEST_F(LemonSubGraph, FiltersRunEdgesFirstSoVertexDisablingWins)
{
    // Returning true marks a vertex for disabling, not for keeping: b matches, and c and a remain.
    class MatchesB : public Filter<Vertex::Ptr>
    {
    public:
        bool apply(Vertex::Ptr vertex) const override { return vertex->getLabel() == "b"; }
    };
    // The permit-all edge filter enables every edge; then disabling b disables ab and bc.
    view->applyFilters(std::make_shared<MatchesB>(), std::make_shared<filters::PermitAll<Edge::Ptr>>());
    EXPECT_EQ((Labels{"c", "a"}), iteratedLabels(view->getVertexIterator()));
    EXPECT_EQ((Labels{"cc", "ca"}), iteratedLabels(view->getEdgeIterator()));
    // toBaseGraph follows the LEMON flags.
    BaseGraph::Ptr result = view->toBaseGraph();
    // The new graph holds just the enabled elements, 2 and 2, against 3 and 4 in the source.
    EXPECT_EQ(2u, result->getVertexCount());
    EXPECT_EQ(2u, result->getEdgeCount());
}

TEST_F(LemonSubGraph, ElementsOfAnotherGraphThrow)
{
    // This vertex is never added to the graph, so it has no id there by which a flag could be
    // found.
    auto stranger = std::make_shared<Vertex>("stranger");
    EXPECT_THROW(view->enabled(stranger), std::runtime_error);
    EXPECT_THROW(view->disable(std::make_shared<Edge>(stranger, stranger)), std::runtime_error);
}
