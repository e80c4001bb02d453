// One suite that every backend passes: build, erase, iterate, copy, clone and sub-graphs, with the
// ids and orders in which the backends differ given per backend. A backend joins by adding its
// row to the instantiation at the end.
#include "support/TestSupport.hpp"

#include <tessal/SubGraph.hpp>
#include <tessal/filters/DenyAll.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>

using namespace tessal;
using tessal::test::iteratedLabels;
using tessal::test::labels;
using tessal::test::RecordingObserver;
using tessal::test::thrownText;

namespace {

typedef std::vector<std::string> Labels;
typedef std::vector<unsigned int> Ids;

/// What a backend yields where the backends differ.
struct BackendExpectations
{
    BaseGraph::ImplementationType type;
    std::string name;

    // Vertices a, b, c, d and then the edges ab, ac, bc, ca, dd added in this order.
    Labels vertexOrder;
    Labels edgeOrder;
    Labels outEdgesOfA;
    Labels inEdgesOfC;
    Labels edgesOfC; ///< getEdgeIterator(c): in-edges, then out-edges
    Labels edgesOfD; ///< the loop, once as in-edge and once as out-edge

    // Six vertices with ids 0..5; the vertices with ids 3 and then 5 removed, two vertices added.
    Ids idsOfTwoNewVertices;
    // Vertices a, b, c; b removed and d added.
    Labels orderAfterReplacingB;
    unsigned int idOfReplacement;
    // Three edges with ids 0..2; the edge with id 1 removed, one edge added.
    unsigned int idOfNewEdge;
    /// The class named in the error of getVertex/getEdge for an id the graph does not hold; empty
    /// when the backend does not check the id.
    std::string lookupErrorClass;

    // copy() of vertices a, b, c (in this order) with an edge from a to b.
    Ids copyIdsOfABC;
    Labels copyVertexOrder;
    bool copyHasNewGraphId;

    // clone() of the four-vertex graph above.
    Labels cloneVertexOrder;
    Labels cloneEdgeOrder;

    // BaseGraph::getSubGraph of the four-vertex graph.
    bool laterElementsEnabled;      ///< elements added to the base graph after the view was made
    Labels edgesAfterDisablingC;    ///< the view's edges once c is disabled
    size_t toBaseGraphVerticesWithoutC; ///< vertices of toBaseGraph() once c is disabled
};

void PrintTo(const BackendExpectations& expectations, std::ostream* out)
{
    *out << expectations.name;
}

class BackendConformance : public ::testing::TestWithParam<BackendExpectations>
{
protected:
    BaseGraph::Ptr newGraph() const { return BaseGraph::getInstance(GetParam().type); }

    /// Vertices a, b, c, d and edges ab, ac, bc, ca, dd, added in this order.
    BaseGraph::Ptr buildFour()
    {
        BaseGraph::Ptr graph = newGraph();
        for(const char* label : {"a", "b", "c", "d"})
        {
            vertices[label] = std::make_shared<Vertex>(label);
            graph->addVertex(vertices[label]);
        }
        for(const char* label : {"ab", "ac", "bc", "ca", "dd"})
        {
            edges[label] = std::make_shared<Edge>(vertices[std::string(1, label[0])],
                                                  vertices[std::string(1, label[1])], label);
            graph->addEdge(edges[label]);
        }
        return graph;
    }


    /// The backend's error for an id it does not hold, where the backend checks ids.
    static void expectMissing(const std::string& operation, unsigned int id, const std::function<void()>& call)
    {
        if(GetParam().lookupErrorClass.empty())
            return;
        EXPECT_EQ(GetParam().lookupErrorClass + "::" + operation + " with id '" + std::to_string(id) +
                      "' does not exist",
                  thrownText<std::invalid_argument>(call));
    }

    std::map<std::string, Vertex::Ptr> vertices;
    std::map<std::string, Edge::Ptr> edges;
};

} // namespace

TEST_P(BackendConformance, NewGraph)
{
    BaseGraph::Ptr first = newGraph();
    BaseGraph::Ptr second = newGraph();
    EXPECT_EQ(first->getId() + 1, second->getId());
    EXPECT_EQ(GetParam().type, first->getImplementationType());
    EXPECT_EQ(GetParam().name, first->getImplementationTypeName());
    EXPECT_TRUE(first->isDirected());
    EXPECT_TRUE(first->empty());
    EXPECT_EQ(0u, first->getVertexCount());
    EXPECT_EQ(0u, first->getEdgeCount());
    EXPECT_FALSE(first->getVertexIterator()->next());
    EXPECT_FALSE(first->getEdgeIterator()->next());
}

