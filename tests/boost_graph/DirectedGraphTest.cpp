// The Boost backend: id counters, index and descriptor maps across removals, parallel edges,
// look-up errors, copies, sub-graphs and connected components. Orders and the behaviour that all
// backends share are in the conformance suite.
#include "support/TestSupport.hpp"

#include <tessal/boost_graph/DirectedGraph.hpp>
#include <tessal/boost_graph/DirectedSubGraph.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <set>

using namespace tessal;
using tessal::test::labels;
using tessal::test::RecordingObserver;
using tessal::test::thrownText;
typedef tessal::boost_graph::DirectedGraph BoostGraph;
typedef std::vector<std::string> Labels;
typedef std::vector<unsigned int> Ids;

namespace {

/// Opens the protected parts of the backend for the tests.
class ExposedGraph : public BoostGraph
{
public:
    using BoostGraph::addEdgeInternal;
    using BoostGraph::createSubGraph;
};

std::shared_ptr<BoostGraph> newGraph()
{
    return std::dynamic_pointer_cast<BoostGraph>(BaseGraph::getInstance(BaseGraph::BOOST_DIRECTED_GRAPH));
}

const std::string kCastError =
    "tessal::boost_graph::DirectedGraph::validateType: base graph could not be cast to DirectedGraph";

std::string missingText(const std::string& operation, unsigned int id)
{
    return "tessal::boost::DirectedGraph::" + operation + " with id '" + std::to_string(id) + "' does not exist";
}

/// A Boost graph with one vertex per label, added in this order, and one edge per label "xy" (from
/// x to y, labelled "xy" and any further letters), added in this order.
struct Built
{
    Built(const Labels& vertexLabels, const Labels& edgeLabels)
    {
        for(const std::string& label : vertexLabels)
        {
            v[label] = std::make_shared<Vertex>(label);
            graph->addVertex(v[label]);
        }
        for(const std::string& label : edgeLabels)
        {
            e[label] = std::make_shared<Edge>(v.at(label.substr(0, 1)), v.at(label.substr(1, 1)), label);
            graph->addEdge(e[label]);
        }
    }

    std::shared_ptr<BoostGraph> graph = newGraph();
    std::map<std::string, Vertex::Ptr> v;
    std::map<std::string, Edge::Ptr> e;
};

/// Every vertex sits at its position in the vertex order and is found under its id; every edge is
/// found under its id, its descriptor names the current indices of its end vertices, and it stands
/// once in the out-edges of its source and once in the in-edges of its target.
void expectConsistent(const BoostGraph& graph)
{
    const uint32_t id = graph.getId();
    const Vertex::PtrList vertices = graph.getAllVertices();
    ASSERT_EQ(vertices.size(), ::boost::num_vertices(graph.getLibraryGraph()));
    for(size_t index = 0; index < vertices.size(); ++index)
    {
        const Vertex::Ptr& vertex = vertices[index];
        EXPECT_EQ(index, graph.getVertexDescriptor(vertex)) << vertex->getLabel();
        EXPECT_EQ(vertex, graph.getVertex(vertex->getId(id))) << vertex->getLabel();
    }
    const Edge::PtrList edges = graph.getAllEdges();
    ASSERT_EQ(edges.size(), ::boost::num_edges(graph.getLibraryGraph()));
    for(const Edge::Ptr& edge : edges)
    {
        SCOPED_TRACE(edge->getLabel());
        EXPECT_EQ(edge, graph.getEdge(edge->getId(id)));
        const BoostGraph::EdgeDescriptor descriptor = graph.getEdgeDescriptor(edge);
        EXPECT_EQ(graph.getVertexDescriptor(edge->getSourceVertex()), descriptor.m_source);
        EXPECT_EQ(graph.getVertexDescriptor(edge->getTargetVertex()), descriptor.m_target);
        const Edge::PtrList out = graph.getOutEdges(edge->getSourceVertex());
        const Edge::PtrList in = graph.getInEdges(edge->getTargetVertex());
        EXPECT_EQ(1, std::count(out.begin(), out.end(), edge));
        EXPECT_EQ(1, std::count(in.begin(), in.end(), edge));
    }
}

} // namespace

