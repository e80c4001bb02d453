// The abstract graph's add and remove road and its observers, on a minimal in-memory backend.
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

using namespace tessal;
using tessal::test::MapGraph;
using tessal::test::RecordingObserver;

namespace {

// GoogleTest builds a new fixture object for each test, so a test starts with an empty graph whose
// one registered observer is the recorder. That lets the tests compare the whole event list
// instead of searching in it.
class BaseGraphRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        graph = std::make_shared<MapGraph>();
        observer = std::make_shared<RecordingObserver>();
        graph->addObserver(observer);
    }

    Vertex::Ptr vertex(const std::string& label) { return std::make_shared<Vertex>(label); }
    // Null end vertices are passed on unchanged; EdgeErrorsComeInOrder needs this to build edges
    // without a source or target.
    Edge::Ptr edge(const Vertex::Ptr& s, const Vertex::Ptr& t, const std::string& label)
    {
        return std::make_shared<Edge>(s, t, label);
    }

    std::shared_ptr<MapGraph> graph;
    RecordingObserver::Ptr observer;
};

// Turns the outcome of a call into text, so one comparison checks both that it threw and what it
// said. A call that returns normally yields "(no exception)", which then shows up as a mismatch.
// The exception's type is not checked here.
std::string what(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch(const std::exception& e)
    {
        return e.what();
    }
    return "(no exception)";
}

} // namespace

TEST(BaseGraph, GetInstanceRejectsUnknownTypes)
{
    // The run of twenty spaces is part of the expected message and is built by count so that it
    // can be read. For the value 3 the full text ends in "implementation type: 3", for -1 in
    // "implementation type: -1".
    const std::string prefix = "BaseGraph::getInstance: requested instanciation of unknown" + std::string(20, ' ') +
                               "implementation type: ";
    for(int value : {3, -1})
    {
        try
        {
            BaseGraph::getInstance(static_cast<BaseGraph::ImplementationType>(value));
            // Reached when getInstance returns instead of throwing. FAIL also leaves the test
            // function, so the remaining value is then not tried.
            FAIL() << value;
        }
        catch(const std::invalid_argument& e)
        {
            EXPECT_EQ(prefix + std::to_string(value), e.what());
        }
    }
}

TEST(BaseGraph, ImplementationTypeTexts)
{
    EXPECT_EQ("boost_graph::DirectedGraph", BaseGraph::ImplementationTypeTxt.at(BaseGraph::BOOST_DIRECTED_GRAPH));
    EXPECT_EQ("lemon::DirectedGraph", BaseGraph::ImplementationTypeTxt.at(BaseGraph::LEMON_DIRECTED_GRAPH));
    EXPECT_EQ("snap::DirectedGraph", BaseGraph::ImplementationTypeTxt.at(BaseGraph::SNAP_DIRECTED_GRAPH));
    // Together with the three lookups above, the size pins the whole table: a type added with its
    // text must also be added here.
    EXPECT_EQ(3u, BaseGraph::ImplementationTypeTxt.size());
    EXPECT_EQ("boost_graph::DirectedGraph", MapGraph().getImplementationTypeName());
}

TEST(BaseGraph, GraphIdsGrowByOne)
{
    // The declarators are initialised from left to right, so second is built directly after first.
    // Just the difference is checked, because graphs built earlier in the same process shift the
    // absolute ids.
    MapGraph first, second;
    EXPECT_EQ(first.getId() + 1, second.getId());
    EXPECT_TRUE(first.isDirected());
}

