// The SNAP backend: ids from the network's counters, edge lists in ascending id, slot order after
// deletions, copies, lookups of ids it does not hold, and what it leaves to the base versions.
// The behaviour shared with the other backends is in the conformance suite.
#include "support/TestSupport.hpp"

#include <tessal/lemon/DirectedGraph.hpp>
#include <tessal/snap/DirectedGraph.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <sstream>

using namespace tessal;
using tessal::test::iteratedLabels;
using tessal::test::labels;
using tessal::test::MapGraph;
using tessal::test::RecordingObserver;
using tessal::test::thrownText;
// Checks the SNAP backend against fixed ids, orders and error texts. Most tests take a graph from
// newGraph, fill it through addVertex and addEdge, and compare lists of labels or ids. An element
// can be in several graphs and has an id in each, so id queries name the graph by its own id. The
// expected values depend on the exact sequence of additions and removals: ids go on counting,
// while freed slots are used again and decide where an element shows up in a listing.
typedef tessal::snap::DirectedGraph SnapGraph;
typedef std::vector<std::string> Labels;
typedef std::vector<unsigned int> Ids;

namespace {

/// Opens the protected createSubGraph for the tests.
class ExposedGraph : public SnapGraph
{
public:
    using SnapGraph::createSubGraph;
};

// Takes the graph from the factory, not from a constructor. The cast gives null if the factory
// returns another backend, which the first test asserts against.
std::shared_ptr<SnapGraph> newGraph()
{
    return std::dynamic_pointer_cast<SnapGraph>(BaseGraph::getInstance(BaseGraph::SNAP_DIRECTED_GRAPH));
}

// Returns the vertex instead of the id that graph->addVertex gives, because the tests need the
// object and can ask it for its id later.
Vertex::Ptr addVertex(const BaseGraph::Ptr& graph, const std::string& label)
{
    auto vertex = std::make_shared<Vertex>(label);
    graph->addVertex(vertex);
    return vertex;
}

Edge::Ptr addEdge(const BaseGraph::Ptr& graph, const Vertex::Ptr& source, const Vertex::Ptr& target,
                  const std::string& label)
{
    auto edge = std::make_shared<Edge>(source, target, label);
    graph->addEdge(edge);
    return edge;
}

// Compared character for character, so "butcasting" as one word is part of the expected text.
const std::string kCastError = "tessal::snap::DirectedGraph::createSubGraph: can only create a subgraph for a "
                               "directed graph, butcasting of argument failed";

} // namespace

TEST(SnapGraph, GetInstanceGivesTheSnapBackend)
{
    std::shared_ptr<SnapGraph> graph = newGraph();
    ASSERT_TRUE(graph);
    EXPECT_EQ(BaseGraph::SNAP_DIRECTED_GRAPH, graph->getImplementationType());
    EXPECT_EQ("snap::DirectedGraph", graph->getImplementationTypeName());
    BaseGraph::Ptr other = graph->newInstance();
    EXPECT_TRUE(std::dynamic_pointer_cast<SnapGraph>(other));
    // Elements keep their ids under the graph's id, so two graphs sharing one would mix up their
    // entries.
    EXPECT_NE(graph->getId(), other->getId());
    EXPECT_TRUE(other->empty());
}

