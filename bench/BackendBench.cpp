// Cost of the backends against bare LEMON: adding 1e5 vertices and 1e6 edges to a graph and
// walking all vertices and all edges, through BaseGraph on the LEMON and on the SNAP backend, and
// once on a bare ListDigraph. Prints the times and their ratios to the bare ListDigraph.
#include <tessal/BaseGraph.hpp>

#include <benchmark/benchmark.h>
#include <lemon/list_graph.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kVertices = 100000;
constexpr int kEdges = 1000000;

/// The same random edge list (source and target index) for every run.
const std::vector<std::pair<int, int>>& edgeList()
{
    static const std::vector<std::pair<int, int>> edges = [] {
        std::mt19937 random(20240601);
        std::uniform_int_distribution<int> vertex(0, kVertices - 1);
        std::vector<std::pair<int, int>> result(kEdges);
        for(auto& edge : result)
            edge = {vertex(random), vertex(random)};
        return result;
    }();
    return edges;
}

struct Elements
{
    tessal::Vertex::PtrList vertices;
    tessal::Edge::PtrList edges;
};

Elements makeElements()
{
    Elements elements;
    elements.vertices.reserve(kVertices);
    for(int i = 0; i < kVertices; ++i)
        elements.vertices.push_back(std::make_shared<tessal::Vertex>());
    elements.edges.reserve(kEdges);
    for(const auto& edge : edgeList())
        elements.edges.push_back(
            std::make_shared<tessal::Edge>(elements.vertices[edge.first], elements.vertices[edge.second]));
    return elements;
}

/// Builds and walks the graph through BaseGraph; the graph is destroyed inside the measurement.
void buildAndWalk(benchmark::State& state, const Elements& elements, tessal::BaseGraph::ImplementationType type)
{
    tessal::BaseGraph::Ptr graph = tessal::BaseGraph::getInstance(type);
    for(const tessal::Vertex::Ptr& vertex : elements.vertices)
        graph->addVertex(vertex);
    for(const tessal::Edge::Ptr& edge : elements.edges)
        graph->addEdge(edge);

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
void measureBackend(benchmark::State& state, tessal::BaseGraph::ImplementationType type)
{
    for(auto _ : state)
    {
        state.PauseTiming();
        Elements elements = makeElements();
        state.ResumeTiming();
        buildAndWalk(state, elements, type);
        state.PauseTiming();
        elements = Elements();
        state.ResumeTiming();
    }
}

/// The same with making and destroying the element objects measured too.
void measureBackendWithElements(benchmark::State& state, tessal::BaseGraph::ImplementationType type)
{
    for(auto _ : state)
    {
        Elements elements = makeElements();
        buildAndWalk(state, elements, type);
    }
}

void BM_TessalLemonBackend(benchmark::State& state)
{
    measureBackend(state, tessal::BaseGraph::LEMON_DIRECTED_GRAPH);
}

void BM_TessalLemonBackendWithElements(benchmark::State& state)
{
    measureBackendWithElements(state, tessal::BaseGraph::LEMON_DIRECTED_GRAPH);
}

void BM_TessalSnapBackend(benchmark::State& state)
{
    measureBackend(state, tessal::BaseGraph::SNAP_DIRECTED_GRAPH);
}

void BM_TessalSnapBackendWithElements(benchmark::State& state)
{
    measureBackendWithElements(state, tessal::BaseGraph::SNAP_DIRECTED_GRAPH);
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

// Five repetitions each; the ratio is taken between the medians.
BENCHMARK(BM_BareListDigraph)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_TessalLemonBackend)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_TessalLemonBackendWithElements)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_TessalSnapBackend)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_TessalSnapBackendWithElements)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

/// The console report, remembering each benchmark's median time per iteration.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for(const Run& run : runs)
            if(run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if(benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto bare = reporter.times.find("BM_BareListDigraph");
    if(bare == reporter.times.end() || bare->second <= 0)
        return 0;
    std::printf("\nmedians: BM_BareListDigraph: %.1f ms\n", bare->second);
    for(const char* name : {"BM_TessalLemonBackend", "BM_TessalLemonBackendWithElements", "BM_TessalSnapBackend",
                            "BM_TessalSnapBackendWithElements"})
    {
        const auto other = reporter.times.find(name);
        if(other != reporter.times.end())
            std::printf("%s: %.1f ms, ratio to bare ListDigraph: %.2f\n", name, other->second,
                        other->second / bare->second);
    }
    return 0;
}