TEST(BaseGraph, BaseVersionsThrowTheirTexts)
{
    // A backend that overrides nothing.
    struct Bare : BaseGraph
    {
        // Using declarations in a struct are public, so the lambdas below can call the internal
        // functions even where the base class restricts access to them.
        Bare() : BaseGraph(LEMON_DIRECTED_GRAPH, true) {}
        using BaseGraph::addEdgeInternal;
        using BaseGraph::addVertexInternal;
        using BaseGraph::createSubGraph;
        using BaseGraph::removeEdgeInternal;
        using BaseGraph::removeVertexInternal;
    };
    auto bare = std::make_shared<Bare>();
    auto v = std::make_shared<Vertex>("v");
    auto e = std::make_shared<Edge>(v, v);
    // Pairs a call with its full expected text. The prefixes are not uniform, and the three
    // overloads taking a vertex share one text, so each entry spells it out. The cast entry
    // reaches the overload without arguments through the EdgeIterable interface. The last entry
    // calls the public addVertex and expects the text of addVertexInternal, which shows that the
    // public road ends in the backend's function.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { bare->getVertexIterator(); }, "tessal::BaseGraph::getVertexIterator has not been implemented"},
        {[&] { bare->getEdgeIterator(); }, "tessal::BaseGraph::getEdgeIterator has not been implemented"},
        {[&] { static_cast<EdgeIterable&>(*bare).getEdgeIterator(); },
         "tessal::BaseGraph::getEdgeIterator has not been implemented"},
        {[&] { bare->getEdgeIterator(v); }, "BaseGraph::getEdgeIterator: not implemented"},
        {[&] { bare->getInEdgeIterator(v); }, "BaseGraph::getEdgeIterator: not implemented"},
        {[&] { bare->getOutEdgeIterator(v); }, "BaseGraph::getEdgeIterator: not implemented"},
        {[&] { bare->copy(); }, "BaseGraph::copy: not implemented"},
        {[&] { bare->newInstance(); }, "BaseGraph::newInstance: not implemented"},
        {[&] { bare->getVertex(0); }, "tessal::BaseGraph::getVertex has not been implemented"},
        {[&] { bare->getEdge(0); }, "BaseGraph::getEdge: not implemented"},
        {[&] { bare->addVertexInternal(v); }, "BaseGraph::addVertexInternal: not implemented"},
        {[&] { bare->removeVertexInternal(v); }, "BaseGraph::removeVertexInternal: not implemented"},
        {[&] { bare->addEdgeInternal(e, 0, 0); }, "BaseGraph::addEdgeInternal: not implemented"},
        {[&] { bare->removeEdgeInternal(e); }, "BaseGraph::removeEdgeInternal: not implemented"},
        {[&] { bare->createSubGraph(bare); }, "BaseGraph::createSubGraph: not implemented"},
        {[&] { bare->identifyConnectedComponents(bare); },
         "tessal::Algorithms::identifyConnectedComponents has not been implemented"},
        {[&] { bare->isConnected(); }, "tessal::Algorithms::isConnected has not been implemented"},
        {[&] { bare->addVertex(v); }, "BaseGraph::addVertexInternal: not implemented"},
    };
    for(const auto& c : cases)
        EXPECT_EQ(c.second, what(c.first));
}

TEST_F(BaseGraphRoad, AddingAVertexTwiceFailsAndAnnouncesOnce)
{
    auto v = vertex("v");
    // Element ids count from 0 within a graph. The second call below must throw before the
    // observer is told, so one event and one graph id remain.
    EXPECT_EQ(0u, graph->addVertex(v));
    EXPECT_EQ("BaseGraph: vertex already exists in this graph", what([&] { graph->addVertex(v); }));
    EXPECT_EQ(std::vector<std::string>{"added v:v"}, observer->events);
    EXPECT_EQ(std::vector<unsigned int>{graph->getId()}, observer->graphIds);
}

