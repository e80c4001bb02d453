// Cost of the backends against their bare graph libraries: adding 1e5 vertices and 1e6 edges to a
// graph and walking all vertices and all edges, once through BaseGraph (LEMON, Boost and SNAP
// backend) and once on a bare ListDigraph and a bare adjacency_list. Prints the times and each
// ratio (the SNAP backend, which has no bare library here, against the bare ListDigraph). Then
// BaseGraph::clear of the same graph, and of a star (1e6 edges out of one vertex), per backend.
#include <tessal/BaseGraph.hpp>

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <lemon/list_graph.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using bench::edgeList;
using bench::kEdges;
using bench::kVertices;
using bench::RatioReporter;

/// Every edge from vertex 0 to one of the others, in turn.
const std::vector<std::pair<int, int>>& starList()
{
    static const std::vector<std::pair<int, int>> edges = [] {
        std::vector<std::pair<int, int>> result(kEdges);
        for(int i = 0; i < kEdges; ++i)
            result[static_cast<size_t>(i)] = {0, 1 + i % (kVertices - 1)};
        return result;
    }();
    return edges;
}

struct Elements
{
    tessal::Vertex::PtrList vertices;
    tessal::Edge::PtrList edges;
};

Elements makeElements(const std::vector<std::pair<int, int>>& edgeIndices = edgeList())
{
    Elements elements;
    elements.vertices.reserve(kVertices);
    for(int i = 0; i < kVertices; ++i)
        elements.vertices.push_back(std::make_shared<tessal::Vertex>());
    elements.edges.reserve(kEdges);
    for(const auto& edge : edgeIndices)
        elements.edges.push_back(
            std::make_shared<tessal::Edge>(elements.vertices[edge.first], elements.vertices[edge.second]));
    return elements;
}

tessal::BaseGraph::Ptr build(tessal::BaseGraph::ImplementationType type, const Elements& elements)
{
    tessal::BaseGraph::Ptr graph = tessal::BaseGraph::getInstance(type);
    for(const tessal::Vertex::Ptr& vertex : elements.vertices)
        graph->addVertex(vertex);
    for(const tessal::Edge::Ptr& edge : elements.edges)
        graph->addEdge(edge);
    return graph;
}

/// Builds and walks the graph through BaseGraph; the graph is destroyed inside the measurement.
void buildAndWalk(benchmark::State& state, tessal::BaseGraph::ImplementationType type, const Elements& elements)
{
    tessal::BaseGraph::Ptr graph = build(type, elements);

    size_t seen = 0;
    tessal::VertexIterator::Ptr vertexIt = graph->getVertexIterator();
    while(vertexIt->next())
        seen += vertexIt->current() != nullptr;
    tessal::EdgeIterator::Ptr edgeIt = graph->getEdgeIterator();
    while(edgeIt->next())
        seen += edgeIt->current() != nullptr;
    if(seen != static_cast<size_t>(kVertices + kEdges))
        state.SkipWithError("wrong element count");
    benchmark::DoNotOptimize(seen);
}

/// Elements are made before and destroyed after the measured part: only the graph's work counts.
void backendOnly(benchmark::State& state, tessal::BaseGraph::ImplementationType type)
{
    for(auto _ : state)
    {
        state.PauseTiming();
        Elements elements = makeElements();
        state.ResumeTiming();
        buildAndWalk(state, type, elements);
        state.PauseTiming();
        elements = Elements();
        state.ResumeTiming();
    }
}

/// The same with making and destroying the element objects measured too.
void backendWithElements(benchmark::State& state, tessal::BaseGraph::ImplementationType type)
{
    for(auto _ : state)
    {
        Elements elements = makeElements();
        buildAndWalk(state, type, elements);
    }
}

/// Making and freeing the element objects of the graph alone (UUIDs, the registry of live
/// elements, allocation), without a graph.
void BM_TessalElementsOnly(benchmark::State& state)
{
    for(auto _ : state)
    {
        Elements elements = makeElements();
        benchmark::DoNotOptimize(elements.edges.back().get());
    }
}

void BM_TessalLemonBackend(benchmark::State& state)
{
    backendOnly(state, tessal::BaseGraph::LEMON_DIRECTED_GRAPH);
}

void BM_TessalLemonBackendWithElements(benchmark::State& state)
{
    backendWithElements(state, tessal::BaseGraph::LEMON_DIRECTED_GRAPH);
}

void BM_TessalSnapBackend(benchmark::State& state)
{
    backendOnly(state, tessal::BaseGraph::SNAP_DIRECTED_GRAPH);
}

void BM_TessalSnapBackendWithElements(benchmark::State& state)
{
    backendWithElements(state, tessal::BaseGraph::SNAP_DIRECTED_GRAPH);
}

void BM_TessalBoostBackend(benchmark::State& state)
{
    backendOnly(state, tessal::BaseGraph::BOOST_DIRECTED_GRAPH);
}

void BM_TessalBoostBackendWithElements(benchmark::State& state)
{
    backendWithElements(state, tessal::BaseGraph::BOOST_DIRECTED_GRAPH);
}

