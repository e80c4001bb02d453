// Percolation by uniform random removal on every backend: removals against a reference draw,
// the probabilities at the edges of their range, accumulation, reset and reproducibility.
#include "support/TestSupport.hpp"

#include <tessal/SubGraph.hpp>
#include <tessal/percolation/Percolation.hpp>
#include <tessal/percolation/RandomNumberGenerator.hpp>
#include <tessal/percolation/UniformRandomEdgeRemoval.hpp>
#include <tessal/percolation/UniformRandomVertexRemoval.hpp>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace tessal;
using tessal::percolation::Event;
using tessal::percolation::Percolation;
using tessal::percolation::RandomNumberGenerator;
using tessal::percolation::strategies::UniformRandomEdgeRemoval;
using tessal::percolation::strategies::UniformRandomVertexRemoval;
using tessal::test::iteratedLabels;
using tessal::test::thrownText;

namespace {

typedef std::vector<std::string> Labels;

// Keeps the order of the events, so comparing the result with a list of labels also checks the
// order of removal.
Labels eventLabels(const std::vector<Event>& events)
{
    Labels result;
    for(const Event& event : events)
        result.push_back(event.getElement()->getLabel());
    return result;
}

struct Backend
{
    BaseGraph::ImplementationType type;
    std::string name;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Backend. Without it, failure messages would show the parameter as raw bytes.
void PrintTo(const Backend& backend, std::ostream* out)
{
    *out << backend.name;
}

// Each test body runs once per backend and builds its graph through build, which reads the backend
// from GetParam.
class PercolationTest : public ::testing::TestWithParam<Backend>
{
protected:
    /// Vertices v0..v(n-1) and edges e0..e(m-1), edge k from vertex (3k mod n) to vertex (7k+1 mod
    /// n): loops and parallel edges among them.
    BaseGraph::Ptr build(size_t vertexCount, size_t edgeCount)
    {
        BaseGraph::Ptr graph = BaseGraph::getInstance(GetParam().type);
        Vertex::PtrList vertices;
        for(size_t i = 0; i < vertexCount; ++i)
        {
            vertices.push_back(std::make_shared<Vertex>("v" + std::to_string(i)));
            graph->addVertex(vertices.back());
        }
        // With 5 vertices, edge 1 is a loop (3 % 5 = 3 and 8 % 5 = 3), and edges 0 and 5 both run
        // from v0 to v1. The modulo needs at least one vertex as soon as an edge is asked for;
        // with no edges it is never evaluated.
        for(size_t k = 0; k < edgeCount; ++k)
            graph->addEdge(std::make_shared<Edge>(vertices[3 * k % vertexCount], vertices[(7 * k + 1) % vertexCount],
                                                  "e" + std::to_string(k)));
        return graph;
    }

