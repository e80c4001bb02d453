// Floyd-Warshall on 1000 vertices with an edge of random length between every ordered pair:
// algorithms::FloydWarshall on the LEMON backend (distance map included) beside the Boost Graph
// Library's floyd_warshall_all_pairs_shortest_paths on an adjacency_list with a matrix of rows.
// Prints the medians and their ratio.
#include <tessal/algorithms/FloydWarshall.hpp>

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/floyd_warshall_shortest.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Times two all-pairs shortest path implementations on the same complete directed graph. Both
// benchmarks take their edge lengths from one shared table, so they solve the same problem.
// Building the graph stays outside the timed loop, while creating and destroying the distances is
// inside it on both sides. The reporter collects the medians during the run, and main looks them
// up afterwards by function name.
constexpr int kVertices = 1000;

/// The length of the edge from u to v (u != v), the same for every run.
const std::vector<double>& lengths()
{
    // Filled once, in the untimed setup of whichever benchmark runs first. The diagonal gets
    // values too, but no edge uses them.
    static const std::vector<double> values = [] {
        std::mt19937 random(20240612);
        std::uniform_real_distribution<double> length(1.0, 100.0);
        std::vector<double> result(static_cast<std::size_t>(kVertices) * kVertices);
        for(double& value : result)
            value = length(random);
        return result;
    }();
    return values;
}

double lengthOf(int u, int v)
{
    // Row-major: row u starts at u * 1000, so the edge from 2 to 3 has its length at index 2003.
    return lengths()[static_cast<std::size_t>(u) * kVertices + static_cast<std::size_t>(v)];
}

void BM_TessalFloydWarshall(benchmark::State& state)
{
    tessal::BaseGraph::Ptr graph = tessal::BaseGraph::getInstance(tessal::BaseGraph::LEMON_DIRECTED_GRAPH);
    tessal::Vertex::PtrList vertices;
    for(int v = 0; v < kVertices; ++v)
    {
        vertices.push_back(std::make_shared<tessal::Vertex>());
        graph->addVertex(vertices.back());
    }
    // The edge's length by its id in the graph.
    std::vector<double> byId;
    for(int u = 0; u < kVertices; ++u)
        for(int v = 0; v < kVertices; ++v)
            if(u != v)
            {
                auto edge = std::make_shared<tessal::Edge>(vertices[u], vertices[v]);
                graph->addEdge(edge);
                // Grows the table only when the id lies past its end, so ids may come in any
                // order: with 3 entries, id 5 grows it to 6, while id 1 leaves it at 3.
                byId.resize(std::max<std::size_t>(byId.size(), edge->getId(graph->getId()) + 1));
                byId[edge->getId(graph->getId())] = lengthOf(u, v);
            }
    const unsigned graphId = graph->getId();
    // Holds byId by reference, so the table must outlive every call of this function.
    const tessal::algorithms::FloydWarshall::EdgeWeight weight = [&byId, graphId](const tessal::Edge::Ptr& edge) {
        return byId[edge->getId(graphId)];
    };
    for(auto _ : state)
    {
        tessal::algorithms::FloydWarshall::DistanceMap distances =
            tessal::algorithms::FloydWarshall::allShortestPaths(graph, weight, true);
        benchmark::DoNotOptimize(distances.size());
    }
}

typedef boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                              boost::property<boost::edge_weight_t, double>>
    WeightedAdjacencyList;

void BM_BoostFloydWarshall(benchmark::State& state)
{
    WeightedAdjacencyList graph(kVertices);
    for(int u = 0; u < kVertices; ++u)
        for(int v = 0; v < kVertices; ++v)
            if(u != v)
                boost::add_edge(static_cast<std::size_t>(u), static_cast<std::size_t>(v), lengthOf(u, v), graph);
    for(auto _ : state)
    {
        // The matrix is allocated inside the loop because the other benchmark also creates its
        // distance map there.
        std::vector<std::vector<double>> distances(kVertices, std::vector<double>(kVertices));
        const bool noNegativeCycle = boost::floyd_warshall_all_pairs_shortest_paths(graph, distances);
        if(!noNegativeCycle)
            state.SkipWithError("negative cycle");
        benchmark::DoNotOptimize(distances.data());
    }
}

// Each repetition enters the function again and rebuilds its graph untimed; repeating is what
// makes the library report a median.
BENCHMARK(BM_BoostFloydWarshall)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_TessalFloydWarshall)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if(benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto boost = reporter.times.find("BM_BoostFloydWarshall");
    const auto tessal = reporter.times.find("BM_TessalFloydWarshall");
    // A filter on the command line can leave out either benchmark, and then no ratio is printed.
    // The last test prevents a division by zero.
    if(boost != reporter.times.end() && tessal != reporter.times.end() && boost->second > 0)
        std::printf("\nmedians: Boost %.1f ms, Tessal %.1f ms, ratio %.2f\n", boost->second, tessal->second,
                    tessal->second / boost->second);
    return 0;
}
