// The LEMON backend: LEMON handles, id checks, copies by assignment, components, connectivity and
// LEMON Graph Format output. Ids, orders and the shared behaviour are in the conformance suite.
#include "support/TestSupport.hpp"

#include <tessal/lemon/DirectedGraph.hpp>

#include <vardek/logging/Logger.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <sstream>

using namespace tessal;
using tessal::test::labels;
using tessal::test::MapGraph;
using tessal::test::RecordingObserver;
using tessal::test::thrownText;
typedef tessal::lemon::DirectedGraph LemonGraph;
// Uses of it inside the EXPECT macros stand in extra parentheses, because the preprocessor would
// split the braces at their commas.
typedef std::vector<std::string> Labels;

namespace {

/// Opens the protected createSubGraph for the tests.
class ExposedGraph : public LemonGraph
{
public:
    using LemonGraph::createSubGraph;
};

std::shared_ptr<LemonGraph> newGraph()
{
    // Goes through the factory, as other code does. The cast gives null if the factory returns
    // another backend, which the first test asserts against.
    return std::dynamic_pointer_cast<LemonGraph>(BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH));
}

// Expected also from identifyConnectedComponents, whose failed cast is reported under the name of
// createSubGraph.
const std::string kCastError =
    "tessal::lemon::DirectedGraph::createSubGraph: base graph could not be cast to DirectedGraph";

} // namespace

TEST(LemonGraph, GetInstanceGivesTheLemonBackend)
{
    std::shared_ptr<LemonGraph> graph = newGraph();
    ASSERT_TRUE(graph);
    EXPECT_EQ("lemon::DirectedGraph", graph->getImplementationTypeName());
    EXPECT_TRUE(std::dynamic_pointer_cast<LemonGraph>(graph->newInstance()));
    // Elements keep their ids per graph id, so two graphs with the same graph id would mix up
    // their elements' ids.
    EXPECT_NE(graph->getId(), graph->newInstance()->getId());
}

TEST(LemonGraph, HandlesAreTheElementIds)
{
    std::shared_ptr<LemonGraph> graph = newGraph();
    auto a = std::make_shared<Vertex>("a"), b = std::make_shared<Vertex>("b");
    auto ab = std::make_shared<Edge>(a, b, "ab"), ba = std::make_shared<Edge>(b, a, "ba");
    // The end vertices are not added beforehand; addEdge adds them.
    graph->addEdge(ab);
    graph->addEdge(ba);
    for(const Vertex::Ptr& v : {a, b})
    {
        // LEMON counts its ids as int while the elements hold them unsigned, hence the cast.
        EXPECT_EQ(static_cast<int>(v->getId(graph->getId())), graph->getLibraryGraph().id(graph->getNode(v)));
        // Checks the way back as well: the handle found for a vertex leads to the same object, not
        // to an equal one.
        EXPECT_EQ(v, graph->getVertex(graph->getNode(v)));
    }
    for(const Edge::Ptr& e : {ab, ba})
    {
        EXPECT_EQ(static_cast<int>(e->getId(graph->getId())), graph->getLibraryGraph().id(graph->getArc(e)));
        EXPECT_EQ(e, graph->getEdge(graph->getArc(e)));
    }
    // The end vertices come from LEMON, not from the edge object.
    ab->setSourceVertex(std::make_shared<Vertex>("elsewhere"));
    EXPECT_EQ(a, graph->getSourceVertex(ab));
    EXPECT_EQ(b, graph->getTargetVertex(ab));

    // An element that is not in the graph gives a runtime_error, unlike an unknown id, which gives
    // an invalid_argument in the next test.
    auto stranger = std::make_shared<Vertex>("stranger");
    EXPECT_THROW(graph->getNode(stranger), std::runtime_error);
    // Both ends are in the graph but this edge was not added, so knowing the ends is not enough.
    EXPECT_THROW(graph->getArc(std::make_shared<Edge>(a, b)), std::runtime_error);
    EXPECT_THROW(graph->getSourceVertex(std::make_shared<Edge>(a, b)), std::runtime_error);
}