    /// What a strategy with this probability and seed removes from the labels, in order, drawing
    /// one number from `generator` per label.
    static Labels reference(const Labels& enabled, double probability, const RandomNumberGenerator& generator)
    {
        Labels removed;
        // The probability is the chance to stay: at 0.6 a drawn 0.5 keeps the element and a drawn
        // 0.7 removes it. The negated "less than" matters for NaN, where the comparison is false
        // and everything is removed; ">=" would keep everything instead.
        for(const std::string& label : enabled)
            if(!(generator.getUniformPositiveNumber() < probability))
                removed.push_back(label);
        return removed;
    }
};

} // namespace

TEST_P(PercolationTest, EdgeRemovalDrawsOneNumberPerEnabledEdgeAndAccumulates)
{
    BaseGraph::Ptr graph = build(10, 40);
    Percolation percolation(graph);
    auto strategy = std::make_shared<UniformRandomEdgeRemoval>(0.6, 42);
    // Seeded like the strategy and shared by both reference calls below. Drawing advances it
    // although it is const, so the second call goes on where the first stopped.
    const RandomNumberGenerator generator(42);

    // Read before apply, which changes what the view iterates over. This order is also the order
    // in which numbers are handed out to the edges.
    const Labels enabledBefore = iteratedLabels(percolation.getSubGraph()->getEdgeIterator());
    ASSERT_EQ(40u, enabledBefore.size());
    const std::vector<Event> first = percolation.apply(strategy);
    EXPECT_EQ(reference(enabledBefore, 0.6, generator), eventLabels(first));
    // An empty list would let the loop over the events below pass without checking anything.
    EXPECT_FALSE(first.empty());

    // The second application draws only for the edges the first left enabled, continuing the
    // sequence.
    const Labels enabledBetween = iteratedLabels(percolation.getSubGraph()->getEdgeIterator());
    // Holds only if each event stands for a different edge and no edge vanished without an event.
    EXPECT_EQ(enabledBefore.size() - first.size(), enabledBetween.size());
    // The same strategy object must be used again: its first 40 numbers are spent, so this
    // application starts with the 41st. A new strategy with seed 42 would repeat the sequence.
    const std::vector<Event> second = percolation.apply(strategy);
    EXPECT_EQ(reference(enabledBetween, 0.6, generator), eventLabels(second));

    // Every event names the graph's own edge object; the graph is unchanged.
    for(const Event& event : first)
    {
        EXPECT_EQ(Event::EDGE_REMOVED, event.getType());
        // Pins the numeric value besides the name, so reordering the enumerators shows up here.
        EXPECT_EQ(3u, static_cast<uint32_t>(event.getType()));
        // Compares pointers, so an equal copy of the edge would not pass.
        EXPECT_EQ(graph->getEdge(event.getElement()->getId(graph->getId())), event.getElement());
        // getElement returns the common base type of vertices and edges; the cast to Edge relies
        // on the event type checked above.
        EXPECT_TRUE(percolation.getSubGraph()->disabled(std::static_pointer_cast<Edge>(event.getElement())));
    }
    EXPECT_EQ(10u, graph->getVertexCount());
    EXPECT_EQ(40u, graph->getEdgeCount());
    EXPECT_EQ(graph, percolation.getGraph());
}

TEST_P(PercolationTest, VertexRemovalDrawsOneNumberPerEnabledVertex)
{
    BaseGraph::Ptr graph = build(30, 20);
    Percolation percolation(graph);
    const Labels enabledBefore = iteratedLabels(percolation.getSubGraph()->getVertexIterator());
    const std::vector<Event> events = percolation.apply(std::make_shared<UniformRandomVertexRemoval>(0.5, 7));
    // The temporary generator lives until the end of this statement, which is enough since there
    // is only one round of draws to mirror.
    EXPECT_EQ(reference(enabledBefore, 0.5, RandomNumberGenerator(7)), eventLabels(events));
    for(const Event& event : events)
    {
        EXPECT_EQ(Event::VERTEX_REMOVED, event.getType());
        EXPECT_EQ(1u, static_cast<uint32_t>(event.getType()));
        EXPECT_EQ(graph->getVertex(event.getElement()->getId(graph->getId())), event.getElement());
    }
    // The two sides match only if each event took a different vertex out of the view.
    EXPECT_EQ(enabledBefore.size() - events.size(), iteratedLabels(percolation.getSubGraph()->getVertexIterator()).size());
    EXPECT_EQ(30u, graph->getVertexCount());
}

TEST_P(PercolationTest, ProbabilitiesAtAndBeyondTheirRange)
{
    struct Case
    {
        double probability;
        bool removesAll;
    };
    // The drawn numbers lie in [0, 1). None is below 0.0, so everything goes; all are below 1.0,
    // so everything stays. Values outside the range act like the nearer end, and NaN acts like 0.0
    // because no number compares as less than it.
    const std::vector<Case> cases = {{0.0, true},   {-0.5, true}, {std::numeric_limits<double>::quiet_NaN(), true},
                                     {1.0, false},  {2.0, false}, {std::numeric_limits<double>::infinity(), false},
                                     {-std::numeric_limits<double>::infinity(), true}};
    BaseGraph::Ptr graph = build(6, 9);
    for(const Case& example : cases)
    {
        SCOPED_TRACE(example.probability);
        // A new percolation for each case starts with everything enabled. The graph can be shared
        // because removals only touch the view.
        Percolation edges(graph);
        const Labels allEdges = iteratedLabels(edges.getSubGraph()->getEdgeIterator());
        // When all are removed, the events must also follow the iteration order, not just match in
        // number.
        EXPECT_EQ(example.removesAll ? allEdges : Labels{},
                  eventLabels(edges.apply(std::make_shared<UniformRandomEdgeRemoval>(example.probability, 1))));

        Percolation vertices(graph);
        const Labels allVertices = iteratedLabels(vertices.getSubGraph()->getVertexIterator());
        EXPECT_EQ(example.removesAll ? allVertices : Labels{},
                  eventLabels(vertices.apply(std::make_shared<UniformRandomVertexRemoval>(example.probability, 1))));
    }
}

TEST_P(PercolationTest, AGraphWithoutEdgesDrawsNothing)
{
    // The strategy's first number is still unused after the empty application.
    auto strategy = std::make_shared<UniformRandomEdgeRemoval>(0.5, 99);
    // The strategy is not tied to one graph; it is applied here to an empty view and below to a
    // different graph.
    Percolation empty(build(4, 0));
    EXPECT_TRUE(empty.apply(strategy).empty());

    BaseGraph::Ptr graph = build(8, 30);
    Percolation used(graph);
    Percolation fresh(graph);
    // Had the empty application used up a number, every later draw of the old strategy would be
    // shifted by one against the fresh one. Both percolations share the graph but have separate
    // views, so neither sees the other's removals.
    EXPECT_EQ(eventLabels(fresh.apply(std::make_shared<UniformRandomEdgeRemoval>(0.5, 99))),
              eventLabels(used.apply(strategy)));
}

TEST_P(PercolationTest, ResetBringsEveryElementBack)
{
    BaseGraph::Ptr graph = build(12, 30);
    Percolation percolation(graph);
    const Labels allEdges = iteratedLabels(percolation.getSubGraph()->getEdgeIterator());
    const Labels allVertices = iteratedLabels(percolation.getSubGraph()->getVertexIterator());
    // Vertices and edges are both removed, so that reset has to restore both kinds of flags.
    percolation.apply(std::make_shared<UniformRandomVertexRemoval>(0.5, 3));
    percolation.apply(std::make_shared<UniformRandomEdgeRemoval>(0.5, 3));
    // Makes sure edges really are missing; otherwise the checks after reset could pass without it
    // doing anything.
    ASSERT_LT(iteratedLabels(percolation.getSubGraph()->getEdgeIterator()).size(), allEdges.size());

    percolation.reset();
    EXPECT_EQ(allVertices, iteratedLabels(percolation.getSubGraph()->getVertexIterator()));
    EXPECT_EQ(allEdges, iteratedLabels(percolation.getSubGraph()->getEdgeIterator()));
    // Probability 0.0 removes whatever is enabled, so the events list every edge again, in the
    // original order. This shows that the view still works for removals after a reset.
    EXPECT_EQ(allEdges, eventLabels(percolation.apply(std::make_shared<UniformRandomEdgeRemoval>(0.0, 3))));
}

TEST_P(PercolationTest, OneSeedGivesTheSameRemovalsOnEqualGraphs)
{
    // Two graphs built alike (events hold each graph's own elements, so compare by label), and
    // two percolations of one graph.
    BaseGraph::Ptr one = build(20, 60);
    BaseGraph::Ptr other = build(20, 60);
    for(double probability : {0.3, 0.5, 0.8})
    {
        SCOPED_TRACE(probability);
        Percolation first(one);
        Percolation second(other);
        const Labels edges = eventLabels(first.apply(std::make_shared<UniformRandomEdgeRemoval>(probability, 11)));
        // Guards against two empty lists counting as equal removals.
        EXPECT_FALSE(edges.empty());
        EXPECT_EQ(edges, eventLabels(second.apply(std::make_shared<UniformRandomEdgeRemoval>(probability, 11))));

        // Both percolations use the same graph here, so their events can be compared by element
        // pointer instead of by label.
        Percolation third(one);
        Percolation fourth(one);
        const std::vector<Event> vertices = third.apply(std::make_shared<UniformRandomVertexRemoval>(0.5, 42));
        const std::vector<Event> again = fourth.apply(std::make_shared<UniformRandomVertexRemoval>(0.5, 42));
        // Stops the test on unequal sizes, as the loop would then index past the end of the
        // shorter list.
        ASSERT_EQ(vertices.size(), again.size());
        for(size_t i = 0; i < vertices.size(); ++i)
            EXPECT_EQ(vertices[i].getElement(), again[i].getElement());
    }
}

TEST_P(PercolationTest, HalfTheEdgesOfTenThousandStay)
{
    BaseGraph::Ptr graph = build(1000, 10000);
    Percolation percolation(graph);
    const std::vector<Event> removed = percolation.apply(std::make_shared<UniformRandomEdgeRemoval>(0.5, 20240601));
    const double kept = 1.0 - static_cast<double>(removed.size()) / 10000.0;
    // The share kept has a standard deviation of sqrt(0.25 / 10000) = 0.005, so the tolerance
    // spans four of them. For example, 5100 removals give 0.49 and pass. The fixed seed makes the
    // outcome repeatable.
    EXPECT_NEAR(0.5, kept, 0.02);
    EXPECT_EQ(10000 - removed.size(), iteratedLabels(percolation.getSubGraph()->getEdgeIterator()).size());
}

TEST_P(PercolationTest, AFailingViewKeepsWhatWasDisabledBefore)
{
    // A plain view whose third disable fails.
    class FailingView : public SubGraph
    {
    public:
        using SubGraph::SubGraph;
        void disable(const Edge::Ptr& edge) override
        {
            // The first two calls pass through to the real disable; the third throws before its
            // edge is touched.
            if(++calls == 3)
                throw std::runtime_error("third");
            SubGraph::disable(edge);
        }
        int calls = 0;
    };
    BaseGraph::Ptr graph = build(5, 6);
    auto view = std::make_shared<FailingView>(graph);
    const Labels all = iteratedLabels(view->getEdgeIterator());
    // Probability 0.0 asks for the removal of every edge, so the third call is sure to come
    // whatever numbers are drawn.
    UniformRandomEdgeRemoval strategy(0.0, 1);
    EXPECT_EQ("third", thrownText<std::runtime_error>([&] { strategy.apply(view); }));
    // Of six edges the first two stay disabled and the other four stay enabled: a failure halfway
    // does not roll back the removals made before it.
    EXPECT_EQ(Labels(all.begin() + 2, all.end()), iteratedLabels(view->getEdgeIterator()));
}

TEST_P(PercolationTest, MissingGraphStrategyOrView)
{
    EXPECT_EQ("tessal::percolation::Percolation: no graph given",
              thrownText<std::invalid_argument>([] { Percolation(nullptr); }));
    // A valid percolation is needed to get past the constructor's own check and reach the one for
    // the strategy.
    Percolation percolation(build(2, 1));
    EXPECT_EQ("tessal::percolation::Percolation::apply: no strategy given",
              thrownText<std::invalid_argument>([&] { percolation.apply(nullptr); }));
    EXPECT_EQ("tessal::percolation::strategies::UniformRandomEdgeRemoval::apply: no sub-graph given",
              thrownText<std::invalid_argument>([] { UniformRandomEdgeRemoval(0.5, 1).apply(nullptr); }));
    EXPECT_EQ("tessal::percolation::strategies::UniformRandomVertexRemoval::apply: no sub-graph given",
              thrownText<std::invalid_argument>([] { UniformRandomVertexRemoval(0.5, 1).apply(nullptr); }));
}

// The lambda turns the backend's name into the last part of the test name, as in "/lemon".
// GoogleTest requires these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, PercolationTest,
                         ::testing::Values(Backend{BaseGraph::LEMON_DIRECTED_GRAPH, "lemon"},
                                           Backend{BaseGraph::SNAP_DIRECTED_GRAPH, "snap"},
                                           Backend{BaseGraph::BOOST_DIRECTED_GRAPH, "boost"}),
                         [](const ::testing::TestParamInfo<Backend>& info) { return info.param.name; });