TEST_P(BackendConformance, BuildGivesIdsFromZero)
{
    BaseGraph::Ptr graph = buildFour();
    const uint32_t id = graph->getId();
    EXPECT_EQ((Ids{0, 1, 2, 3}), (Ids{vertices["a"]->getId(id), vertices["b"]->getId(id), vertices["c"]->getId(id),
                                      vertices["d"]->getId(id)}));
    Ids edgeIds;
    for(const char* label : {"ab", "ac", "bc", "ca", "dd"})
        edgeIds.push_back(edges[label]->getId(id));
    EXPECT_EQ((Ids{0, 1, 2, 3, 4}), edgeIds);
    for(const auto& entry : vertices)
        EXPECT_EQ(entry.second, graph->getVertex(entry.second->getId(id)));
    for(const auto& entry : edges)
        EXPECT_EQ(entry.second, graph->getEdge(entry.second->getId(id)));
    EXPECT_EQ(4u, graph->getVertexCount());
    EXPECT_EQ(5u, graph->getEdgeCount());
}

TEST_P(BackendConformance, IterationOrders)
{
    const BackendExpectations& expected = GetParam();
    BaseGraph::Ptr graph = buildFour();
    EXPECT_EQ(expected.vertexOrder, labels(graph->getAllVertices()));
    EXPECT_EQ(expected.edgeOrder, labels(graph->getAllEdges()));
    EXPECT_EQ(expected.outEdgesOfA, labels(graph->getOutEdges(vertices["a"])));
    EXPECT_EQ(expected.inEdgesOfC, labels(graph->getInEdges(vertices["c"])));
    EXPECT_EQ(expected.edgesOfC, iteratedLabels(graph->getEdgeIterator(vertices["c"])));
    EXPECT_EQ(expected.edgesOfD, iteratedLabels(graph->getEdgeIterator(vertices["d"])));
    EXPECT_EQ((Labels{"bc"}), labels(graph->getOutEdges(vertices["b"])));
    EXPECT_EQ((Labels{"ab"}), labels(graph->getInEdges(vertices["b"])));
}

TEST_P(BackendConformance, SkipPredicateThatRejectsEverything)
{
    BaseGraph::Ptr graph = buildFour();
    VertexIterator::Ptr vertexIt = graph->getVertexIterator();
    vertexIt->setSkipFunction([](const Vertex::Ptr&) { return true; });
    EXPECT_FALSE(vertexIt->next());
    EXPECT_FALSE(vertexIt->next());
    const Vertex::Ptr& c = vertices["c"];
    for(const EdgeIterator::Ptr& edgeIt : {graph->getEdgeIterator(), graph->getEdgeIterator(c),
                                           graph->getOutEdgeIterator(c), graph->getInEdgeIterator(c)})
    {
        edgeIt->setSkipFunction([](const Edge::Ptr&) { return true; });
        EXPECT_FALSE(edgeIt->next());
        EXPECT_FALSE(edgeIt->next());
    }
    // A vertex without out-edges.
    auto lonely = std::make_shared<Vertex>("lonely");
    graph->addVertex(lonely);
    EXPECT_FALSE(graph->getOutEdgeIterator(lonely)->next());
    EXPECT_FALSE(graph->getEdgeIterator(lonely)->next());
    EXPECT_THROW(graph->getEdgeIterator(std::make_shared<Vertex>("stranger")), std::runtime_error);
}

TEST_P(BackendConformance, EraseAndIds)
{
    const BackendExpectations& expected = GetParam();
    BaseGraph::Ptr graph = newGraph();
    Vertex::PtrList six;
    for(int i = 0; i < 6; ++i)
    {
        six.push_back(std::make_shared<Vertex>("v" + std::to_string(i)));
        graph->addVertex(six.back());
    }
    graph->removeVertex(graph->getVertex(3));
    graph->removeVertex(graph->getVertex(5));
    expectMissing("getVertex", 5, [&] { graph->getVertex(5); });
    Ids ids;
    for(int i = 0; i < 2; ++i)
        ids.push_back(graph->addVertex(std::make_shared<Vertex>("new")));
    EXPECT_EQ(expected.idsOfTwoNewVertices, ids);

    BaseGraph::Ptr abc = newGraph();
    auto a = std::make_shared<Vertex>("a"), b = std::make_shared<Vertex>("b"), c = std::make_shared<Vertex>("c");
    for(const Vertex::Ptr& v : {a, b, c})
        abc->addVertex(v);
    abc->removeVertex(b);
    EXPECT_EQ(expected.idOfReplacement, abc->addVertex(std::make_shared<Vertex>("d")));
    EXPECT_EQ(expected.orderAfterReplacingB, labels(abc->getAllVertices()));

    Edge::PtrList three;
    for(int i = 0; i < 3; ++i)
    {
        three.push_back(std::make_shared<Edge>(a, c, "e" + std::to_string(i)));
        abc->addEdge(three.back());
    }
    abc->removeEdge(three[1]);
    EXPECT_FALSE(abc->contains(three[1]));
    expectMissing("getEdge", 1, [&] { abc->getEdge(1); });
    EXPECT_EQ(expected.idOfNewEdge, abc->addEdge(std::make_shared<Edge>(c, a, "new")));
}

