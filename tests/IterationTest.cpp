// Iterators, range views and the graph queries built on them, on a minimal in-memory backend.
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

using namespace tessal;
using tessal::test::labels;
using tessal::test::MapGraph;
using tessal::test::RecordingObserver;

namespace {

// A small graph for one test, filled through two helpers that return what they add, so a test can
// compare objects and not just labels. Each test makes its own Fixture, so graph ids and contents
// are not shared.
struct Fixture
{
    std::shared_ptr<MapGraph> graph = std::make_shared<MapGraph>();
    Vertex::Ptr add(const std::string& label)
    {
        auto v = std::make_shared<Vertex>(label);
        graph->addVertex(v);
        return v;
    }
    // The edge runs from s to t. An end vertex that is not yet in the graph comes in with the
    // edge; the Contains test relies on this.
    Edge::Ptr connect(const Vertex::Ptr& s, const Vertex::Ptr& t, const std::string& label)
    {
        auto e = std::make_shared<Edge>(s, t, label);
        graph->addEdge(e);
        return e;
    }
};

} // namespace

TEST(Iteration, BaseIterators)
{
    VertexIterator vertices;
    // The two base iterators differ: the vertex one behaves like an empty sequence, while next()
    // of the edge one throws.
    EXPECT_FALSE(vertices.next());
    EXPECT_EQ(nullptr, vertices.current());
    EdgeIterator edges;
    try
    {
        edges.next();
        // Reached only when next() did not throw; FAIL() records the failure and returns from the
        // test.
        FAIL();
    }
    catch(const std::runtime_error& e)
    {
        EXPECT_STREQ("EdgeIterator: next() has not been implemented", e.what());
    }
    // Without a predicate nothing is skipped; with one, skip() returns its answer.
    EXPECT_FALSE(vertices.skip(std::make_shared<Vertex>()));
    vertices.setSkipFunction([](const Vertex::Ptr&) { return true; });
    EXPECT_TRUE(vertices.skip(std::make_shared<Vertex>()));

    // It overrides nothing, so the calls below meet the defaults of the two interfaces.
    struct Plain : VertexIterable, EdgeIterable
    {};
    Plain plain;
    EXPECT_THROW(plain.getVertexIterator(), std::runtime_error);
    try
    {
        // Counting is built on the iterator, so the error names getEdgeIterator and not
        // getEdgeCount. The vertex side works alike.
        plain.getEdgeCount();
        FAIL();
    }
    catch(const std::runtime_error& e)
    {
        EXPECT_STREQ("EdgeIterable::getEdgeIterator not implemented", e.what());
    }
    try
    {
        plain.getVertexCount();
        FAIL();
    }
    catch(const std::runtime_error& e)
    {
        EXPECT_STREQ("VertexIterable::getVertexIterator not implemented", e.what());
    }
}

TEST(Iteration, EmptyAndOneVertex)
{
    Fixture f;
    EXPECT_TRUE(f.graph->empty());
    EXPECT_EQ(0u, f.graph->getVertexCount());
    EXPECT_EQ(0u, f.graph->getEdgeCount());
    EXPECT_TRUE(f.graph->getAllVertices().empty());
    EXPECT_TRUE(f.graph->getAllEdges().empty());
    f.add("v");
    EXPECT_FALSE(f.graph->empty());
    EXPECT_EQ(1u, f.graph->getVertexCount());
    EXPECT_EQ(0u, f.graph->getEdgeCount());
}

TEST(Iteration, SkipPredicateHidesElements)
{
    Fixture f;
    f.add("a");
    f.add("b");
    VertexIterator::Ptr it = f.graph->getVertexIterator();
    // The predicate is set before the first next(), so a is passed over and b is the first element
    // seen.
    it->setSkipFunction([](const Vertex::Ptr& v) { return v->getLabel() == "a"; });
    ASSERT_TRUE(it->next());
    EXPECT_EQ("b", it->current()->getLabel());
    EXPECT_FALSE(it->next());
    // A finished iterator stays finished when it is asked again.
    EXPECT_FALSE(it->next());

    it = f.graph->getVertexIterator();
    it->setSkipFunction([](const Vertex::Ptr&) { return true; });
    EXPECT_FALSE(it->next());
}