TEST(SnapGraph, IdsAreTheNetworkIdsAndNeverComeBack)
{
    std::shared_ptr<SnapGraph> graph = newGraph();
    Vertex::Ptr v0 = addVertex(graph, "v0"), v1 = addVertex(graph, "v1"), v2 = addVertex(graph, "v2");
    Edge::Ptr first = addEdge(graph, v0, v2, "first");
    EXPECT_EQ(0u, v0->getId(graph->getId()));
    EXPECT_EQ(0u, first->getId(graph->getId()));
    // The id an element reports is the network's own node id, and the pointer stored there leads
    // to this very vertex, not to a copy.
    for(const Vertex::Ptr& v : {v0, v1, v2})
        EXPECT_EQ(v, graph->getLibraryGraph().GetNDat(v->getId(graph->getId())).get());
    EXPECT_EQ(first, graph->getLibraryGraph().GetEDat(0).get());

    // After removing the vertex with id 1 of three, the next vertex gets id 3.
    graph->removeVertex(v1);
    EXPECT_EQ(3u, graph->addVertex(std::make_shared<Vertex>("v3")));
    // A vertex removed and added again gets a new id; the removed edge's id stays given.
    graph->removeVertex(v0);
    EXPECT_EQ(4u, graph->addVertex(v0));
    EXPECT_EQ(5u, graph->addVertex(v1));
    // "first" had id 0 and went with v0 when that was removed, so the edge counter goes on with 1.
    EXPECT_EQ(1u, graph->addEdge(std::make_shared<Edge>(v0, v2, "second")));
    // v0 and v1 report the ids from their second addition, 4 and 5; v2 was never removed and keeps
    // 2.
    EXPECT_EQ((Ids{4, 5, 2}), (Ids{v0->getId(graph->getId()), v1->getId(graph->getId()), v2->getId(graph->getId())}));
}

TEST(SnapGraph, EdgesOfAVertexComeInAscendingIdWithParallelEdges)
{
    std::shared_ptr<SnapGraph> graph = newGraph();
    Vertex::Ptr a = addVertex(graph, "a"), b = addVertex(graph, "b"), c = addVertex(graph, "c");
    addEdge(graph, a, b, "ab0");
    addEdge(graph, a, b, "ab1");
    // Takes id 2 between the parallel edges, so a's out-edges have the ids 0, 1 and 3.
    addEdge(graph, c, a, "ca");
    addEdge(graph, a, b, "ab3");
    EXPECT_EQ((Labels{"ab0", "ab1", "ab3"}), labels(graph->getOutEdges(a)));
    EXPECT_EQ((Labels{"ab0", "ab1", "ab3"}), labels(graph->getInEdges(b)));
    // In-edges first, then out-edges.
    EXPECT_EQ((Labels{"ca", "ab0", "ab1", "ab3"}), iteratedLabels(graph->getEdgeIterator(a)));
    // Asks for the edges from a to b, so ca is not among them.
    EXPECT_EQ((Labels{"ab0", "ab1", "ab3"}), labels(graph->getEdges(a, b)));

    // Removing the middle one keeps the others in order.
    graph->removeEdge(graph->getEdge(1));
    EXPECT_EQ((Labels{"ab0", "ab3"}), labels(graph->getOutEdges(a)));
    EXPECT_EQ((Labels{"ab0", "ab3"}), labels(graph->getInEdges(b)));

    // Never added to the graph, so there is no node whose edges could be walked. The exception
    // comes when the iterator is requested, not at the first next().
    auto stranger = std::make_shared<Vertex>("stranger");
    EXPECT_THROW(graph->getOutEdgeIterator(stranger), std::runtime_error);
    EXPECT_THROW(graph->getInEdgeIterator(stranger), std::runtime_error);
    EXPECT_THROW(graph->getEdgeIterator(stranger), std::runtime_error);
}