TEST_P(BackendConformance, RemovingAVertexTakesItsEdges)
{
    BaseGraph::Ptr graph = buildFour();
    auto observer = std::make_shared<RecordingObserver>();
    graph->addObserver(observer);
    const unsigned int idOfBC = edges["bc"]->getId(graph->getId());
    graph->removeVertex(vertices["c"]);
    EXPECT_EQ((Labels{"removed v:c"}), observer->events);
    EXPECT_EQ(3u, graph->getVertexCount());
    EXPECT_EQ((Labels{"ab", "dd"}), [&] {
        Labels left = labels(graph->getAllEdges());
        std::sort(left.begin(), left.end());
        return left;
    }());
    for(const char* label : {"ac", "bc", "ca"})
    {
        EXPECT_FALSE(graph->contains(edges[label])) << label;
        EXPECT_THROW(edges[label]->getId(graph->getId()), std::runtime_error);
    }
    expectMissing("getEdge", idOfBC, [&] { graph->getEdge(idOfBC); });
    try
    {
        graph->removeEdge(edges["bc"]);
        FAIL();
    }
    catch(const std::runtime_error& e)
    {
        EXPECT_STREQ("BaseGraph: edge cannot be removed, since it does not exist in this graph", e.what());
    }
    // Adding it again brings its removed end vertex back.
    observer->events.clear();
    graph->addEdge(edges["bc"]);
    EXPECT_EQ((Labels{"added v:c", "added e:bc"}), observer->events);
    EXPECT_TRUE(graph->contains(vertices["c"]));
    EXPECT_EQ(3u, graph->getEdgeCount());
}

TEST_P(BackendConformance, CopySharesElementsUnderNewIds)
{
    const BackendExpectations& expected = GetParam();
    BaseGraph::Ptr graph = newGraph();
    auto a = std::make_shared<Vertex>("a"), b = std::make_shared<Vertex>("b"), c = std::make_shared<Vertex>("c");
    for(const Vertex::Ptr& v : {a, b, c})
        graph->addVertex(v);
    auto ab = std::make_shared<Edge>(a, b, "ab");
    graph->addEdge(ab);
    auto observer = std::make_shared<RecordingObserver>();
    graph->addObserver(observer);

    BaseGraph::Ptr copy = graph->copy();
    EXPECT_EQ(expected.type, copy->getImplementationType());
    EXPECT_EQ(expected.copyHasNewGraphId, copy->getId() != graph->getId());
    EXPECT_EQ(expected.copyIdsOfABC, (Ids{a->getId(copy->getId()), b->getId(copy->getId()), c->getId(copy->getId())}));
    EXPECT_EQ(0u, ab->getId(copy->getId()));
    EXPECT_EQ(expected.copyVertexOrder, labels(copy->getAllVertices()));
    EXPECT_EQ(a, copy->getVertex(a->getId(copy->getId())));
    EXPECT_EQ(ab, copy->getEdge(0));
    EXPECT_EQ((Labels{"ab"}), labels(copy->getOutEdges(a)));
    EXPECT_EQ((Labels{"ab"}), labels(copy->getInEdges(b)));
    // The source is unchanged and nobody was told.
    EXPECT_EQ((Ids{0, 1, 2}), (Ids{a->getId(graph->getId()), b->getId(graph->getId()), c->getId(graph->getId())}));
    EXPECT_TRUE(observer->events.empty());
}

TEST_P(BackendConformance, CloneMakesNewElements)
{
    const BackendExpectations& expected = GetParam();
    BaseGraph::Ptr graph = buildFour();
    BaseGraph::Ptr clone = graph->clone();
    EXPECT_EQ(expected.type, clone->getImplementationType());
    EXPECT_EQ(expected.cloneVertexOrder, labels(clone->getAllVertices()));
    EXPECT_EQ(expected.cloneEdgeOrder, labels(clone->getAllEdges()));
    for(const Vertex::Ptr& v : clone->getAllVertices())
    {
        EXPECT_NE(vertices[v->getLabel()], v);
        EXPECT_EQ(vertices[v->getLabel()]->getUuid(), v->getUuid());
        EXPECT_FALSE(vertices[v->getLabel()]->hasId(clone->getId()));
    }
    for(const Edge::Ptr& e : clone->getAllEdges())
    {
        EXPECT_NE(edges[e->getLabel()], e);
        EXPECT_TRUE(clone->contains(e->getSourceVertex()));
        EXPECT_EQ(edges[e->getLabel()]->getSourceVertex()->getLabel(), e->getSourceVertex()->getLabel());
    }
}

