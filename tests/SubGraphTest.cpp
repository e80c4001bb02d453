// Sub-graph views: enabled state, filtered iteration, filter application and the views that
// BaseGraph derives. The plain view runs on the in-memory test backend.
#include "support/TestSupport.hpp"

#include <tessal/SubGraph.hpp>
#include <tessal/filters/DenyAll.hpp>
#include <tessal/filters/PermitAll.hpp>

#include <vardek/logging/Logger.hpp>

#include <gtest/gtest.h>

using namespace tessal;
using tessal::test::iteratedLabels;
using tessal::test::labels;
using tessal::test::MapGraph;
using tessal::test::thrownText;

namespace {

/// Matches the vertices whose label is one of the given ones.
class LabelFilter : public Filter<Vertex::Ptr>
{
public:
    explicit LabelFilter(std::set<std::string> labels) : mLabels(std::move(labels)) {}
    // A match means hiding: applyFilters disables the vertices for which this returns true and
    // enables the others.
    bool apply(Vertex::Ptr vertex) const override { return mLabels.count(vertex->getLabel()) > 0; }

private:
    std::set<std::string> mLabels;
};

/// Matches every edge, but is no edge-context filter.
class EveryEdge : public Filter<Edge::Ptr>
{
public:
    // It matches everything, so a test can tell whether applyFilters acts on the match or on the
    // kind of filter.
    bool apply(Edge::Ptr) const override { return true; }
};

/// An edge-context filter that matches every edge, whose target verdict holds for every edge and
/// whose source verdict holds for the listed source labels; it records the verdicts asked.
class SourceContext : public filters::EdgeContextFilter
{
public:
    // The listed labels are those of source vertices, not of edges.
    explicit SourceContext(std::set<std::string> sources) : mSources(std::move(sources)) {}
    std::string getName() const override { return "SourceContext"; }
    bool apply(Edge::Ptr) const override { return true; }
    bool evaluateTarget(Edge::Ptr edge) const override
    {
        // Recorded before the verdict is formed, so the list shows the order of the questions and
        // includes those answered with false. Calls of apply are not recorded.
        asked.push_back("target " + edge->getLabel());
        // The verdict is false for the edge bc and true for the others.
        return edge->getLabel() != "bc";
    }
    bool evaluateSource(Edge::Ptr edge) const override
    {
        asked.push_back("source " + edge->getLabel());
        return mSources.count(edge->getSourceVertex()->getLabel()) > 0;
    }
    // The verdict methods are const, so the record has to be mutable for them to append to it.
    mutable std::vector<std::string> asked;

private:
    std::set<std::string> mSources;
};

/// Vertices a, b, c and edges ab, bc on the in-memory backend, with a plain view of them.
class PlainSubGraph : public ::testing::Test
{
protected:
    // The view member already exists when this runs, so it is created over an empty graph and the
    // elements come in afterwards.
    void SetUp() override
    {
        // The order of insertion fixes the ids that the tests rely on; b, as the second vertex,
        // gets id 1.
        for(const char* label : {"a", "b", "c"})
        {
            vertices[label] = std::make_shared<Vertex>(label);
            graph->addVertex(vertices[label]);
        }
        for(const auto& ends : {std::make_pair("a", "b"), std::make_pair("b", "c")})
        {
            // The first operand has to become a std::string, because two character pointers cannot
            // be added. The pair a and b gives ab.
            std::string label = std::string(ends.first) + ends.second;
            edges[label] = std::make_shared<Edge>(vertices[ends.first], vertices[ends.second], label);
            graph->addEdge(edges[label]);
        }
    }

    // Read through the iterator of the view, so disabled vertices are absent and the order is the
    // one the view yields.
    std::vector<std::string> vertexLabels() const { return iteratedLabels(view->getVertexIterator()); }
    std::vector<std::string> edgeLabels() const { return iteratedLabels(view->getEdgeIterator()); }


    // Members are initialized in the order of declaration, and the view is built from the graph,
    // so the graph has to stay above it.
    std::shared_ptr<MapGraph> graph = std::make_shared<MapGraph>();
    SubGraph::Ptr view = std::make_shared<SubGraph>(graph);
    std::map<std::string, Vertex::Ptr> vertices;
    std::map<std::string, Edge::Ptr> edges;
};

typedef std::vector<std::string> Labels;

} // namespace