TEST(Iteration, RangeViewsVisitWhatNextYields)
{
    Fixture f;
    auto a = f.add("a"), b = f.add("b"), c = f.add("c");
    // Vertex b gets two incoming edges, ab and cb, and one outgoing edge, bc, so the two
    // directions give different lists below.
    f.connect(a, b, "ab");
    f.connect(c, b, "cb");
    f.connect(b, c, "bc");

    std::vector<std::string> seen;
    for(const Vertex::Ptr& v : f.graph->vertices())
        seen.push_back(v->getLabel());
    EXPECT_EQ(labels(f.graph->getAllVertices()), seen);

    seen.clear();
    for(const Edge::Ptr& e : f.graph->edges())
        seen.push_back(e->getLabel());
    EXPECT_EQ((std::vector<std::string>{"ab", "cb", "bc"}), seen);

    seen.clear();
    BaseGraph::VertexEdgeRange in = f.graph->inEdges(b);
    BaseGraph::VertexEdgeRange copied = in; // a copy iterates through itself
    for(const Edge::Ptr& e : copied)
        seen.push_back(e->getLabel());
    EXPECT_EQ((std::vector<std::string>{"ab", "cb"}), seen);
    EXPECT_EQ(seen, labels(f.graph->getInEdges(b)));

    seen.clear();
    for(const Edge::Ptr& e : f.graph->outEdges(b))
        seen.push_back(e->getLabel());
    EXPECT_EQ(std::vector<std::string>{"bc"}, seen);
    EXPECT_EQ(seen, labels(f.graph->getOutEdges(b)));

    Fixture empty;
    // An empty graph gives equal begin and end, so a range loop over it runs no iteration.
    EXPECT_EQ(empty.graph->vertices().begin(), empty.graph->vertices().end());
}

TEST(Iteration, EdgesBetweenTwoVertices)
{
    Fixture f;
    auto v = f.add("v"), w = f.add("w");
    f.connect(v, w, "vw1");
    f.connect(w, v, "wv");
    f.connect(v, w, "vw2");
    // The direction counts, and parallel edges are all returned: vw1 and vw2 run from v to w, wv
    // does not.
    EXPECT_EQ((std::vector<std::string>{"vw1", "vw2"}), labels(f.graph->getEdges(v, w)));
    EXPECT_EQ(std::vector<std::string>{"wv"}, labels(f.graph->getEdges(w, v)));
    // Asking for v to v finds loops alone, so the list is empty until one is added.
    EXPECT_TRUE(f.graph->getEdges(v, v).empty());
    f.connect(v, v, "loop");
    EXPECT_EQ(std::vector<std::string>{"loop"}, labels(f.graph->getEdges(v, v)));
}

TEST(Iteration, Contains)
{
    Fixture f;
    auto a = std::make_shared<Vertex>("a");
    auto b = f.add("b");
    // Building an edge does not put it, or its end vertex a, into a graph.
    auto never = std::make_shared<Edge>(a, b, "never");
    EXPECT_FALSE(f.graph->contains(never));
    EXPECT_FALSE(f.graph->contains(a));
    // Vertex a was not in the graph before; adding the edge brings it in.
    auto e = f.connect(a, b, "ab");
    EXPECT_TRUE(f.graph->contains(a));
    EXPECT_TRUE(f.graph->contains(e));
    f.graph->removeEdge(e);
    EXPECT_FALSE(f.graph->contains(e));
}