TEST_P(BackendConformance, SubGraphViews)
{
    const BackendExpectations& expected = GetParam();
    BaseGraph::Ptr graph = buildFour();
    SubGraph::Ptr view = BaseGraph::getSubGraph(graph);
    EXPECT_EQ(graph, view->getBaseGraph());
    EXPECT_EQ(expected.vertexOrder, iteratedLabels(view->getVertexIterator()));
    EXPECT_EQ(expected.edgeOrder, iteratedLabels(view->getEdgeIterator()));

    view->disable(vertices["c"]);
    EXPECT_EQ(3u, view->getVertexCount());
    EXPECT_EQ(expected.edgesAfterDisablingC, iteratedLabels(view->getEdgeIterator()));
    EXPECT_THROW(view->getEdgeIterator(vertices["c"]), std::invalid_argument);
    BaseGraph::Ptr result = view->toBaseGraph();
    EXPECT_EQ(expected.type, result->getImplementationType());
    EXPECT_EQ(expected.toBaseGraphVerticesWithoutC, result->getVertexCount());
    EXPECT_EQ(expected.edgesAfterDisablingC.size(), result->getEdgeCount());

    auto later = std::make_shared<Vertex>("later");
    auto laterEdge = std::make_shared<Edge>(vertices["a"], vertices["b"], "later");
    graph->addVertex(later);
    graph->addEdge(laterEdge);
    EXPECT_EQ(expected.laterElementsEnabled, view->enabled(later));
    EXPECT_EQ(expected.laterElementsEnabled, view->enabled(laterEdge));

    SubGraph::Ptr filtered = BaseGraph::applyFilters(graph, nullptr, std::make_shared<filters::DenyAll<Edge::Ptr>>());
    EXPECT_EQ(5u, filtered->getVertexCount());
    EXPECT_EQ(0u, filtered->getEdgeCount());
}

// --- misuse: an exception, never a corrupted graph -----------------------------------------------

namespace {

/// Everything of a graph that its queries show, for "nothing changed" checks.
struct Snapshot
{
    Labels vertices;
    Labels edges;
    bool operator==(const Snapshot& other) const { return vertices == other.vertices && edges == other.edges; }
};

Snapshot snapshot(const BaseGraph& graph)
{
    return Snapshot{labels(graph.getAllVertices()), labels(graph.getAllEdges())};
}

void PrintTo(const Snapshot& snapshot, std::ostream* out)
{
    *out << ::testing::PrintToString(snapshot.vertices) << " " << ::testing::PrintToString(snapshot.edges);
}

} // namespace

TEST_P(BackendConformance, NullArgumentsAreRefusedAndChangeNothing)
{
    BaseGraph::Ptr graph = buildFour();
    SubGraph::Ptr view = BaseGraph::getSubGraph(graph);
    auto observer = std::make_shared<RecordingObserver>();
    graph->addObserver(observer);
    const Snapshot before = snapshot(*graph);
    const Vertex::Ptr none;
    const Edge::Ptr noEdge;
    const Vertex::Ptr& a = vertices["a"];

    const std::vector<std::pair<std::string, std::function<void()>>> named = {
        {"tessal::BaseGraph::addVertex: the vertex is null", [&] { graph->addVertex(none); }},
        {"tessal::BaseGraph::addEdge: the edge is null", [&] { graph->addEdge(noEdge); }},
        {"tessal::BaseGraph::removeVertex: the vertex is null", [&] { graph->removeVertex(none); }},
        {"tessal::BaseGraph::removeEdge: the edge is null", [&] { graph->removeEdge(noEdge); }},
        {"tessal::BaseGraph::contains: the vertex is null", [&] { graph->contains(none); }},
        {"tessal::BaseGraph::contains: the edge is null", [&] { graph->contains(noEdge); }},
        {"tessal::BaseGraph::getSubGraph: the graph is null", [&] { BaseGraph::getSubGraph(nullptr); }},
        {"tessal::BaseGraph::getSubGraph: the graph is null", [&] { BaseGraph::applyFilters(nullptr, nullptr, nullptr); }},
    };
    for(const auto& call : named)
        EXPECT_EQ(call.first, thrownText<std::invalid_argument>(call.second));

    // Whatever else takes an element refuses a null one the same way.
    const std::vector<std::function<void()>> others = {
        [&] { graph->idOf(none); },
        [&] { graph->idOf(noEdge); },
        [&] { graph->getEdgeIterator(none); },
        [&] { graph->getOutEdgeIterator(none); },
        [&] { graph->getInEdgeIterator(none); },
        [&] { graph->getEdges(none, a); },
        [&] { graph->getEdges(a, none); },
        [&] { graph->removeEdges(a, none); },
        [&] { view->enable(none); },
        [&] { view->disable(noEdge); },
        [&] { view->enabled(none); },
        [&] { std::make_shared<SubGraph>(nullptr); },
    };
    for(size_t k = 0; k < others.size(); ++k)
        EXPECT_THROW(others[k](), std::invalid_argument) << k;

    EXPECT_EQ(before, snapshot(*graph));
    EXPECT_TRUE(observer->events.empty());
}