TEST(SnapGraph, RemovingAVertexFreesItsEdgesOutEdgesFirst)
{
    // Edge slots 0..4 hold ab, ba, ac, ca, bc. Removing a frees its out-edges ab, ac and then its
    // in-edges ba, ca; new edges take the most recently freed slot first: ca's, then ba's.
    std::shared_ptr<SnapGraph> graph = newGraph();
    Vertex::Ptr a = addVertex(graph, "a"), b = addVertex(graph, "b"), c = addVertex(graph, "c");
    Edge::PtrList removed;
    for(const char* label : {"ab", "ba", "ac", "ca"})
    {
        // The label spells the ends, source first: "ba" runs from b to a.
        const Vertex::Ptr& source = label[0] == 'a' ? a : label[0] == 'b' ? b : c;
        const Vertex::Ptr& target = label[1] == 'a' ? a : label[1] == 'b' ? b : c;
        removed.push_back(addEdge(graph, source, target, label));
    }
    addEdge(graph, b, c, "bc");
    graph->removeVertex(a);
    for(const Edge::Ptr& edge : removed)
    {
        EXPECT_FALSE(graph->contains(edge)) << edge->getLabel();
        // The one remaining reference is the list's own, as the loop variable is a reference and
        // adds none. A higher count would mean that a freed slot still holds the edge.
        EXPECT_EQ(1, edge.use_count()) << "the graph still holds " << edge->getLabel();
    }
    // Ids are not reused with the slots: bc had 4, so the new edges get 5 and 6.
    EXPECT_EQ(5u, graph->addEdge(std::make_shared<Edge>(c, b, "cb")));
    EXPECT_EQ(6u, graph->addEdge(std::make_shared<Edge>(b, b, "bb")));
    // All edges come in slot order: bb in slot 1 (ba's), cb in slot 3 (ca's), bc in slot 4. By id
    // the order would be bc, cb, bb.
    EXPECT_EQ((Labels{"bb", "cb", "bc"}), labels(graph->getAllEdges()));
    // In-edges cb (5) and bb (6) come first, then out-edges bc (4) and bb (6). The loop bb ends
    // and starts at b, so it shows twice.
    EXPECT_EQ((Labels{"cb", "bb", "bc", "bb"}), iteratedLabels(graph->getEdgeIterator(b)));
}

TEST(SnapGraph, ChangesDuringAWalkNeverReadAFreedPlace)
{
    // The position is past the current element, so removing that one leaves the walk intact.
    std::shared_ptr<SnapGraph> graph = newGraph();
    Vertex::Ptr a = addVertex(graph, "a"), b = addVertex(graph, "b"), c = addVertex(graph, "c");
    addEdge(graph, a, b, "ab");
    addEdge(graph, b, c, "bc");
    Labels walked;
    // The loop header has no increment, because next() both moves on and tells whether there is an
    // element.
    for(VertexIterator::Ptr it = graph->getVertexIterator(); it->next();)
    {
        walked.push_back(it->current()->getLabel());
        graph->removeVertex(it->current());
    }
    EXPECT_EQ((Labels{"a", "b", "c"}), walked);
    EXPECT_TRUE(graph->empty());

    // Removing the element ahead, or the vertex whose edges are walked, ends the walk before the
    // freed place is read.
    graph = newGraph();
    addVertex(graph, "a");
    addVertex(graph, "b");
    Vertex::Ptr d = addVertex(graph, "d");
    // The loop gives d edges to walk, so edgeIt has something ahead of it when d goes away.
    addEdge(graph, d, d, "dd");
    VertexIterator::Ptr vertexIt = graph->getVertexIterator();
    // The walk now stands on a and its position is already at b, the vertex with id 1 that the
    // next line removes.
    ASSERT_TRUE(vertexIt->next());
    graph->removeVertex(graph->getVertex(1));
    EXPECT_THROW(vertexIt->next(), std::runtime_error);
    tessal::EdgeIterator::Ptr edgeIt = graph->getEdgeIterator(d);
    // Removes dd as well. edgeIt was created before and has not moved yet, so its first step
    // already meets the freed vertex.
    graph->removeVertex(d);
    EXPECT_THROW(edgeIt->next(), std::runtime_error);
}