TEST_F(PlainSubGraph, NewViewShowsTheBaseGraphInItsOrder)
{
    EXPECT_EQ(graph, view->getBaseGraph());
    EXPECT_EQ(3u, view->getVertexCount());
    EXPECT_EQ(2u, view->getEdgeCount());
    EXPECT_EQ(labels(graph->getAllVertices()), vertexLabels());
    EXPECT_EQ(labels(graph->getAllEdges()), edgeLabels());

    // No call to the view follows the insertion, yet the vertex is enabled: an element is visible
    // until it is disabled.
    auto later = std::make_shared<Vertex>("later");
    graph->addVertex(later);
    EXPECT_TRUE(view->enabled(later));
    EXPECT_EQ((Labels{"a", "b", "c", "later"}), vertexLabels());
}

TEST_F(PlainSubGraph, DisabledVertexKeepsItsEdgesAndComesBackThroughThem)
{
    // Disabling a vertex does not cascade, so ab and bc stay enabled although both end at b.
    view->disable(vertices["b"]);
    EXPECT_TRUE(view->disabled(vertices["b"]));
    EXPECT_EQ((Labels{"a", "c"}), vertexLabels());
    EXPECT_EQ(2u, view->getVertexCount());
    EXPECT_EQ((Labels{"ab", "bc"}), edgeLabels());
    EXPECT_TRUE(view->enabled(edges["ab"]));

    // The new graph takes the enabled vertices a and c first, with ids 0 and 1. Adding the edge ab
    // then brings b back in with id 2.
    BaseGraph::Ptr result = view->toBaseGraph();
    EXPECT_NE(graph, result);
    EXPECT_EQ(3u, result->getVertexCount());
    EXPECT_EQ(2u, result->getEdgeCount());
    EXPECT_TRUE(result->contains(vertices["b"]));
    // Shared objects, with ids of their own in the new graph: b came in last, with its edge.
    EXPECT_EQ(2u, vertices["b"]->getId(result->getId()));
    EXPECT_EQ(1u, vertices["b"]->getId(graph->getId()));
}

TEST_F(PlainSubGraph, ToBaseGraphLeavesOutDisabledElements)
{
    // Both have to be disabled. If bc stayed enabled, it would carry c into the new graph as its
    // end vertex.
    view->disable(edges["bc"]);
    view->disable(vertices["c"]);
    BaseGraph::Ptr result = view->toBaseGraph();
    EXPECT_EQ((Labels{"a", "b"}), labels(result->getAllVertices()));
    EXPECT_EQ((Labels{"ab"}), labels(result->getAllEdges()));
    EXPECT_FALSE(result->contains(edges["bc"]));
}

TEST_F(PlainSubGraph, EnableAndDisableAreIdempotent)
{
    // Enabling what is already enabled must not raise the count above 3.
    view->enable(vertices["a"]);
    view->enable(edges["ab"]);
    EXPECT_EQ(3u, view->getVertexCount());
    view->disable(vertices["a"]);
    // The state is a switch and not a counter: after two calls of disable, a single enable brings
    // the element back.
    view->disable(vertices["a"]);
    view->disable(edges["ab"]);
    view->disable(edges["ab"]);
    EXPECT_EQ(2u, view->getVertexCount());
    EXPECT_EQ(1u, view->getEdgeCount());
    view->enable(vertices["a"]);
    view->enable(edges["ab"]);
    EXPECT_EQ(3u, view->getVertexCount());
    EXPECT_EQ(2u, view->getEdgeCount());
    // Enabling an edge does not enable its end vertices.
    view->disable(vertices["c"]);
    view->enable(edges["bc"]);
    EXPECT_TRUE(view->disabled(vertices["c"]));
}