TEST_P(BackendConformance, ACopyOfAnElementIsNoElementOfItsSourcesGraphs)
{
    BaseGraph::Ptr graph = buildFour();
    const uint32_t id = graph->getId();
    SubGraph::Ptr view = BaseGraph::getSubGraph(graph);
    auto observer = std::make_shared<RecordingObserver>();
    graph->addObserver(observer);
    const Snapshot before = snapshot(*graph);

    // getClone keeps the ids of its source: the copy claims the source's place in the graph.
    const Vertex::Ptr& a = vertices["a"];
    Vertex::Ptr copy(a->getClone());
    Edge::Ptr edgeCopy(edges["ab"]->getClone());
    ASSERT_EQ(a->getId(id), copy->getId(id));
    ASSERT_EQ(edges["ab"]->getId(id), edgeCopy->getId(id));

    EXPECT_TRUE(graph->contains(a));
    EXPECT_FALSE(graph->contains(copy));
    EXPECT_FALSE(graph->contains(edgeCopy));
    EXPECT_EQ("BaseGraph: vertex cannot be removed, since it does not exist in this graph",
              thrownText<std::runtime_error>([&] { graph->removeVertex(copy); }));
    EXPECT_EQ("BaseGraph: edge cannot be removed, since it does not exist in this graph",
              thrownText<std::runtime_error>([&] { graph->removeEdge(edgeCopy); }));

    const std::string notPart = "GraphElement: this graph element 'a' is not part of the given graph (id:" +
                                std::to_string(id) + ")";
    const std::vector<std::function<void()>> asAStranger = {
        [&] { graph->idOf(copy); },
        [&] { graph->getEdgeIterator(copy); },
        [&] { graph->getOutEdgeIterator(copy); },
        [&] { graph->getInEdgeIterator(copy); },
        [&] { view->enabled(copy); },
        [&] { view->disable(copy); },
    };
    for(size_t k = 0; k < asAStranger.size(); ++k)
        EXPECT_EQ(notPart, thrownText<std::runtime_error>(asAStranger[k])) << k;

    // Adding the copies, or an edge to a copy, is refused before anything changes.
    EXPECT_THROW(graph->addVertex(copy), std::invalid_argument);
    EXPECT_THROW(graph->addEdge(edgeCopy), std::invalid_argument);
    auto fresh = std::make_shared<Vertex>("fresh");
    EXPECT_THROW(graph->addEdge(std::make_shared<Edge>(fresh, copy, "to the copy")), std::invalid_argument);
    EXPECT_THROW(graph->addEdge(std::make_shared<Edge>(copy, fresh, "from the copy")), std::invalid_argument);
    EXPECT_FALSE(graph->contains(fresh));
    EXPECT_EQ(before, snapshot(*graph));
    EXPECT_TRUE(observer->events.empty());

    // The source goes once; the copy then finds nothing to take out a second time.
    graph->removeVertex(a);
    EXPECT_THROW(graph->removeVertex(copy), std::runtime_error);
    EXPECT_THROW(graph->removeEdge(edgeCopy), std::runtime_error);
    EXPECT_EQ(3u, graph->getVertexCount());
    EXPECT_EQ((Labels{"removed v:a"}), observer->events);
    // A vertex added now (LEMON gives it a's id) is not the copy either.
    auto next = std::make_shared<Vertex>("next");
    graph->addVertex(next);
    EXPECT_FALSE(graph->contains(copy));
    EXPECT_EQ(next, graph->getVertex(graph->idOf(next)));
    EXPECT_EQ(4u, graph->getAllVertices().size());
}

TEST_P(BackendConformance, RemovingWhatAWalkYieldedLastIsSafe)
{
    const BackendExpectations& expected = GetParam();
    {
        BaseGraph::Ptr graph = buildFour();
        Labels walked;
        for(const Vertex::Ptr& v : graph->vertices())
        {
            walked.push_back(v->getLabel());
            graph->removeVertex(v);
        }
        EXPECT_EQ(expected.vertexOrder, walked);
        EXPECT_TRUE(graph->empty());
        EXPECT_EQ(0u, graph->getEdgeCount());
    }
    {
        BaseGraph::Ptr graph = buildFour();
        Labels walked;
        for(const Edge::Ptr& e : graph->edges())
        {
            walked.push_back(e->getLabel());
            graph->removeEdge(e);
        }
        EXPECT_EQ(expected.edgeOrder, walked);
        EXPECT_EQ(0u, graph->getEdgeCount());
        EXPECT_EQ(4u, graph->getVertexCount());
    }

    // The edges of one vertex; a loop stands among the in-edges and the out-edges, and once taken
    // out among the in-edges it is not met again.
    struct Case
    {
        const char* vertex;
        std::function<EdgeIterator::Ptr(const BaseGraph&, const Vertex::Ptr&)> iterator;
        Labels expected;
    };
    const std::vector<Case> cases = {
        {"a", [](const BaseGraph& g, const Vertex::Ptr& v) { return g.getOutEdgeIterator(v); }, expected.outEdgesOfA},
        {"c", [](const BaseGraph& g, const Vertex::Ptr& v) { return g.getInEdgeIterator(v); }, expected.inEdgesOfC},
        {"c", [](const BaseGraph& g, const Vertex::Ptr& v) { return g.getEdgeIterator(v); }, expected.edgesOfC},
        {"d", [](const BaseGraph& g, const Vertex::Ptr& v) { return g.getEdgeIterator(v); }, Labels{"dd"}},
    };
    for(const Case& test : cases)
    {
        BaseGraph::Ptr graph = buildFour();
        const size_t edgeCount = graph->getEdgeCount();
        Labels walked;
        EdgeIterator::Ptr it = test.iterator(*graph, vertices[test.vertex]);
        while(it->next())
        {
            walked.push_back(it->current()->getLabel());
            graph->removeEdge(it->current());
        }
        EXPECT_EQ(test.expected, walked) << test.vertex;
        EXPECT_EQ(edgeCount - walked.size(), graph->getEdgeCount()) << test.vertex;
        EXPECT_FALSE(it->next());
    }
}