TEST_F(BaseGraphRoad, AddingAnEdgeBringsInItsEndVerticesFirst)
{
    auto a = vertex("a"), b = vertex("b");
    // Neither end is in the graph yet, so both are added first, source before target. An observer
    // has therefore heard of both ends by the time the edge is announced.
    unsigned int id = graph->addEdge(edge(a, b, "ab"));
    // Edges have an id sequence of their own: the id is 0 although two vertices were added during
    // the same call.
    EXPECT_EQ(0u, id);
    EXPECT_EQ((std::vector<std::string>{"added v:a", "added v:b", "added e:ab"}), observer->events);
    EXPECT_EQ(std::vector<unsigned int>(3, graph->getId()), observer->graphIds);
    EXPECT_TRUE(graph->contains(a));
    EXPECT_TRUE(graph->contains(b));

    // Clearing the record limits the next comparison to one call. Vertex a is known by now, so
    // just c is announced ahead of "ac"; the loop on c afterwards brings in no vertex at all.
    observer->events.clear();
    auto c = vertex("c");
    graph->addEdge(edge(a, c, "ac"));
    EXPECT_EQ((std::vector<std::string>{"added v:c", "added e:ac"}), observer->events);

    observer->events.clear();
    graph->addEdge(edge(c, c, "loop"));
    EXPECT_EQ(std::vector<std::string>{"added e:loop"}, observer->events);
}

TEST_F(BaseGraphRoad, EdgeErrorsComeInOrder)
{
    auto a = vertex("a");
    auto e = edge(a, a, "e");
    graph->addEdge(e);
    // The edge now breaks two rules at once, being stored already and lacking a source, so the
    // text tells which check comes first.
    e->setSourceVertex(nullptr);
    // Membership is tested before the end vertices.
    EXPECT_EQ("BaseGraph: edge 'e' already exists in this graph", what([&] { graph->addEdge(e); }));

    observer->events.clear();
    EXPECT_EQ("BaseGraph: cannot add edge 'x' since it has no source vertex specified",
              what([&] { graph->addEdge(edge(nullptr, a, "x")); }));
    // With an empty label the message falls back to the class name, as an unlabelled edge's
    // toString does.
    EXPECT_EQ("BaseGraph: cannot add edge 'tessal::Edge' since it has no target vertex specified",
              what([&] { graph->addEdge(edge(a, nullptr, "")); }));
    EXPECT_TRUE(observer->events.empty());
}

TEST_F(BaseGraphRoad, AnObserverThatThrowsOnAnEdgeLeavesNoHalfAddedEdge)
{
    auto a = vertex("a"), b = vertex("b");
    auto e = edge(a, b, "ab");
    // The hook throws for the edge event alone, so the announcements of a and b pass and the
    // failure comes at the last step of addEdge.
    observer->hook = [](const std::string& event) {
        if(event == "added e:ab")
            throw std::logic_error("observer refuses");
    };
    EXPECT_THROW(graph->addEdge(e), std::logic_error);
    // Membership, the backend's store and the edge count must all be back where they were;
    // checking one of them would miss a partial undo.
    EXPECT_FALSE(graph->contains(e));
    EXPECT_EQ(0u, graph->storedEdgeCount());
    EXPECT_EQ(0u, graph->getEdgeCount());
    // The end vertices were added and announced before the edge failed; they stay.
    EXPECT_EQ(2u, graph->getVertexCount());

    observer->hook = nullptr;
    // Adding the same edge object again would fail with "already exists" if the undo had left a
    // trace of its membership.
    graph->addEdge(e);
    EXPECT_TRUE(graph->contains(e));
    EXPECT_EQ(1u, graph->getEdgeCount());
}

TEST_F(BaseGraphRoad, ABackendFailureAfterStoringLeavesNoEdge)
{
    // The backend throws once the edge is already in its store, so addEdge has to take it out
    // again before it lets the exception through.
    graph->failAfterStoringEdge = true;
    auto e = edge(vertex("a"), vertex("b"), "ab");
    EXPECT_THROW(graph->addEdge(e), std::runtime_error);
    EXPECT_FALSE(graph->contains(e));
    EXPECT_EQ(0u, graph->storedEdgeCount());
}