TEST_F(PlainSubGraph, EdgesOfOneVertex)
{
    // Two edges touch b; with ab disabled, bc is left.
    view->disable(edges["ab"]);
    EXPECT_EQ((Labels{"bc"}), iteratedLabels(view->getEdgeIterator(vertices["b"])));
    // The other end vertex being disabled does not hide the edge.
    view->disable(vertices["c"]);
    EXPECT_EQ((Labels{"bc"}), iteratedLabels(view->getEdgeIterator(vertices["b"])));

    // Asking for the edges of a vertex that is itself disabled is an error and not an empty
    // result, so callers have to check enabled() first.
    EXPECT_EQ("tessal::SubGraph::getEdgeIterator: cannot get iterator for a disabled vertex, use BaseGraph "
              "instance instead",
              thrownText<std::invalid_argument>([&] { view->getEdgeIterator(vertices["c"]); }));
}

TEST_F(PlainSubGraph, ElementsOfAnotherGraphThrowTheIdError)
{
    // The view identifies elements by their id in the base graph, and these two have none, so each
    // call throws instead of answering disabled.
    auto stranger = std::make_shared<Vertex>("stranger");
    auto strangeEdge = std::make_shared<Edge>(stranger, stranger, "loop");
    EXPECT_THROW(view->enabled(stranger), std::runtime_error);
    EXPECT_THROW(view->disable(stranger), std::runtime_error);
    EXPECT_THROW(view->enable(strangeEdge), std::runtime_error);
    EXPECT_THROW(view->getEdgeIterator(stranger), std::runtime_error);
    // The failed calls leave the state of the view unchanged.
    EXPECT_EQ(3u, view->getVertexCount());
}

TEST_F(PlainSubGraph, ApplyFiltersWithoutFiltersChangesNothing)
{
    view->disable(vertices["a"]);
    view->disable(edges["bc"]);
    // A null filter means that its kind of element is left alone; it does not enable everything
    // again.
    view->applyFilters(nullptr, nullptr);
    EXPECT_EQ((Labels{"b", "c"}), vertexLabels());
    EXPECT_EQ((Labels{"ab"}), edgeLabels());
}

TEST_F(PlainSubGraph, PlainEdgeFilterDisablesNoEdge)
{
    view->disable(edges["bc"]);
    // The filter matches both edges, yet none is disabled, because it is no edge-context filter.
    // The edges are still set anew, so bc, disabled before, is enabled again.
    view->applyFilters(nullptr, std::make_shared<EveryEdge>());
    EXPECT_EQ((Labels{"ab", "bc"}), edgeLabels());
}

TEST_F(PlainSubGraph, VertexFilterSetsEveryVertexAndLeavesEdges)
{
    view->disable(vertices["a"]);
    view->disable(edges["ab"]);
    // The filter decides on every vertex regardless of its earlier state: b matches and is
    // disabled, a does not match and comes back. With no edge filter, ab stays disabled.
    view->applyFilters(std::make_shared<LabelFilter>(std::set<std::string>{"b"}), nullptr);
    EXPECT_EQ((Labels{"a", "c"}), vertexLabels());
    EXPECT_EQ((Labels{"bc"}), edgeLabels());
}

TEST_F(PlainSubGraph, EdgeContextFilterDisablesWhenAllThreeVerdictsHold)
{
    // ab: target yes, source a yes -> disabled; bc: target no (source still asked) -> enabled.
    auto filter = std::make_shared<SourceContext>(std::set<std::string>{"a", "b"});
    view->applyFilters(nullptr, filter);
    EXPECT_EQ((Labels{"bc"}), edgeLabels());
    EXPECT_EQ((Labels{"target ab", "source ab", "target bc", "source bc"}), filter->asked);

    // A child of another kind does not make a plain edge filter an edge-context one.
    auto plain = std::make_shared<Filter<Edge::Ptr>>();
    // The run before left ab disabled; this filter does not count as an edge-context one, so ab is
    // enabled again in spite of the DenyAll child.
    plain->add(std::make_shared<filters::DenyAll<Edge::Ptr>>());
    view->applyFilters(nullptr, plain);
    EXPECT_EQ((Labels{"ab", "bc"}), edgeLabels());
}

TEST_F(PlainSubGraph, EnableAllAndDisableAll)
{
    // The bulk calls work on one kind of element, so the edge count stays at 2.
    view->disableAllVertices();
    EXPECT_EQ(0u, view->getVertexCount());
    EXPECT_EQ(2u, view->getEdgeCount());
    view->enableAllVertices();
    EXPECT_EQ(3u, view->getVertexCount());
    view->disableAllEdges();
    EXPECT_EQ(0u, view->getEdgeCount());
    view->enableAllEdges();
    EXPECT_EQ(2u, view->getEdgeCount());
}