TEST(LemonGraph, LookupOfIdsTheGraphDoesNotHold)
{
    std::shared_ptr<LemonGraph> graph = newGraph();
    auto a = std::make_shared<Vertex>("a"), b = std::make_shared<Vertex>("b");
    auto ab = std::make_shared<Edge>(a, b, "ab");
    graph->addEdge(ab);
    // Frees edge id 0 and then vertex id 0; b keeps id 1.
    graph->removeEdge(ab);
    graph->removeVertex(a);
    // Freed ids (0), ids never given (7) and ids beyond LEMON's range.
    for(unsigned int id : {0u, 7u, static_cast<unsigned int>(INT_MAX) + 1u, UINT_MAX})
    {
        EXPECT_EQ("tessal::lemon::DirectedGraph::getVertex with id '" + std::to_string(id) + "' does not exist",
                  thrownText<std::invalid_argument>([&] { graph->getVertex(id); }));
        EXPECT_EQ("tessal::lemon::DirectedGraph::getEdge with id '" + std::to_string(id) + "' does not exist",
                  thrownText<std::invalid_argument>([&] { graph->getEdge(id); }));
    }
    // INVALID converts to both handle types, so the explicit Node and Arc choose the overload.
    EXPECT_THROW(graph->getVertex(LemonGraph::Node(::lemon::INVALID)), std::invalid_argument);
    EXPECT_THROW(graph->getEdge(LemonGraph::Arc(::lemon::INVALID)), std::invalid_argument);
    // Removing a does not renumber the others.
    EXPECT_EQ(b, graph->getVertex(1));
}

TEST(LemonGraph, AssignmentReplacesTheContent)
{
    std::shared_ptr<LemonGraph> source = newGraph();
    auto a = std::make_shared<Vertex>("a"), b = std::make_shared<Vertex>("b");
    source->addEdge(std::make_shared<Edge>(a, b, "ab"));

    std::shared_ptr<LemonGraph> target = newGraph();
    auto old = std::make_shared<Vertex>("old"), older = std::make_shared<Vertex>("older");
    // Elements the assignment has to drop: two vertices and an edge that know the target's id.
    auto oldEdge = std::make_shared<Edge>(older, old, "old edge");
    target->addEdge(oldEdge);
    auto observer = std::make_shared<RecordingObserver>();
    target->addObserver(observer);
    const uint32_t targetId = target->getId();

    *target = *source;
    // The graph id belongs to the object and is not copied. The old elements must lose their entry
    // for it, or they would still claim to be in this graph.
    EXPECT_EQ(targetId, target->getId());
    EXPECT_FALSE(old->hasId(targetId));
    EXPECT_FALSE(older->hasId(targetId));
    EXPECT_FALSE(oldEdge->hasId(targetId));
    EXPECT_EQ((Labels{"a", "b"}), labels(target->getAllVertices()));
    EXPECT_EQ((Labels{"ab"}), labels(target->getAllEdges()));
    // Ids are given anew and not taken from the source: a was the first vertex there but has id 1
    // here.
    EXPECT_EQ(1u, a->getId(targetId));
    // Neither the removal of the old elements nor the arrival of the new ones is reported to
    // observers.
    EXPECT_TRUE(observer->events.empty());
    // The observers stay.
    target->addVertex(std::make_shared<Vertex>("c"));
    EXPECT_EQ((Labels{"added v:c"}), observer->events);

    *target = *target;
    // Assigning a graph to itself must not clear it first: a, b and c stay, with their ids.
    EXPECT_EQ(3u, target->getVertexCount());
    EXPECT_EQ(1u, a->getId(targetId));
}

TEST(LemonGraph, CreateSubGraphNeedsALemonGraph)
{
    ExposedGraph graph;
    // Null and a graph of another backend fail the same cast, so they share one text.
    EXPECT_EQ(kCastError, thrownText<std::invalid_argument>([&] { graph.createSubGraph(nullptr); }));
    EXPECT_EQ(kCastError, thrownText<std::invalid_argument>([&] { graph.createSubGraph(std::make_shared<MapGraph>()); }));
    EXPECT_EQ(kCastError, thrownText<std::invalid_argument>([&] { graph.identifyConnectedComponents(nullptr); }));
    // The view is always one of the graph passed in.
    std::shared_ptr<LemonGraph> other = newGraph();
    // `graph` is only the object the method is called on; the view belongs to `other`.
    EXPECT_EQ(other, graph.createSubGraph(other)->getBaseGraph());
}