namespace {

/// A graph while it is walked: the four-vertex graph's vertex c, what the walk yielded last, and
/// the view a walk goes through.
struct Walked
{
    BaseGraph::Ptr graph;
    Vertex::Ptr c;
    Vertex::Ptr yieldedVertex;
    Edge::Ptr yieldedEdge;
    SubGraph::Ptr view;
};

typedef std::function<bool()> Step;

template <typename IteratorPtr, typename ElementPtr>
Step stepOf(const IteratorPtr& it, ElementPtr& yielded)
{
    return [it, &yielded] {
        const bool more = it->next();
        if(more)
            yielded = it->current();
        return more;
    };
}

Step vertexWalk(Walked& w)
{
    return stepOf(w.graph->getVertexIterator(), w.yieldedVertex);
}

Step edgeWalk(Walked& w)
{
    return stepOf(w.graph->getEdgeIterator(), w.yieldedEdge);
}

Step edgesOfCWalk(Walked& w)
{
    return stepOf(w.graph->getEdgeIterator(w.c), w.yieldedEdge);
}

Step viewWalk(Walked& w)
{
    w.view = BaseGraph::getSubGraph(w.graph);
    w.view->enableAllEdges();
    return stepOf(w.view->getEdgeIterator(), w.yieldedEdge);
}

} // namespace

TEST_P(BackendConformance, OtherChangesDuringAWalkMakeItsNextStepThrow)
{
    struct Case
    {
        const char* name;
        std::function<Step(Walked&)> walk;
        std::function<void(Walked&)> change;
    };
    const std::vector<Case> cases = {
        {"a vertex added to a vertex walk", vertexWalk,
         [](Walked& g) { g.graph->addVertex(std::make_shared<Vertex>("new")); }},
        {"another vertex removed from a vertex walk", vertexWalk,
         [](Walked& g) { g.graph->removeVertex(g.graph->getAllVertices().back()); }},
        {"the yielded vertex removed and another added", vertexWalk,
         [](Walked& g) {
             g.graph->removeVertex(g.yieldedVertex);
             g.graph->addVertex(std::make_shared<Vertex>("new"));
         }},
        {"the whole graph cleared", vertexWalk, [](Walked& g) { g.graph->clear(); }},
        {"the source of the yielded edge removed", edgeWalk,
         [](Walked& g) { g.graph->removeVertex(g.yieldedEdge->getSourceVertex()); }},
        {"an edge added to an edge walk", edgeWalk,
         [](Walked& g) {
             g.graph->addEdge(std::make_shared<Edge>(g.yieldedEdge->getTargetVertex(), g.yieldedEdge->getSourceVertex(),
                                                     "new"));
         }},
        {"the walked vertex removed", edgesOfCWalk,
         [](Walked& g) { g.graph->removeVertex(g.c); }},
        {"an edge added to a walk of a view", viewWalk,
         [](Walked& g) { g.graph->addEdge(std::make_shared<Edge>(g.c, g.c, "new")); }},
    };
    for(const Case& test : cases)
    {
        Walked g{buildFour(), vertices["c"], nullptr, nullptr, nullptr};
        Step next = test.walk(g);
        ASSERT_TRUE(next()) << test.name;
        const uint64_t changes = g.graph->getChangeCount();
        test.change(g);
        EXPECT_LT(changes, g.graph->getChangeCount()) << test.name; // the change is made
        EXPECT_THROW(next(), std::runtime_error) << test.name;
        EXPECT_THROW(next(), std::runtime_error) << test.name;
    }
}

TEST_P(BackendConformance, EnablingAndDisablingDuringAWalkChangesNoGraph)
{
    const BackendExpectations& expected = GetParam();
    BaseGraph::Ptr graph = buildFour();
    SubGraph::Ptr view = BaseGraph::getSubGraph(graph);
    const uint64_t changes = graph->getChangeCount();

    // Percolation's pattern: walk the view and disable what it yields.
    Labels walked = [&] {
        Labels result;
        for(VertexIterator::Ptr it = view->getVertexIterator(); it->next();)
        {
            result.push_back(it->current()->getLabel());
            view->disable(it->current());
        }
        return result;
    }();
    EXPECT_EQ(expected.vertexOrder, walked);
    EXPECT_EQ(0u, view->getVertexCount());

    view->enableAllVertices();
    walked.clear();
    for(EdgeIterator::Ptr it = graph->getEdgeIterator(); it->next();)
    {
        walked.push_back(it->current()->getLabel());
        view->disable(it->current());
        view->enable(it->current());
        view->disable(it->current());
    }
    EXPECT_EQ(expected.edgeOrder, walked);
    EXPECT_EQ(0u, view->getEdgeCount());
    EXPECT_EQ(changes, graph->getChangeCount());
}