TEST_F(PlainSubGraph, FilterExceptionKeepsWhatWasDone)
{
    class ThrowsAtB : public Filter<Vertex::Ptr>
    {
    public:
        bool apply(Vertex::Ptr vertex) const override
        {
            if(vertex->getLabel() == "b")
                throw std::runtime_error("no b");
            return false;
        }
    };
    // Everything starts disabled, so a vertex that the filter has already passed can be told from
    // one it never reached.
    view->disableAllVertices();
    // For a the filter returns false, which enables it; at b it throws before a verdict. Filters
    // are applied one vertex at a time and nothing is rolled back.
    EXPECT_THROW(view->applyFilters(std::make_shared<ThrowsAtB>(), nullptr), std::runtime_error);
    // a (before b in the base graph's order) is enabled again, b and c are as they were.
    EXPECT_EQ((Labels{"a"}), vertexLabels());
}

TEST_F(PlainSubGraph, ViewOffTheStackWorksWhileItLives)
{
    // No shared pointer owns this view, so an iterator cannot prolong its life. The iterator is
    // declared after the view and is therefore destroyed before it.
    SubGraph local(graph);
    local.disable(vertices["a"]);
    VertexIterator::Ptr it = local.getVertexIterator();
    ASSERT_TRUE(it->next());
    EXPECT_EQ("b", it->current()->getLabel());
}

TEST(BaseGraphViews, ApplyFiltersLogsItsStepsAndEnablesEverything)
{
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    auto a = std::make_shared<Vertex>("a");
    // Neither vertex is added separately; the edge brings both in, which gives the vertex count of
    // 2 below.
    graph->addEdge(std::make_shared<Edge>(a, std::make_shared<Vertex>("b")));

    // The capture starts after the graph is filled, so it holds the messages of applyFilters
    // alone.
    vardek::logging::ScopedCapture capture;
    SubGraph::Ptr view = BaseGraph::applyFilters(graph, nullptr, nullptr);
    EXPECT_EQ((Labels{"Applying filters", "Got subgraph", "return subgraph"}), capture.texts(vardek::logging::Debug));
    // Three records in all, as many as the debug texts above, so nothing was logged at another
    // priority.
    EXPECT_EQ(3u, capture.records().size());
    EXPECT_EQ(graph, view->getBaseGraph());
    EXPECT_EQ(2u, view->getVertexCount());
    EXPECT_EQ(1u, view->getEdgeCount());
}

TEST(BaseGraphViews, IteratorKeepsItsFilteredViewAlive)
{
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    for(const char* label : {"a", "b", "c"})
        graph->addVertex(std::make_shared<Vertex>(label));

    // A weak pointer watches the view without keeping it alive, so expired() tells whether someone
    // else still does.
    std::weak_ptr<SubGraph> view;
    VertexIterator::Ptr it;
    {
        SubGraph::Ptr filtered =
            BaseGraph::applyFilters(graph, std::make_shared<LabelFilter>(std::set<std::string>{"b"}), nullptr);
        view = filtered;
        it = filtered->getVertexIterator();
    }
    // The shared pointer of the inner block is gone, so the iterator is what holds the view now.
    EXPECT_FALSE(view.expired());
    std::vector<std::string> seen;
    while(it->next())
        seen.push_back(it->current()->getLabel());
    // This backend yields the newest vertex first: c, b, a. With b filtered out, c and a remain.
    EXPECT_EQ((Labels{"c", "a"}), seen);
    // Releasing the iterator drops the last owner and ends the view.
    it.reset();
    EXPECT_TRUE(view.expired());

    // The edge iterator of a view that only the iterator holds.
    Vertex::PtrList vertices = graph->getAllVertices();
    // The vertices are listed newest first, so index 0 is c and index 1 is b.
    graph->addEdge(std::make_shared<Edge>(vertices[0], vertices[1], "cb"));
    // The view is a temporary that would end with this statement if the iterator did not hold it.
    EdgeIterator::Ptr edgeIt = BaseGraph::applyFilters(graph, nullptr, nullptr)->getEdgeIterator();
    ASSERT_TRUE(edgeIt->next());
    EXPECT_EQ("cb", edgeIt->current()->getLabel());
    EXPECT_FALSE(edgeIt->next());
    // DenyAll used directly as the edge filter disables the one edge, so the iterator ends at
    // once.
    edgeIt = BaseGraph::applyFilters(graph, nullptr, std::make_shared<filters::DenyAll<Edge::Ptr>>())->getEdgeIterator();
    EXPECT_FALSE(edgeIt->next());
}