TEST(BoostGraph, GetInstanceGivesTheBoostBackend)
{
    std::shared_ptr<BoostGraph> graph = newGraph();
    ASSERT_TRUE(graph);
    EXPECT_EQ("boost_graph::DirectedGraph", graph->getImplementationTypeName());
    BaseGraph::Ptr fresh = graph->newInstance();
    EXPECT_TRUE(std::dynamic_pointer_cast<BoostGraph>(fresh));
    EXPECT_NE(graph->getId(), fresh->getId());
    EXPECT_TRUE(fresh->empty());
    EXPECT_TRUE(std::dynamic_pointer_cast<BoostGraph>(graph->copy()));
}

TEST(BoostGraph, IdsAreCountedPerGraphAndNeverGivenTwice)
{
    Built built({"a", "b", "c"}, {"ab"});
    const std::shared_ptr<BoostGraph>& graph = built.graph;
    const uint32_t id = graph->getId();
    EXPECT_EQ((Ids{0, 1, 2}), (Ids{built.v["a"]->getId(id), built.v["b"]->getId(id), built.v["c"]->getId(id)}));
    EXPECT_EQ(0u, built.e["ab"]->getId(id));

    // A removed vertex comes back under a new id, one above the highest given; the others keep theirs.
    graph->removeVertex(built.v["b"]);
    EXPECT_EQ(missingText("getVertex", 1), thrownText<std::invalid_argument>([&] { graph->getVertex(1); }));
    EXPECT_EQ(3u, graph->addVertex(built.v["b"]));
    EXPECT_EQ(built.v["b"], graph->getVertex(3));
    EXPECT_EQ(built.v["a"], graph->getVertex(0));
    EXPECT_EQ(built.v["c"], graph->getVertex(2));
    // The edge went with b; added again it gets the next edge id, and so after its next removal.
    EXPECT_EQ(1u, graph->addEdge(built.e["ab"]));
    graph->removeEdge(built.e["ab"]);
    EXPECT_EQ(2u, graph->addEdge(built.e["ab"]));

    EXPECT_EQ(4u, BoostGraph::msNewVertexId(id));
    EXPECT_EQ(3u, BoostGraph::msNewEdgeId(id));

    // Every graph counts on its own; a graph that added nothing has no counter yet.
    std::shared_ptr<BoostGraph> other = newGraph();
    const uint32_t otherId = other->getId();
    EXPECT_FALSE(BoostGraph::msNewVertexId(otherId));
    EXPECT_EQ(0u, other->addVertex(std::make_shared<Vertex>("x")));
    EXPECT_EQ(1u, BoostGraph::msNewVertexId(otherId));
    EXPECT_FALSE(BoostGraph::msNewEdgeId(otherId));
    EXPECT_EQ(4u, BoostGraph::msNewVertexId(id));
    // A destroyed graph takes its counters with it (its graph id is never given again).
    other.reset();
    EXPECT_FALSE(BoostGraph::msNewVertexId(otherId));
    built.graph.reset();
    EXPECT_FALSE(BoostGraph::msNewVertexId(id));
    EXPECT_FALSE(BoostGraph::msNewEdgeId(id));
}