// --- clear ---------------------------------------------------------------------------------------

namespace {

/// Checks at every removal that the removed element is gone and the rest is still there.
class ClearWatcher : public BaseGraphObserver
{
public:
    explicit ClearWatcher(const BaseGraph& graph) : mGraph(graph) {}

    void notify(const Vertex::Ptr& vertex, const EventType& event, const unsigned int&) override
    {
        check(vertex, event, "v:");
    }
    void notify(const Edge::Ptr& edge, const EventType& event, const unsigned int&) override
    {
        check(edge, event, "e:");
    }

    Labels events;
    std::vector<std::pair<size_t, size_t>> counts; ///< vertices and edges at each event

private:
    template <typename ElementPtr>
    void check(const ElementPtr& element, const EventType& event, const char* kind)
    {
        events.push_back(std::string(event == ELEMENT_REMOVED ? "removed " : "added ") + kind + element->getLabel());
        EXPECT_FALSE(mGraph.contains(element)) << events.back();
        counts.emplace_back(mGraph.getVertexCount(), mGraph.getEdgeCount());
    }

    const BaseGraph& mGraph;
};

} // namespace

TEST_P(BackendConformance, ClearAnnouncesEachRemovalOnceItIsGone)
{
    const BackendExpectations& expected = GetParam();
    BaseGraph::Ptr graph = buildFour();
    auto watcher = std::make_shared<ClearWatcher>(*graph);
    graph->addObserver(watcher);
    graph->clear();

    Labels events;
    std::vector<std::pair<size_t, size_t>> counts;
    for(size_t k = 0; k < expected.edgeOrder.size(); ++k)
    {
        events.push_back("removed e:" + expected.edgeOrder[k]);
        counts.emplace_back(4, 4 - k);
    }
    for(size_t k = 0; k < expected.vertexOrder.size(); ++k)
    {
        events.push_back("removed v:" + expected.vertexOrder[k]);
        counts.emplace_back(3 - k, 0);
    }
    EXPECT_EQ(events, watcher->events);
    EXPECT_EQ(counts, watcher->counts);
    EXPECT_TRUE(graph->empty());
    for(const auto& entry : vertices)
        EXPECT_FALSE(entry.second->hasId(graph->getId())) << entry.first;
    for(const auto& entry : edges)
        EXPECT_FALSE(entry.second->hasId(graph->getId())) << entry.first;

    // The cleared graph is a graph like any other.
    graph->removeObserver(watcher);
    auto x = std::make_shared<Vertex>("x"), y = std::make_shared<Vertex>("y");
    graph->addEdge(std::make_shared<Edge>(x, y, "xy"));
    EXPECT_EQ(2u, graph->getVertexCount());
    EXPECT_EQ((Labels{"xy"}), labels(graph->getOutEdges(x)));
    EXPECT_EQ(x, graph->getVertex(graph->idOf(x)));
}

TEST_P(BackendConformance, ClearPassesOverWhatAnObserverRemovesMeanwhile)
{
    // At the first vertex, an observer walks the graph and takes out every vertex it meets.
    BaseGraph::Ptr graph = buildFour();
    auto observer = std::make_shared<RecordingObserver>();
    Labels walked;
    observer->hook = [&](const std::string& event) {
        if(event != "removed v:" + GetParam().vertexOrder.front())
            return;
        for(const Vertex::Ptr& v : graph->vertices())
        {
            walked.push_back(v->getLabel());
            graph->removeVertex(v);
        }
    };
    graph->addObserver(observer);
    graph->clear();
    EXPECT_EQ(Labels(GetParam().vertexOrder.begin() + 1, GetParam().vertexOrder.end()), walked);
    EXPECT_TRUE(graph->empty());
    EXPECT_EQ(GetParam().vertexOrder.size() + GetParam().edgeOrder.size(), observer->events.size());
    auto x = std::make_shared<Vertex>("x");
    graph->addVertex(x);
    EXPECT_EQ((Labels{"x"}), labels(graph->getAllVertices()));
    EXPECT_EQ(x, graph->getVertex(graph->idOf(x)));
}