TEST(BaseGraphViews, GetSubGraphIsTheBackendsOwnView)
{
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    SubGraph::Ptr view = BaseGraph::getSubGraph(graph);
    EXPECT_EQ(graph, view->getBaseGraph());
    EXPECT_EQ(0u, view->getVertexCount());
    // The view comes from the backend, and the in-memory test backend provides none, so the call
    // throws. Tests on that backend construct SubGraph directly.
    EXPECT_THROW(BaseGraph::getSubGraph(std::make_shared<MapGraph>()), std::runtime_error);
}

// The plain views of the Boost and SNAP backends (their disabled ids in an id set) skip what is
// disabled; an iterator's skip predicate refuses an element that the graph does not hold, as the
// view does, a copy carrying its source's ids too.
TEST(BaseGraphViews, PlainViewsSkipTheDisabledAndRefuseStrangers)
{
    for(BaseGraph::ImplementationType type : {BaseGraph::BOOST_DIRECTED_GRAPH, BaseGraph::SNAP_DIRECTED_GRAPH})
    {
        // Both backends run through the same body, so the trace adds the backend's name to a
        // failure message.
        SCOPED_TRACE(BaseGraph::ImplementationTypeTxt.at(type));
        BaseGraph::Ptr graph = BaseGraph::getInstance(type);
        Vertex::PtrList vertices;
        for(const char* label : {"a", "b", "c"})
        {
            vertices.push_back(std::make_shared<Vertex>(label));
            graph->addVertex(vertices.back());
        }
        Edge::PtrList edges;
        for(const char* label : {"ab", "bc", "ca"})
        {
            // The two letters of the label select the end vertices: for ca they give the indices 2
            // and 0, an edge from c to a.
            edges.push_back(std::make_shared<Edge>(vertices[static_cast<size_t>(label[0] - 'a')],
                                                   vertices[static_cast<size_t>(label[1] - 'a')], label));
            graph->addEdge(edges.back());
        }
        SubGraph::Ptr view = BaseGraph::getSubGraph(graph);
        view->disable(edges[1]);
        // The edge ca starts at this vertex and stays visible, because disabling a vertex does not
        // hide its edges.
        view->disable(vertices[2]);
        EXPECT_EQ(Labels({"ab", "ca"}), iteratedLabels(view->getEdgeIterator()));
        EXPECT_EQ(Labels({"a", "b"}), iteratedLabels(view->getVertexIterator()));

        const EdgeIterator::Ptr it = view->getEdgeIterator();
        // The predicate of a view's iterator can be asked directly: true for the disabled bc,
        // false for the enabled ab. Asking does not advance the iterator.
        EXPECT_TRUE(it->skip(edges[1]));
        EXPECT_FALSE(it->skip(edges[0]));
        // The copy carries the same ids as bc but is another object. The predicate must not answer
        // for it from the ids alone, so it throws.
        const Edge::Ptr copy(edges[1]->getClone());
        EXPECT_THROW(it->skip(copy), std::runtime_error);
        EXPECT_THROW(it->skip(std::make_shared<Edge>(vertices[0], vertices[1], "stranger")), std::runtime_error);
        const Vertex::Ptr vertexCopy(vertices[2]->getClone());
        // Vertices follow the same rule: the copy of the disabled c is refused and not reported as
        // skipped.
        EXPECT_THROW(view->getVertexIterator()->skip(vertexCopy), std::runtime_error);

        // A predicate of the caller's own replaces the view's for every element.
        it->setSkipFunction([](const Edge::Ptr& edge) { return edge->getLabel() == "ab"; });
        // The new predicate hides ab, while bc appears although the view has it disabled. The
        // iterator had not been advanced before, so this walk covers all the edges.
        EXPECT_EQ(Labels({"bc", "ca"}), iteratedLabels(it));
    }
}