TEST(Iteration, ClearAnnouncesEdgesThenVertices)
{
    Fixture f;
    auto a = f.add("a"), b = f.add("b"), c = f.add("c");
    auto ab = f.connect(a, b, "ab"), bc = f.connect(b, c, "bc");
    auto observer = std::make_shared<RecordingObserver>();
    // The observer is attached after filling, so it records removals and no additions.
    f.graph->addObserver(observer);
    f.graph->clear();
    EXPECT_EQ((std::vector<std::string>{"removed e:ab", "removed e:bc", "removed v:a", "removed v:b",
                                        "removed v:c"}),
              observer->events);
    EXPECT_TRUE(f.graph->empty());
    // After clear() no element keeps an id for this graph, although the test still holds the
    // objects.
    for(const GraphElement* element : std::vector<const GraphElement*>{a.get(), b.get(), c.get(), ab.get(), bc.get()})
        EXPECT_FALSE(element->hasId(f.graph->getId()));
}

TEST(Iteration, CloneCopiesEveryElement)
{
    Fixture f;
    auto a = f.add("a"), b = f.add("b");
    auto ab = f.connect(a, b, "ab");
    BaseGraph::Ptr result = f.graph->clone();
    EXPECT_NE(f.graph->getId(), result->getId());
    Vertex::PtrList vertices = result->getAllVertices();
    Edge::PtrList edges = result->getAllEdges();
    ASSERT_EQ(2u, vertices.size());
    ASSERT_EQ(1u, edges.size());
    // The clone holds new objects, while labels and UUIDs are carried over. The indices rely on
    // the backend listing elements in insertion order.
    EXPECT_NE(a, vertices[0]);
    EXPECT_NE(b, vertices[1]);
    EXPECT_NE(ab, edges[0]);
    // The cloned edge has to end at the cloned vertices; ending at a and b would tie the two
    // graphs together.
    EXPECT_EQ(vertices[0], edges[0]->getSourceVertex());
    EXPECT_EQ(vertices[1], edges[0]->getTargetVertex());
    EXPECT_EQ(a->getUuid(), vertices[0]->getUuid());
    EXPECT_EQ(ab->getUuid(), edges[0]->getUuid());
    EXPECT_EQ("ab", edges[0]->getLabel());
    EXPECT_FALSE(a->hasId(result->getId()));
    EXPECT_FALSE(ab->hasId(result->getId()));
}

TEST(Iteration, CloneFailsForAnEdgeWhoseEndVertexWasReplaced)
{
    Fixture f;
    auto a = f.add("a"), b = f.add("b");
    auto ab = f.connect(a, b, "ab");
    // The new target was never added to the graph, so clone() has no copied vertex to connect the
    // edge to.
    ab->setTargetVertex(std::make_shared<Vertex>("stranger"));
    try
    {
        f.graph->clone();
        FAIL();
    }
    catch(const std::runtime_error& e)
    {
        EXPECT_STREQ("tessal::BaseGraph::clone: could not find mapped target vertex -- internal error", e.what());
    }
    // Both ends are foreign now, so the check asks for the exception type and not for which end is
    // reported.
    ab->setSourceVertex(std::make_shared<Vertex>("stranger"));
    EXPECT_THROW(f.graph->clone(), std::runtime_error);
}

TEST(Iteration, CloneEdgesSharesTheVertices)
{
    Fixture f;
    auto a = f.add("a"), b = f.add("b");
    auto ab = f.connect(a, b, "ab");
    BaseGraph::Ptr result = f.graph->cloneEdges();
    // The same vertex object belongs to both graphs, and its associations list the older graph
    // first.
    EXPECT_EQ((std::vector<uint32_t>{f.graph->getId(), result->getId()}), a->getGraphAssociations());
    Edge::PtrList edges = result->getAllEdges();
    ASSERT_EQ(1u, edges.size());
    // Edges are copied even though their end vertices are shared.
    EXPECT_NE(ab, edges[0]);
    EXPECT_EQ(a, edges[0]->getSourceVertex());
    EXPECT_EQ(b, edges[0]->getTargetVertex());
}