TEST_P(BackendConformance, ClearKeepsWhatAnObserverAddsMeanwhile)
{
    BaseGraph::Ptr graph = buildFour();
    auto late = std::make_shared<Vertex>("late");
    auto lateLoop = std::make_shared<Edge>(late, late, "late loop");
    BaseGraph::Ptr copy;
    auto observer = std::make_shared<RecordingObserver>();
    observer->hook = [&](const std::string& event) {
        // Halfway through the vertices: something new, and a copy of the half-cleared graph.
        if(event == "removed v:b" && !graph->contains(late))
        {
            graph->addEdge(lateLoop);
            copy = graph->copy();
        }
    };
    graph->addObserver(observer);
    graph->clear();

    ASSERT_TRUE(copy);
    EXPECT_EQ((Labels{"late"}), labels(graph->getAllVertices()));
    EXPECT_EQ((Labels{"late loop"}), labels(graph->getAllEdges()));
    EXPECT_EQ(late, graph->getVertex(graph->idOf(late)));
    EXPECT_EQ(lateLoop, graph->getEdge(graph->idOf(lateLoop)));
    EXPECT_EQ((Labels{"late loop"}), labels(graph->getOutEdges(late)));
    EXPECT_EQ((Labels{"late loop", "late loop"}), iteratedLabels(graph->getEdgeIterator(late)));

    // The copy holds what the graph held when it was made: the vertices after b, and late.
    Labels copied = labels(copy->getAllVertices());
    std::sort(copied.begin(), copied.end());
    const auto b = std::find(GetParam().vertexOrder.begin(), GetParam().vertexOrder.end(), "b");
    Labels expectedCopy(b + 1, GetParam().vertexOrder.end());
    expectedCopy.push_back("late");
    std::sort(expectedCopy.begin(), expectedCopy.end());
    EXPECT_EQ(expectedCopy, copied);
    EXPECT_EQ((Labels{"late loop"}), labels(copy->getAllEdges()));
    for(const Vertex::Ptr& v : copy->getAllVertices())
        EXPECT_EQ(v, copy->getVertex(copy->idOf(v)));

    graph->removeVertex(late);
    EXPECT_TRUE(graph->empty());
    EXPECT_EQ(0u, graph->getEdgeCount());
}

INSTANTIATE_TEST_SUITE_P(
    Backends, BackendConformance,
    ::testing::Values(BackendExpectations{
        BaseGraph::LEMON_DIRECTED_GRAPH,
        "lemon::DirectedGraph",
        // newest first; edges grouped by source in vertex order
        {"d", "c", "b", "a"},
        {"dd", "ca", "bc", "ac", "ab"},
        {"ac", "ab"},
        {"bc", "ac"},
        {"bc", "ac", "ca"},
        {"dd", "dd"},
        // freed ids come back, the most recently freed first
        {5, 3},
        {"d", "c", "a"},
        1,
        1,
        "tessal::lemon::DirectedGraph",
        // the copy adds the nodes in the source's order
        {2, 1, 0},
        {"a", "b", "c"},
        true,
        {"a", "b", "c", "d"},
        {"ab", "ac", "bc", "ca", "dd"},
        // the LEMON view starts later elements disabled and disables a vertex's edges with it
        false,
        {"dd", "ab"},
        3,
    },
    BackendExpectations{
        BaseGraph::SNAP_DIRECTED_GRAPH,
        "snap::DirectedGraph",
        // order of addition; the edges of a vertex in ascending id
        {"a", "b", "c", "d"},
        {"ab", "ac", "bc", "ca", "dd"},
        {"ab", "ac"},
        {"ac", "bc"},
        {"ac", "bc", "ca"},
        {"dd", "dd"},
        // ids are never reused; a new vertex takes the slot that b left in the iteration
        {6, 7},
        {"a", "d", "c"},
        3,
        3,
        "tessal::snap::DirectedGraph",
        // the copy adds the edges first, each with its end vertices, then the other vertices
        {0, 1, 2},
        {"a", "b", "c"},
        true,
        {"a", "b", "c", "d"},
        {"ab", "ac", "bc", "ca", "dd"},
        // the plain view: later elements enabled, disabling a vertex leaves its edges
        true,
        {"ab", "ac", "bc", "ca", "dd"},
        4,
    },
    BackendExpectations{
        BaseGraph::BOOST_DIRECTED_GRAPH,
        "boost_graph::DirectedGraph",
        // the order of addition everywhere
        {"a", "b", "c", "d"},
        {"ab", "ac", "bc", "ca", "dd"},
        {"ab", "ac"},
        {"ac", "bc"},
        {"ac", "bc", "ca"},
        {"dd", "dd"},
        // ids are counted on and never given twice
        {6, 7},
        {"a", "c", "d"},
        3,
        3,
        "tessal::boost::DirectedGraph",
        // the copy keeps the ids of its source
        {0, 1, 2},
        {"a", "b", "c"},
        true,
        {"a", "b", "c", "d"},
        {"ab", "ac", "bc", "ca", "dd"},
        // the plain view: later elements start enabled, a disabled vertex keeps its edges enabled
        true,
        {"ab", "ac", "bc", "ca", "dd"},
        4,
    }),
    [](const ::testing::TestParamInfo<BackendExpectations>& info) {
        std::string name = info.param.name;
        name.erase(std::remove_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }), name.end());
        return name;
    });