TEST(SnapGraph, LookupOfIdsTheGraphDoesNotHold)
{
    std::shared_ptr<SnapGraph> graph = newGraph();
    Vertex::Ptr a = addVertex(graph, "a"), b = addVertex(graph, "b");
    Edge::Ptr ab = addEdge(graph, a, b, "ab");
    addEdge(graph, b, a, "ba");
    graph->removeEdge(ab);
    graph->removeVertex(a); // takes ba (edge 1) with it
    // Removed ids (0, 1), ids never given (7) and the largest id.
    for(unsigned int id : {0u, 1u, 7u, UINT_MAX})
    {
        // Vertex id 1 is b, which is still there, while edge id 1 was ba. So just the vertex
        // lookup is skipped for this id.
        if(id != 1)
        {
            EXPECT_EQ("tessal::snap::DirectedGraph::getVertex with id '" + std::to_string(id) + "' does not exist",
                      thrownText<std::invalid_argument>([&] { graph->getVertex(id); }));
        }
        EXPECT_EQ("tessal::snap::DirectedGraph::getEdge with id '" + std::to_string(id) + "' does not exist",
                  thrownText<std::invalid_argument>([&] { graph->getEdge(id); }));
    }
    // The failed lookups have left the graph as it was: b is found and is the one vertex.
    EXPECT_EQ(b, graph->getVertex(1));
    EXPECT_EQ(1u, graph->getVertexCount());
    EXPECT_EQ(0u, graph->getEdgeCount());
}

TEST(SnapGraph, EndVerticesComeFromTheNetwork)
{
    std::shared_ptr<SnapGraph> graph = newGraph();
    Vertex::Ptr a = addVertex(graph, "a"), b = addVertex(graph, "b");
    Edge::Ptr ab = addEdge(graph, a, b, "ab");
    // Changes the edge object alone; the network still joins a and b. If the graph asked the edge
    // for its source, the next check would get "elsewhere".
    ab->setSourceVertex(std::make_shared<Vertex>("elsewhere"));
    EXPECT_EQ(a, graph->getSourceVertex(ab));
    EXPECT_EQ(b, graph->getTargetVertex(ab));
    // Both ends are in the graph, but the edge itself was never added, and that alone must make
    // the queries throw.
    auto stranger = std::make_shared<Edge>(a, b, "stranger");
    EXPECT_THROW(graph->getSourceVertex(stranger), std::runtime_error);
    EXPECT_THROW(graph->getTargetVertex(stranger), std::runtime_error);
}

TEST(SnapGraph, CopyAddsTheEdgesFirstAndKeepsVerticesWithoutEdges)
{
    std::shared_ptr<SnapGraph> graph = newGraph();
    Vertex::Ptr a = addVertex(graph, "a"), b = addVertex(graph, "b"), c = addVertex(graph, "c"),
                d = addVertex(graph, "d");
    // The edges are chosen so that adding them first changes the vertex ids: c has 2 in the source
    // and gets 0 in the copy.
    Edge::Ptr ca = addEdge(graph, c, a, "ca"), bc = addEdge(graph, b, c, "bc");
    // Registered before the copy is made, so that any notification sent while copying would be
    // recorded.
    auto observer = std::make_shared<RecordingObserver>();
    graph->addObserver(observer);

    BaseGraph::Ptr copy = graph->copy();
    ASSERT_TRUE(std::dynamic_pointer_cast<SnapGraph>(copy));
    // The copy holds the same element objects as the source. Each of them then has two ids, told
    // apart by the graph's id.
    const uint32_t id = copy->getId();
    EXPECT_NE(graph->getId(), id);
    // c and a come with the first edge, b with the second, d last.
    EXPECT_EQ((Ids{1, 2, 0, 3}), (Ids{a->getId(id), b->getId(id), c->getId(id), d->getId(id)}));
    EXPECT_EQ((Ids{0, 1}), (Ids{ca->getId(id), bc->getId(id)}));
    // Nothing has been removed from the copy, so its slot order is still the order in which the
    // elements came in.
    EXPECT_EQ((Labels{"c", "a", "b", "d"}), labels(copy->getAllVertices()));
    EXPECT_EQ((Labels{"ca", "bc"}), labels(copy->getAllEdges()));
    for(const Vertex::Ptr& v : {a, b, c, d})
        EXPECT_EQ(v, copy->getVertex(v->getId(id)));
    // The source keeps its ids and nobody was told.
    EXPECT_EQ((Ids{0, 1, 2, 3}), (Ids{a->getId(graph->getId()), b->getId(graph->getId()), c->getId(graph->getId()),
                                      d->getId(graph->getId())}));
    EXPECT_TRUE(observer->events.empty());

    // Vertices only.
    std::shared_ptr<SnapGraph> unconnected = newGraph();
    for(const char* label : {"x", "y", "z"})
        addVertex(unconnected, label);
    // Without edges no vertex is pulled forward, so the copy keeps the source's order.
    EXPECT_EQ((Labels{"x", "y", "z"}), labels(unconnected->copy()->getAllVertices()));
    EXPECT_TRUE(newGraph()->copy()->empty());
}

