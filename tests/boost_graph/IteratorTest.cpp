// The Boost backend's five iterators: orders, loops, exhaustion, skip predicates and the views'
// use of them.
#include "support/TestSupport.hpp"

#include <tessal/SubGraph.hpp>
#include <tessal/boost_graph/DirectedGraph.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

using namespace tessal;
using tessal::test::iteratedLabels;
typedef std::vector<std::string> Labels;

namespace {

/// A graph with the vertices u, v, w, x and the edges u->v, v->w, x->v and the loop v->v, added in
/// this order.
class BoostIterators : public ::testing::Test
{
protected:
    BoostIterators()
    {
        for(Vertex::Ptr* vertex : {&u, &v, &w, &x})
            graph->addVertex(*vertex);
        for(Edge::Ptr* edge : {&uv, &vw, &xv, &vv})
            graph->addEdge(*edge);
    }

    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::BOOST_DIRECTED_GRAPH);
    Vertex::Ptr u = std::make_shared<Vertex>("u"), v = std::make_shared<Vertex>("v");
    Vertex::Ptr w = std::make_shared<Vertex>("w"), x = std::make_shared<Vertex>("x");
    Edge::Ptr uv = std::make_shared<Edge>(u, v, "uv"), vw = std::make_shared<Edge>(v, w, "vw");
    Edge::Ptr xv = std::make_shared<Edge>(x, v, "xv"), vv = std::make_shared<Edge>(v, v, "vv");
};

/// Each of the four edge iterators of the graph, by name.
std::vector<std::pair<std::string, std::function<EdgeIterator::Ptr()>>> edgeIterators(const BaseGraph::Ptr& graph,
                                                                                       const Vertex::Ptr& vertex)
{
    return {
        {"all", [=] { return graph->getEdgeIterator(); }},
        {"of vertex", [=] { return graph->getEdgeIterator(vertex); }},
        {"in", [=] { return graph->getInEdgeIterator(vertex); }},
        {"out", [=] { return graph->getOutEdgeIterator(vertex); }},
    };
}

} // namespace

TEST_F(BoostIterators, OrdersOfAddition)
{
    EXPECT_EQ((Labels{"u", "v", "w", "x"}), iteratedLabels(graph->getVertexIterator()));
    EXPECT_EQ((Labels{"uv", "vw", "xv", "vv"}), iteratedLabels(graph->getEdgeIterator()));
    EXPECT_EQ((Labels{"uv", "xv", "vv"}), iteratedLabels(graph->getInEdgeIterator(v)));
    EXPECT_EQ((Labels{"vw", "vv"}), iteratedLabels(graph->getOutEdgeIterator(v)));
    // In-edges first, then out-edges: the loop comes twice.
    EXPECT_EQ((Labels{"uv", "xv", "vv", "vw", "vv"}), iteratedLabels(graph->getEdgeIterator(v)));

    graph->removeVertex(u);
    EXPECT_EQ((Labels{"v", "w", "x"}), iteratedLabels(graph->getVertexIterator()));
    EXPECT_EQ((Labels{"xv", "vv", "vw", "vv"}), iteratedLabels(graph->getEdgeIterator(v)));
}

TEST_F(BoostIterators, AnExhaustedIteratorStaysAtItsLastElement)
{
    VertexIterator::Ptr vertexIt = graph->getVertexIterator();
    while(vertexIt->next())
    {}
    EXPECT_FALSE(vertexIt->next());
    EXPECT_EQ(x, vertexIt->current());

    for(const auto& entry : edgeIterators(graph, v))
    {
        SCOPED_TRACE(entry.first);
        EdgeIterator::Ptr it = entry.second();
        Edge::Ptr last;
        while(it->next())
            last = it->current();
        ASSERT_TRUE(last);
        EXPECT_FALSE(it->next());
        EXPECT_FALSE(it->next());
        EXPECT_EQ(last, it->current());
    }

    // A vertex without edges: nothing, and no current edge.
    auto lonely = std::make_shared<Vertex>("lonely");
    graph->addVertex(lonely);
    for(const auto& entry : edgeIterators(graph, lonely))
    {
        if(entry.first == "all")
            continue;
        SCOPED_TRACE(entry.first);
        EdgeIterator::Ptr it = entry.second();
        EXPECT_FALSE(it->next());
        EXPECT_FALSE(it->next());
        EXPECT_FALSE(it->current());
    }
}

TEST_F(BoostIterators, SkipPredicates)
{
    for(const auto& entry : edgeIterators(graph, v))
    {
        SCOPED_TRACE(entry.first);
        EdgeIterator::Ptr all = entry.second();
        all->setSkipFunction([](const Edge::Ptr&) { return true; });
        EXPECT_FALSE(all->next());

        // Passing over the loop; in the iterator of the vertex both of its entries.
        EdgeIterator::Ptr noLoop = entry.second();
        noLoop->setSkipFunction([&](const Edge::Ptr& edge) { return edge == vv; });
        Labels expected = iteratedLabels(entry.second());
        expected.erase(std::remove(expected.begin(), expected.end(), "vv"), expected.end());
        EXPECT_EQ(expected, iteratedLabels(noLoop));
    }

    // The position moves on before the predicate is asked: after it throws, the walk goes on
    // behind the element it was asked about.
    for(const auto& entry : edgeIterators(graph, v))
    {
        SCOPED_TRACE(entry.first);
        const Labels all = iteratedLabels(entry.second());
        EdgeIterator::Ptr it = entry.second();
        bool thrown = false;
        it->setSkipFunction([&](const Edge::Ptr&) {
            if(thrown)
                return false;
            thrown = true;
            throw std::runtime_error("skip failed");
        });
        EXPECT_THROW(it->next(), std::runtime_error);
        EXPECT_EQ(Labels(all.begin() + 1, all.end()), iteratedLabels(it));
    }
}

TEST_F(BoostIterators, SubGraphsPassOverDisabledElements)
{
    SubGraph::Ptr view = BaseGraph::getSubGraph(graph);
    view->disable(vv);
    view->disable(u);
    EXPECT_EQ((Labels{"uv", "xv", "vw"}), iteratedLabels(view->getEdgeIterator(v)));
    EXPECT_EQ((Labels{"uv", "vw", "xv"}), iteratedLabels(view->getEdgeIterator()));
    EXPECT_EQ((Labels{"v", "w", "x"}), iteratedLabels(view->getVertexIterator()));
}