TEST(BoostGraph, RemovingVerticesKeepsIndicesAndDescriptorsConsistent)
{
    // Parallel edges, a loop, and edges that run both ways across later vertices.
    Built built({"a", "b", "c", "d", "e"}, {"bc", "cb", "cd", "dd", "db", "ab", "eb", "ce", "bc2"});
    BoostGraph& graph = *built.graph;
    expectConsistent(graph);

    // The first vertex: every later index moves down.
    graph.removeVertex(built.v["a"]);
    expectConsistent(graph);
    EXPECT_EQ((Labels{"bc", "bc2"}), labels(graph.getEdges(built.v["b"], built.v["c"])));
    EXPECT_EQ((Labels{"cb"}), labels(graph.getEdges(built.v["c"], built.v["b"])));

    // An edge between two moved vertices leaves exactly its own lists.
    graph.removeEdge(built.e["cb"]);
    expectConsistent(graph);
    EXPECT_EQ((Labels{"cd", "ce"}), labels(graph.getOutEdges(built.v["c"])));
    EXPECT_EQ((Labels{"bc", "bc2"}), labels(graph.getInEdges(built.v["c"])));
    EXPECT_EQ((Labels{"db", "eb"}), labels(graph.getInEdges(built.v["b"])));

    // A vertex in the middle, next to a loop, with edges to the last vertex.
    graph.removeVertex(built.v["c"]);
    expectConsistent(graph);
    EXPECT_EQ((Labels{"b", "d", "e"}), labels(graph.getAllVertices()));
    EXPECT_EQ((Labels{"dd", "db", "eb"}), labels(graph.getAllEdges()));
    graph.removeEdge(built.e["dd"]);
    expectConsistent(graph);
    EXPECT_EQ((Labels{"db"}), labels(graph.getEdges(built.v["d"], built.v["b"])));

    // The last vertex: nothing moves.
    graph.removeVertex(built.v["e"]);
    expectConsistent(graph);
    EXPECT_EQ((Labels{"db"}), labels(graph.getAllEdges()));
    // Ids stay as they were.
    EXPECT_EQ(built.v["d"], graph.getVertex(3));
    EXPECT_EQ(built.e["db"], graph.getEdge(4));
}

TEST(BoostGraph, RemovingAVertexTakesItsEdges)
{
    Built built({"u", "v", "w"}, {"uv", "vv", "vw", "uv2", "wv", "uw"});
    BoostGraph& graph = *built.graph;
    const uint32_t id = graph.getId();
    std::map<std::string, unsigned int> ids;
    for(const auto& entry : built.e)
        ids[entry.first] = entry.second->getId(id);

    graph.removeVertex(built.v["v"]);
    for(const char* label : {"uv", "vv", "vw", "uv2", "wv"})
    {
        SCOPED_TRACE(label);
        EXPECT_FALSE(graph.contains(built.e[label]));
        EXPECT_THROW(built.e[label]->getId(id), std::runtime_error);
        EXPECT_EQ(missingText("getEdge", ids[label]),
                  thrownText<std::invalid_argument>([&] { graph.getEdge(ids[label]); }));
    }
    EXPECT_EQ((Labels{"uw"}), labels(graph.getAllEdges()));
    EXPECT_EQ(built.e["uw"], graph.getEdge(ids["uw"]));
    expectConsistent(graph);
}

TEST(BoostGraph, ParallelEdgesAreRemovedOneByOne)
{
    for(const bool removeFirst : {false, true})
    {
        SCOPED_TRACE(removeFirst ? "first removed" : "second removed");
        Built built({"u", "v"}, {"uv1", "uv2", "vu"});
        BoostGraph& graph = *built.graph;
        EXPECT_EQ((Labels{"uv1", "uv2"}), labels(graph.getEdges(built.v["u"], built.v["v"])));
        EXPECT_EQ((Labels{"vu"}), labels(graph.getEdges(built.v["v"], built.v["u"])));
        EXPECT_EQ((Labels{}), labels(graph.getEdges(built.v["u"], built.v["u"])));

        graph.removeEdge(built.e[removeFirst ? "uv1" : "uv2"]);
        const std::string kept = removeFirst ? "uv2" : "uv1";
        EXPECT_EQ((Labels{kept}), labels(graph.getEdges(built.v["u"], built.v["v"])));
        EXPECT_EQ(built.e[kept], graph.getEdge(removeFirst ? 1 : 0));
        EXPECT_EQ((Labels{kept, "vu"}), labels(graph.getAllEdges()));
        expectConsistent(graph);
    }
    // removeEdges takes every edge between the two, both ways.
    Built built({"u", "v"}, {"uv1", "uv2", "vu"});
    EXPECT_EQ(3u, built.graph->removeEdges(built.v["u"], built.v["v"]));
    EXPECT_EQ(0u, built.graph->getEdgeCount());
}