TEST_F(BaseGraphRoad, ObserversCanChangeTheObserverSetWhileTold)
{
    auto late = std::make_shared<RecordingObserver>();
    // The hook runs in the middle of an announcement, registers a second observer and unregisters
    // its own. Both changes count from the next event on: late is not told of a, during whose
    // announcement it joined, and observer is not told of b. The loop that tells the observers
    // must therefore cope with the set changing under it.
    observer->hook = [&](const std::string&) {
        graph->addObserver(late);
        graph->removeObserver(observer);
    };
    graph->addVertex(vertex("a"));
    graph->addVertex(vertex("b"));
    EXPECT_EQ(std::vector<std::string>{"added v:a"}, observer->events);
    EXPECT_EQ(std::vector<std::string>{"added v:b"}, late->events);
}

TEST_F(BaseGraphRoad, ObserverAddedTwiceIsToldOnce)
{
    // SetUp has registered this observer already, so this is the second registration. A single
    // removeObserver must then be enough: the count stays at 1 after b is added.
    graph->addObserver(observer);
    graph->addVertex(vertex("a"));
    EXPECT_EQ(1u, observer->events.size());
    graph->removeObserver(observer);
    graph->addVertex(vertex("b"));
    EXPECT_EQ(1u, observer->events.size());
}

TEST_F(BaseGraphRoad, ObserversAreToldInAddressOrderAndAnExceptionStopsTheRest)
{
    std::vector<RecordingObserver::Ptr> observers = {observer, std::make_shared<RecordingObserver>(),
                                                     std::make_shared<RecordingObserver>()};
    // The first entry is registered already and adding it again has no effect; it is in the list
    // so that the sort below covers all three observers.
    for(auto& o : observers)
        graph->addObserver(o);
    // Comparing shared pointers compares the addresses they hold, so after the sort an index
    // equals the position in address order. The order of creation would not do, since the
    // allocator may hand out addresses in any order.
    std::sort(observers.begin(), observers.end());
    std::vector<size_t> order;
    // The index is captured by value, so each hook reports its own position, while all of them
    // write to the same vector.
    for(size_t i = 0; i < observers.size(); ++i)
        observers[i]->hook = [&order, i](const std::string&) { order.push_back(i); };
    graph->addVertex(vertex("a"));
    EXPECT_EQ((std::vector<size_t>{0, 1, 2}), order);

    order.clear();
    // The middle observer notes its index and then throws. Index 2 is missing from the result, and
    // the exception reaches the caller of addVertex.
    observers[1]->hook = [&order](const std::string&) {
        order.push_back(1);
        throw std::runtime_error("stop");
    };
    EXPECT_THROW(graph->addVertex(vertex("b")), std::runtime_error);
    EXPECT_EQ((std::vector<size_t>{0, 1}), order);
}

TEST_F(BaseGraphRoad, OneVertexInTwoGraphs)
{
    auto other = std::make_shared<MapGraph>();
    auto v = vertex("v");
    graph->addVertex(v);
    other->addVertex(v);
    // Associations are listed by ascending graph id. The fixture's graph was built before other,
    // so its id is the smaller one and comes first.
    EXPECT_EQ((std::vector<uint32_t>{graph->getId(), other->getId()}), v->getGraphAssociations());
    graph->removeVertex(v);
    EXPECT_EQ(std::vector<uint32_t>{other->getId()}, v->getGraphAssociations());
    EXPECT_TRUE(other->contains(v));
}

