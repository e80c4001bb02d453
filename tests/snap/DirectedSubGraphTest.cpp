// The SNAP backend's sub-graph view: the plain view, everything enabled, later elements too.
#include "support/TestSupport.hpp"

#include <tessal/snap/DirectedGraph.hpp>
#include <tessal/snap/DirectedSubGraph.hpp>

#include <gtest/gtest.h>

using namespace tessal;
using tessal::test::iteratedLabels;
typedef std::vector<std::string> Labels;

TEST(SnapSubGraph, ShowsWhatIsAddedToTheGraphLater)
{
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::SNAP_DIRECTED_GRAPH);
    auto a = std::make_shared<Vertex>("a"), b = std::make_shared<Vertex>("b");
    graph->addEdge(std::make_shared<Edge>(a, b, "ab"));
    // The view is taken while the graph holds only a, b and ab. What follows is added to the graph
    // alone, so finding c and ca through the view shows that it follows the graph and is no
    // snapshot of this moment.
    SubGraph::Ptr view = BaseGraph::getSubGraph(graph);
    EXPECT_TRUE(std::dynamic_pointer_cast<tessal::snap::DirectedSubGraph>(view));
    EXPECT_EQ(graph, view->getBaseGraph());

    auto c = std::make_shared<Vertex>("c");
    graph->addVertex(c);
    graph->addEdge(std::make_shared<Edge>(c, a, "ca"));
    EXPECT_EQ((Labels{"a", "b", "c"}), iteratedLabels(view->getVertexIterator()));
    EXPECT_EQ((Labels{"ab", "ca"}), iteratedLabels(view->getEdgeIterator()));
    // A view made directly starts with everything enabled as well.
    auto direct = std::make_shared<tessal::snap::DirectedSubGraph>(
        std::dynamic_pointer_cast<tessal::snap::DirectedGraph>(graph));
    // The counts cover the later additions too: vertices a, b, c and edges ab, ca.
    EXPECT_EQ(3u, direct->getVertexCount());
    EXPECT_EQ(2u, direct->getEdgeCount());
}

TEST(SnapSubGraph, EdgesOfOneVertexHideTheDisabledOnes)
{
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::SNAP_DIRECTED_GRAPH);
    auto a = std::make_shared<Vertex>("a"), b = std::make_shared<Vertex>("b");
    auto ab = std::make_shared<Edge>(a, b, "ab"), ba = std::make_shared<Edge>(b, a, "ba"),
         aa = std::make_shared<Edge>(a, a, "aa");
    for(const Edge::Ptr& e : {ab, ba, aa})
        graph->addEdge(e);
    SubGraph::Ptr view = BaseGraph::getSubGraph(graph);
    // Incoming edges come first (ba, aa), then outgoing ones (ab, aa). The loop aa is both, so it
    // is listed twice.
    EXPECT_EQ((Labels{"ba", "aa", "ab", "aa"}), iteratedLabels(view->getEdgeIterator(a)));
    // Disabling the loop once removes both of its entries, so four entries become two.
    view->disable(aa);
    view->disable(b);
    // Disabling b leaves its edges enabled.
    EXPECT_EQ((Labels{"ba", "ab"}), iteratedLabels(view->getEdgeIterator(a)));
    // ba disappears only through its own disable call; ab stays although its other end, b, is
    // disabled.
    view->disable(ba);
    EXPECT_EQ((Labels{"ab"}), iteratedLabels(view->getEdgeIterator(a)));
}