TEST(BoostGraph, LookupsOfIdsTheGraphDoesNotHold)
{
    Built built({"a", "b"}, {"ab"});
    BoostGraph& graph = *built.graph;
    graph.removeEdge(built.e["ab"]);
    graph.removeVertex(built.v["a"]);
    // Removed ids (0), ids never given (7) and the largest id.
    for(unsigned int id : {0u, 7u, UINT_MAX})
    {
        SCOPED_TRACE(id);
        // Asked twice: a look-up adds no entry.
        for(int round = 0; round < 2; ++round)
        {
            EXPECT_EQ(missingText("getVertex", id), thrownText<std::invalid_argument>([&] { graph.getVertex(id); }));
            EXPECT_EQ(missingText("getEdge", id), thrownText<std::invalid_argument>([&] { graph.getEdge(id); }));
        }
    }
    EXPECT_EQ(built.v["b"], graph.getVertex(1));
    EXPECT_EQ(1u, graph.getVertexCount());
}

TEST(BoostGraph, ElementsWithoutAnEntryInThisGraph)
{
    Built built({"a", "b"}, {"ab"});
    BoostGraph& graph = *built.graph;
    const Vertex::Ptr& a = built.v["a"];

    // An element of other graphs only: the element's own error, before any map is asked.
    auto stranger = std::make_shared<Vertex>("stranger");
    newGraph()->addVertex(stranger);
    const std::vector<std::function<void()>> strangerCalls = {
        [&] { graph.getVertexDescriptor(stranger); },
        [&] { graph.getEdges(stranger, a); },
        [&] { graph.getEdges(a, stranger); },
        [&] { graph.getInEdgeIterator(stranger); },
        [&] { graph.getOutEdgeIterator(stranger); },
        [&] { graph.getEdgeIterator(stranger); },
        [&] { graph.getEdgeDescriptor(std::make_shared<Edge>(a, stranger)); },
    };
    for(size_t k = 0; k < strangerCalls.size(); ++k)
        EXPECT_THROW(strangerCalls[k](), std::runtime_error) << k;

    // Elements that claim an id in this graph under which it holds nothing.
    auto phantom = std::make_shared<Vertex>("phantom");
    phantom->associate(graph.getId(), 42);
    auto phantomEdge = std::make_shared<Edge>(a, phantom, "phantom edge");
    phantomEdge->associate(graph.getId(), 42);
    const std::string noDescriptor = "tessal::boost::DirectedGraph::getVertexDescriptor for vertex phantom could no "
                                     "be retrieved.";
    const std::string notInIn = "tessal::boost_graph::InArcIterator: 'phantom' is not part of this graph";
    const std::string notInOut = "tessal::boost_graph::OutArcIterator: 'phantom' is not part of this graph";
    const std::vector<std::pair<std::string, std::function<void()>>> phantomCalls = {
        {noDescriptor, [&] { graph.getVertexDescriptor(phantom); }},
        {noDescriptor, [&] { graph.getEdges(phantom, a); }},
        {noDescriptor, [&] { graph.getEdges(a, phantom); }},
        {notInIn, [&] { graph.getInEdgeIterator(phantom); }},
        {notInOut, [&] { graph.getOutEdgeIterator(phantom); }},
        {notInIn, [&] { graph.getEdgeIterator(phantom); }},
        {"tessal::boost::DirectedGraph::getEdgeDescriptor for vertex phantom edge could no be retrieved.",
         [&] { graph.getEdgeDescriptor(phantomEdge); }},
    };
    for(const auto& call : phantomCalls)
        EXPECT_EQ(call.first, thrownText<std::invalid_argument>(call.second));
    // For the graph they are no elements of it, as a stranger.
    EXPECT_FALSE(graph.contains(phantom));
    EXPECT_FALSE(graph.contains(phantomEdge));
    EXPECT_EQ("BaseGraph: vertex cannot be removed, since it does not exist in this graph",
              thrownText<std::runtime_error>([&] { graph.removeVertex(phantom); }));
    EXPECT_EQ("BaseGraph: edge cannot be removed, since it does not exist in this graph",
              thrownText<std::runtime_error>([&] { graph.removeEdge(phantomEdge); }));
    // Nothing changed.
    EXPECT_EQ((Labels{"a", "b"}), labels(graph.getAllVertices()));
    EXPECT_EQ((Labels{"ab"}), labels(graph.getAllEdges()));
    EXPECT_TRUE(phantom->hasId(graph.getId()));
    expectConsistent(graph);
}