/// `clear()` alone: the graph (random edges, or the star for `state.range(0)` 1) is built and
/// freed outside the measurement.
void clearing(benchmark::State& state, tessal::BaseGraph::ImplementationType type)
{
    for(auto _ : state)
    {
        state.PauseTiming();
        Elements elements = makeElements(state.range(0) ? starList() : edgeList());
        tessal::BaseGraph::Ptr graph = build(type, elements);
        state.ResumeTiming();
        graph->clear();
        state.PauseTiming();
        if(!graph->empty() || graph->getEdgeCount() != 0)
            state.SkipWithError("not cleared");
        graph.reset();
        elements = Elements();
        state.ResumeTiming();
    }
}

void BM_TessalLemonClear(benchmark::State& state)
{
    clearing(state, tessal::BaseGraph::LEMON_DIRECTED_GRAPH);
}

void BM_TessalSnapClear(benchmark::State& state)
{
    clearing(state, tessal::BaseGraph::SNAP_DIRECTED_GRAPH);
}

void BM_TessalBoostClear(benchmark::State& state)
{
    clearing(state, tessal::BaseGraph::BOOST_DIRECTED_GRAPH);
}

void BM_BareListDigraph(benchmark::State& state)
{
    for(auto _ : state)
    {
        ::lemon::ListDigraph graph;
        std::vector<::lemon::ListDigraph::Node> nodes;
        nodes.reserve(kVertices);
        for(int i = 0; i < kVertices; ++i)
            nodes.push_back(graph.addNode());
        for(const auto& edge : edgeList())
            graph.addArc(nodes[static_cast<size_t>(edge.first)], nodes[static_cast<size_t>(edge.second)]);

        size_t seen = 0;
        for(::lemon::ListDigraph::NodeIt node(graph); node != ::lemon::INVALID; ++node)
            seen += graph.id(node) >= 0;
        for(::lemon::ListDigraph::ArcIt arc(graph); arc != ::lemon::INVALID; ++arc)
            seen += graph.id(arc) >= 0;
        if(seen != static_cast<size_t>(kVertices + kEdges))
            state.SkipWithError("wrong element count");
        benchmark::DoNotOptimize(seen);
    }
}

/// The Boost backend's selectors without its element records.
typedef boost::adjacency_list<boost::listS, boost::vecS, boost::bidirectionalS, boost::no_property,
                              boost::no_property, boost::no_property, boost::listS>
    BareAdjacencyList;

void BM_BareAdjacencyList(benchmark::State& state)
{
    for(auto _ : state)
    {
        BareAdjacencyList graph;
        for(int i = 0; i < kVertices; ++i)
            boost::add_vertex(graph);
        for(const auto& edge : edgeList())
            boost::add_edge(static_cast<size_t>(edge.first), static_cast<size_t>(edge.second), graph);

        size_t seen = 0;
        const auto vertexRange = boost::vertices(graph);
        for(auto vertexIt = vertexRange.first; vertexIt != vertexRange.second; ++vertexIt)
            seen += *vertexIt < static_cast<size_t>(kVertices);
        const auto edgeRange = boost::edges(graph);
        for(auto edgeIt = edgeRange.first; edgeIt != edgeRange.second; ++edgeIt)
            seen += boost::source(*edgeIt, graph) < static_cast<size_t>(kVertices);
        if(seen != static_cast<size_t>(kVertices + kEdges))
            state.SkipWithError("wrong element count");
        benchmark::DoNotOptimize(seen);
    }
}

// Five repetitions each; the ratio is taken between the medians.
BENCHMARK(BM_BareListDigraph)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_TessalElementsOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_TessalLemonBackend)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_TessalLemonBackendWithElements)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_TessalSnapBackend)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_TessalSnapBackendWithElements)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_BareAdjacencyList)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_TessalBoostBackend)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_TessalBoostBackendWithElements)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
// Argument 0: the random edges; 1: the star.
BENCHMARK(BM_TessalLemonClear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_TessalSnapClear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_TessalBoostClear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if(benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Each backend against the bare library graph it stands on.
    const std::vector<std::pair<std::string, std::vector<std::string>>> comparisons = {
        {"BM_BareListDigraph",
         {"BM_TessalLemonBackend", "BM_TessalLemonBackendWithElements", "BM_TessalSnapBackend",
          "BM_TessalSnapBackendWithElements"}},
        {"BM_BareAdjacencyList", {"BM_TessalBoostBackend", "BM_TessalBoostBackendWithElements"}},
    };
    for(const auto& comparison : comparisons)
    {
        const auto bare = reporter.times.find(comparison.first);
        if(bare == reporter.times.end() || bare->second <= 0)
            continue;
        std::printf("\nmedians: %s: %.1f ms\n", comparison.first.c_str(), bare->second);
        for(const std::string& name : comparison.second)
        {
            const auto other = reporter.times.find(name);
            if(other != reporter.times.end())
                std::printf("%s: %.1f ms, ratio to %s: %.2f\n", name.c_str(), other->second,
                            comparison.first.c_str() + 3, other->second / bare->second);
        }
    }
    return 0;
}