TEST_F(BaseGraphRoad, RemovingAVertexDropsItsEdgesSilently)
{
    auto a = vertex("a"), b = vertex("b");
    auto e = edge(a, b, "ab");
    graph->addEdge(e);
    observer->events.clear();

    // The edge "ab" goes with its end vertex but no "removed e:ab" is sent. An observer that keeps
    // its own list of edges has to drop them itself when it hears of the vertex.
    graph->removeVertex(a);
    EXPECT_EQ(std::vector<std::string>{"removed v:a"}, observer->events);
    EXPECT_FALSE(graph->contains(a));
    EXPECT_FALSE(graph->contains(e));
    EXPECT_EQ("BaseGraph: edge cannot be removed, since it does not exist in this graph",
              what([&] { graph->removeEdge(e); }));

    observer->events.clear();
    // The edge gets id 1, since the 0 it had before its removal is not handed out again. Vertex b
    // never left, so just a is announced anew.
    unsigned int id = graph->addEdge(e);
    EXPECT_EQ(1u, id);
    EXPECT_EQ((std::vector<std::string>{"added v:a", "added e:ab"}), observer->events);
}

TEST_F(BaseGraphRoad, RemovingWhatIsNotThereFailsSilently)
{
    EXPECT_EQ("BaseGraph: vertex cannot be removed, since it does not exist in this graph",
              what([&] { graph->removeVertex(vertex("v")); }));
    EXPECT_TRUE(observer->events.empty());
}

TEST_F(BaseGraphRoad, ClearRemovesEdgesThenVerticesAndPassesOverWhatAnObserverRemoved)
{
    auto a = vertex("a"), b = vertex("b"), c = vertex("c");
    auto bc = edge(b, c, "bc");
    graph->addEdge(edge(a, b, "ab"));
    graph->addEdge(bc);
    graph->addEdge(edge(c, a, "ca"));
    observer->events.clear();
    // Clearing starts with "ab", and the hook then removes c, which takes "bc" and "ca" away
    // without events. The clear must skip those two edges and later c itself, leaving a and b. The
    // hook is also called for "removed v:c" but does not match it, so it does not recurse.
    observer->hook = [&](const std::string& event) {
        if(event == "removed e:ab")
            graph->removeVertex(c); // takes "bc" and "ca" with it
    };

    graph->clear();
    // The recorder notes an event before it calls its hook; otherwise "removed v:c" would stand
    // ahead of "removed e:ab".
    EXPECT_EQ((std::vector<std::string>{"removed e:ab", "removed v:c", "removed v:a", "removed v:b"}),
              observer->events);
    EXPECT_TRUE(graph->empty());
    EXPECT_EQ(0u, graph->getEdgeCount());
}

TEST_F(BaseGraphRoad, RemoveEdgesBetweenTwoVertices)
{
    auto v = vertex("v"), w = vertex("w");
    graph->addEdge(edge(v, w, "vw1"));
    graph->addEdge(edge(v, w, "vw2"));
    graph->addEdge(edge(w, v, "wv"));
    graph->addEdge(edge(v, v, "loop"));
    observer->events.clear();

    // Edges in both directions count: two from v to w and one from w to v make 3. The loop on v
    // touches just one of the two vertices and stays, which the second half relies on.
    EXPECT_EQ(3u, graph->removeEdges(v, w));
    EXPECT_EQ((std::vector<std::string>{"removed e:vw1", "removed e:vw2", "removed e:wv"}), observer->events);

    // A loop stands in both directions but is removed, and counted, once.
    graph->addEdge(edge(v, v, "loop2"));
    observer->events.clear();
    EXPECT_EQ(2u, graph->removeEdges(v, v));
    EXPECT_EQ((std::vector<std::string>{"removed e:loop", "removed e:loop2"}), observer->events);
    EXPECT_EQ(0u, graph->getEdgeCount());
}

TEST_F(BaseGraphRoad, TransactionsAreOnlyAnnounced)
{
    // Start and stop are passed to the observers and nothing is held back in between: the vertex
    // is announced at once, not at the stop.
    graph->transactionEvent(TRANSACTION_START);
    graph->addVertex(vertex("v"));
    graph->transactionEvent(TRANSACTION_STOP);
    EXPECT_EQ((std::vector<std::string>{"start", "added v:v", "stop"}), observer->events);
}