TEST(BoostGraph, AnEdgeWhoseEndVertexIsMissingChangesNothing)
{
    auto graph = std::make_shared<ExposedGraph>();
    auto a = std::make_shared<Vertex>("a"), b = std::make_shared<Vertex>("b");
    graph->addVertex(a);
    graph->addVertex(b);
    auto edge = std::make_shared<Edge>(a, b, "ab");
    for(const std::pair<unsigned int, unsigned int>& ends : {std::make_pair(0u, 42u), std::make_pair(42u, 1u)})
        EXPECT_EQ(missingText("getVertex", 42), thrownText<std::invalid_argument>([&] {
                      graph->addEdgeInternal(edge, ends.first, ends.second);
                  }));
    EXPECT_FALSE(edge->hasId(graph->getId()));
    EXPECT_EQ(0u, graph->getEdgeCount());
    EXPECT_FALSE(BoostGraph::msNewEdgeId(graph->getId()));
    EXPECT_EQ(0u, graph->addEdge(edge));
}

TEST(BoostGraph, SubGraphsNeedABoostGraph)
{
    ExposedGraph graph;
    BaseGraph::Ptr lemonGraph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    for(const BaseGraph::Ptr& wrong : {BaseGraph::Ptr(), lemonGraph})
    {
        EXPECT_EQ(kCastError, thrownText<std::invalid_argument>([&] { graph.validateType(wrong); }));
        EXPECT_EQ(kCastError, thrownText<std::invalid_argument>([&] { graph.createSubGraph(wrong); }));
        EXPECT_EQ(kCastError, thrownText<std::invalid_argument>([&] { graph.identifyConnectedComponents(wrong); }));
    }

    // The view is one of the graph passed in, with everything enabled.
    Built built({"a", "b"}, {"ab"});
    EXPECT_EQ(built.graph, graph.validateType(built.graph));
    SubGraph::Ptr view = graph.createSubGraph(built.graph);
    EXPECT_TRUE(std::dynamic_pointer_cast<boost_graph::DirectedSubGraph>(view));
    EXPECT_EQ(built.graph, view->getBaseGraph());
    EXPECT_EQ(2u, view->getVertexCount());
    EXPECT_EQ(1u, view->getEdgeCount());
    EXPECT_TRUE(std::dynamic_pointer_cast<boost_graph::DirectedSubGraph>(BaseGraph::getSubGraph(built.graph)));
}

namespace {

struct ComponentCase
{
    std::string name;
    Labels vertices;
    Labels edges;
    Labels shown; ///< the enabled vertices, in vertex order
};

void PrintTo(const ComponentCase& componentCase, std::ostream* out)
{
    *out << componentCase.name;
}

class BoostComponents : public ::testing::TestWithParam<ComponentCase>
{};

/// The components of the graph with edge directions ignored, as sets of labels.
std::vector<std::set<std::string>> componentsOf(const Labels& vertices, const Labels& edges)
{
    std::map<std::string, std::string> representative;
    for(const std::string& vertex : vertices)
        representative[vertex] = vertex;
    std::function<std::string(const std::string&)> find = [&](const std::string& vertex) {
        return representative[vertex] == vertex ? vertex : find(representative[vertex]);
    };
    for(const std::string& edge : edges)
        representative[find(edge.substr(0, 1))] = find(edge.substr(1, 1));
    std::map<std::string, std::set<std::string>> byRepresentative;
    for(const std::string& vertex : vertices)
        byRepresentative[find(vertex)].insert(vertex);
    std::vector<std::set<std::string>> result;
    result.reserve(byRepresentative.size());
    for(const auto& entry : byRepresentative)
        result.push_back(entry.second);
    return result;
}

} // namespace