TEST(LemonGraph, ConnectedComponents)
{
    std::shared_ptr<LemonGraph> graph = newGraph();
    auto a = std::make_shared<Vertex>("a"), b = std::make_shared<Vertex>("b"), c = std::make_shared<Vertex>("c");
    graph->addEdge(std::make_shared<Edge>(a, b, "ab"));
    graph->addVertex(c);

    SubGraph::Ptr components = graph->identifyConnectedComponents(graph);
    Vertex::PtrList shown;
    // The iterator starts before the first element: next() moves on and says whether there is one,
    // so it comes before current().
    for(VertexIterator::Ptr it = components->getVertexIterator(); it->next();)
        shown.push_back(it->current());
    // One component is {a, b}, the other {c}. The view shows the two component vertices and hides
    // the rest of the copy.
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ(0u, components->getEdgeCount());

    // In the copy, every vertex has one edge to the vertex of its component.
    BaseGraph::Ptr copy = components->getBaseGraph();
    // The view's base is a copy, so the added vertices and edges do not end up in the given graph.
    EXPECT_NE(BaseGraph::Ptr(graph), copy);
    // In the copy a has two out-edges, "ab" and the one to its component. The latter is added
    // later and comes first in the list, so front() finds it; in another order the result for a
    // would be b. Without an out-edge the result is null, which the check against `shown` rejects.
    auto componentOf = [&](const Vertex::Ptr& v) {
        Edge::PtrList out = copy->getOutEdges(v);
        return out.empty() ? Vertex::Ptr() : out.front()->getTargetVertex();
    };
    EXPECT_EQ(componentOf(a), componentOf(b));
    EXPECT_NE(componentOf(a), componentOf(c));
    for(const Vertex::Ptr& v : {a, b, c})
        EXPECT_TRUE(componentOf(v) == shown[0] || componentOf(v) == shown[1]);
    // 3 vertices and 2 components make 5; the edge "ab" and one component edge for each of the 3
    // vertices make 4.
    EXPECT_EQ(5u, copy->getVertexCount());
    EXPECT_EQ(4u, copy->getEdgeCount());
    // The given graph is untouched.
    EXPECT_EQ(3u, graph->getVertexCount());
    EXPECT_EQ(1u, graph->getEdgeCount());
}

TEST(LemonGraph, ConnectedComponentsOfAnEmptyGraph)
{
    std::shared_ptr<LemonGraph> graph = newGraph();
    vardek::logging::ScopedCapture capture;
    SubGraph::Ptr components = graph->identifyConnectedComponents(graph);
    // An empty graph is no error: there is one Debug message and an empty view, not a null
    // pointer.
    EXPECT_EQ((Labels{"no component found in graph"}), capture.texts(vardek::logging::Debug));
    EXPECT_EQ(0u, components->getVertexCount());
}

TEST(LemonGraph, IsConnected)
{
    // A graph without vertices counts as connected.
    EXPECT_TRUE(newGraph()->isConnected());
    // The edge runs from a to b in both rounds, but the vertices go in in either order. A search
    // that starts at one end and follows edge directions would fail in one of the rounds.
    for(bool targetFirst : {false, true})
    {
        std::shared_ptr<LemonGraph> graph = newGraph();
        auto a = std::make_shared<Vertex>("a"), b = std::make_shared<Vertex>("b");
        graph->addVertex(targetFirst ? b : a);
        graph->addVertex(targetFirst ? a : b);
        EXPECT_FALSE(graph->isConnected());
        graph->addEdge(std::make_shared<Edge>(a, b));
        EXPECT_TRUE(graph->isConnected());
    }
}

TEST(LemonGraph, WritesLemonGraphFormat)
{
    std::shared_ptr<LemonGraph> graph = newGraph();
    std::ostringstream empty;
    graph->write(empty);
    // All sections and column headers are written for an empty graph too. The two leading tabs of
    // the arc header stand above the source and target columns.
    EXPECT_EQ("@nodes\nlabel\tvertices\tvertexId\t\n@arcs\n\t\tlabel\tedges\tedgeId\t\n@attributes\ncaption test\n",
              empty.str());

    // c has no label, so its class name is written in the label column.
    auto a = std::make_shared<Vertex>("a"), b = std::make_shared<Vertex>("b c"), c = std::make_shared<Vertex>();
    for(const Vertex::Ptr& v : {a, b, c})
        graph->addVertex(v);
    graph->addEdge(std::make_shared<Edge>(a, b, "ab"));
    graph->addEdge(std::make_shared<Edge>(c, a));
    // Takes the edge "ab" along and leaves gaps in the ids, which the output must keep: nodes 0
    // and 2, arc 1.
    graph->removeVertex(b);
    std::ostringstream out;
    graph->write(out);
    // The arc row reads: source 2 (c), target 0 (a), LEMON label 1, the text, and edge id 1. The
    // LEMON label and our id agree in each row.
    EXPECT_EQ("@nodes\nlabel\tvertices\tvertexId\t\n0\ta\t0\t\n2\ttessal::Vertex\t2\t\n"
              "@arcs\n\t\tlabel\tedges\tedgeId\t\n2\t0\t1\ttessal::Edge\t1\t\n"
              "@attributes\ncaption test\n",
              out.str());
}