TEST(SnapGraph, DestructionReleasesTheElementsAndLeavesTheirEntries)
{
    // Held outside the block, so a outlives the graph and can be asked for its id afterwards.
    Vertex::Ptr a = std::make_shared<Vertex>("a");
    std::weak_ptr<Edge> edge;
    std::weak_ptr<Vertex> b;
    uint32_t id = 0;
    {
        std::shared_ptr<SnapGraph> graph = newGraph();
        id = graph->getId();
        // b is created inside the call and held by the edge, so once ab and the graph are gone
        // nothing in the test keeps it alive.
        auto ab = std::make_shared<Edge>(a, std::make_shared<Vertex>("b"), "ab");
        // Neither end was added before; adding the edge brings them in, with a as the source first
        // and so with id 0.
        graph->addEdge(ab);
        // Weak pointers watch the elements without keeping them alive; a shared_ptr here would
        // make the expired() checks fail.
        edge = ab;
        b = ab->getTargetVertex();
    }
    EXPECT_TRUE(edge.expired());
    EXPECT_TRUE(b.expired());
    // The graph is gone, but a still answers for its id with the 0 it got there.
    EXPECT_EQ(0u, a->getId(id));
}

TEST(SnapGraph, CreateSubGraphNeedsASnapGraph)
{
    // Built directly instead of by newGraph, because createSubGraph is protected in SnapGraph and
    // public just in this derived class.
    ExposedGraph graph;
    // Null, a LEMON graph and the test support's MapGraph must all be refused with the same text.
    EXPECT_EQ(kCastError, thrownText<std::invalid_argument>([&] { graph.createSubGraph(nullptr); }));
    EXPECT_EQ(kCastError, thrownText<std::invalid_argument>(
                              [&] { graph.createSubGraph(BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH)); }));
    EXPECT_EQ(kCastError, thrownText<std::invalid_argument>([&] { graph.createSubGraph(std::make_shared<MapGraph>()); }));
    // The view is always one of the graph passed in.
    std::shared_ptr<SnapGraph> other = newGraph();
    EXPECT_EQ(other, graph.createSubGraph(other)->getBaseGraph());
}

TEST(SnapGraph, ComponentQueriesAreLeftToTheBaseVersions)
{
    std::shared_ptr<SnapGraph> graph = newGraph();
    addVertex(graph, "a");
    // The message names tessal::Algorithms, not the SNAP class, which shows that the call reached
    // the base version.
    EXPECT_EQ("tessal::Algorithms::identifyConnectedComponents has not been implemented",
              thrownText<std::runtime_error>([&] { graph->identifyConnectedComponents(graph); }));
    EXPECT_EQ("tessal::Algorithms::isConnected has not been implemented",
              thrownText<std::runtime_error>([&] { graph->isConnected(); }));
}

TEST(SnapGraph, SerializableWrapsOneElementAndSavesNothing)
{
    // Default construction must give a null element, so get() can be called before anything was
    // stored.
    tessal::snap::Serializable<Vertex::Ptr> empty;
    EXPECT_FALSE(empty.get());
    auto vertex = std::make_shared<Vertex>("v");
    tessal::snap::Serializable<Vertex::Ptr> data(vertex);
    EXPECT_EQ(vertex, data.get());
    std::ostringstream out;
    // Save takes a stream but leaves it untouched, so an element cannot be restored from what was
    // saved.
    data.Save(out);
    EXPECT_TRUE(out.str().empty());
}