TEST_P(BoostComponents, OneEnabledVertexPerComponent)
{
    const ComponentCase& expected = GetParam();
    Built built(expected.vertices, expected.edges);
    // Asked of another graph: the graph passed in is the one looked at.
    SubGraph::Ptr components = newGraph()->identifyConnectedComponents(built.graph);
    EXPECT_EQ(built.graph, components->getBaseGraph());
    EXPECT_FALSE(std::dynamic_pointer_cast<boost_graph::DirectedSubGraph>(components));

    const Labels shown = tessal::test::iteratedLabels(components->getVertexIterator());
    EXPECT_EQ(expected.shown, shown);
    for(const std::set<std::string>& component : componentsOf(expected.vertices, expected.edges))
        EXPECT_EQ(1, std::count_if(shown.begin(), shown.end(), [&](const std::string& v) { return component.count(v); }));
    EXPECT_EQ(expected.edges.size(), components->getEdgeCount());
    // The graph is untouched.
    EXPECT_EQ(expected.vertices, labels(built.graph->getAllVertices()));
    EXPECT_EQ(expected.edges.size(), built.graph->getEdgeCount());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoostComponents,
    ::testing::Values(ComponentCase{"Chain", {"a", "b", "c", "d"}, {"ab", "bc"}, {"b", "d"}},
                      // The union of two trees of equal rank leaves an inner vertex that is a parent.
                      ComponentCase{"TwoTreesJoined", {"a", "b", "c", "d"}, {"ab", "cd", "bd"}, {"d"}},
                      ComponentCase{"DeeperTrees",
                                    {"a", "b", "c", "d", "e", "f", "g", "h", "i"},
                                    {"ab", "cd", "bd", "ef", "gh", "fh", "dh", "ia"},
                                    {"h"}},
                      ComponentCase{"NoEdges", {"a", "b", "c"}, {}, {"a", "b", "c"}},
                      ComponentCase{"LoopsAndParallels", {"a", "b", "c"}, {"aa", "bc", "cb", "bc2"}, {"a", "c"}},
                      ComponentCase{"Empty", {}, {}, {}}),
    [](const ::testing::TestParamInfo<ComponentCase>& info) { return info.param.name; });

TEST(BoostGraph, ACopyHasItsOwnGraphIdAndMembership)
{
    Built built({"a", "b", "c"}, {"ab", "bc", "bc2", "ca"});
    std::shared_ptr<BoostGraph>& source = built.graph;
    source->removeVertex(built.v["a"]); // leaves holes in the ids and moves the indices
    auto a = std::make_shared<Vertex>("a2");
    source->addEdge(std::make_shared<Edge>(built.v["c"], a, "ca2"));
    auto observer = std::make_shared<RecordingObserver>();
    source->addObserver(observer);

    BaseGraph::Ptr copy = source->copy();
    auto typedCopy = std::dynamic_pointer_cast<BoostGraph>(copy);
    ASSERT_TRUE(typedCopy);
    EXPECT_NE(source->getId(), copy->getId());
    for(const Vertex::Ptr& vertex : source->getAllVertices())
    {
        EXPECT_EQ(vertex->getId(source->getId()), vertex->getId(copy->getId())) << vertex->getLabel();
        EXPECT_EQ(vertex, copy->getVertex(vertex->getId(copy->getId())));
    }
    for(const Edge::Ptr& edge : source->getAllEdges())
    {
        EXPECT_EQ(edge->getId(source->getId()), edge->getId(copy->getId())) << edge->getLabel();
        EXPECT_EQ(edge, copy->getEdge(edge->getId(copy->getId())));
    }
    EXPECT_EQ(labels(source->getAllVertices()), labels(copy->getAllVertices()));
    EXPECT_EQ(labels(source->getAllEdges()), labels(copy->getAllEdges()));
    EXPECT_EQ((Labels{"bc", "bc2"}), labels(copy->getEdges(built.v["b"], built.v["c"])));
    expectConsistent(*typedCopy);

    // The counters go on from the source's, in each graph on its own; the copy has no observers.
    EXPECT_EQ(4u, copy->addVertex(std::make_shared<Vertex>("new in copy")));
    EXPECT_EQ(5u, copy->addEdge(std::make_shared<Edge>(a, built.v["b"], "new in copy")));
    EXPECT_TRUE(observer->events.empty());
    EXPECT_EQ(4u, source->addVertex(std::make_shared<Vertex>("new in source")));
    EXPECT_EQ((Labels{"added v:new in source"}), observer->events);

    // Removing a vertex from one leaves the other's membership whole.
    copy->removeVertex(built.v["b"]);
    EXPECT_FALSE(copy->contains(built.v["b"]));
    EXPECT_FALSE(copy->contains(built.e["bc"]));
    EXPECT_TRUE(source->contains(built.v["b"]));
    for(const char* label : {"bc", "bc2"})
    {
        EXPECT_TRUE(source->contains(built.e[label])) << label;
        EXPECT_EQ(built.e[label], source->getEdge(built.e[label]->getId(source->getId())));
    }
    EXPECT_EQ((Labels{"bc", "bc2"}), labels(source->getEdges(built.v["b"], built.v["c"])));
    expectConsistent(*source);
    expectConsistent(*typedCopy);

    source->removeVertex(built.v["c"]);
    EXPECT_TRUE(copy->contains(built.v["c"]));
    EXPECT_TRUE(copy->contains(a));
    EXPECT_EQ((Labels{"ca2"}), labels(copy->getOutEdges(built.v["c"])));
    expectConsistent(*source);
    expectConsistent(*typedCopy);
}

TEST(BoostGraph, ClearingMarksVerticesDeadAndDropsThemInOneStep)
{
    Built built({"a", "b", "c", "d", "e"}, {"ab", "bc", "cd", "de", "ea"});
    BoostGraph& graph = *built.graph;
    // While the vertices go, the queries that walk the vertex records see only the live ones.
    std::vector<size_t> shownComponents;
    std::vector<size_t> records;
    auto observer = std::make_shared<tessal::test::RecordingObserver>();
    observer->hook = [&](const std::string& event) {
        if(event.rfind("removed v:", 0) != 0)
            return;
        shownComponents.push_back(graph.identifyConnectedComponents(built.graph)->getVertexCount());
        records.push_back(::boost::num_vertices(graph.getLibraryGraph()));
        if(event == "removed v:c")
        {
            auto late = std::make_shared<Vertex>("late");
            graph.addEdge(std::make_shared<Edge>(late, late, "late loop"));
        }
    };
    graph.addObserver(observer);
    graph.clear();
    // Nothing is moved while clearing: the records stay until the end (and late is appended).
    EXPECT_EQ((std::vector<size_t>{4, 3, 2, 2, 1}), shownComponents);
    EXPECT_EQ((std::vector<size_t>{5, 5, 5, 6, 6}), records);
    EXPECT_EQ((Labels{"late"}), labels(graph.getAllVertices()));
    EXPECT_EQ((Labels{"late loop"}), labels(graph.getAllEdges()));
    EXPECT_EQ(1u, ::boost::num_vertices(graph.getLibraryGraph()));
    expectConsistent(graph);
    graph.removeEdge(graph.getAllEdges().front());
    EXPECT_EQ(0u, graph.getEdgeCount());
    // Ids go on where they stood.
    EXPECT_EQ(6u, graph.addVertex(std::make_shared<Vertex>("after")));
    EXPECT_EQ(5u, built.v.size());
    expectConsistent(graph);
}

TEST(BoostGraph, ACopyOfAGraphThatAddedNothingCountsFromZero)
{
    std::shared_ptr<BoostGraph> source = newGraph();
    BaseGraph::Ptr copy = source->copy();
    EXPECT_FALSE(BoostGraph::msNewVertexId(copy->getId()));
    EXPECT_TRUE(copy->empty());
    EXPECT_EQ(0u, copy->addVertex(std::make_shared<Vertex>("a")));
    EXPECT_EQ(0u, source->addVertex(std::make_shared<Vertex>("b")));
}
