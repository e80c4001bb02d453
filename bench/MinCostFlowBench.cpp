// Minimum-cost flow on 1e4 vertices and 1e5 random edges: algorithms::MinCostFlow on the LEMON
// backend (weights read from and written back to the elements) beside LEMON's NetworkSimplex on a
// bare ListDigraph built in the same order (the same pivots), with its maps filled beforehand and
// the flows and potentials copied out. Prints the medians and their ratio.
#include <tessal/algorithms/MinCostFlow.hpp>
#include <tessal/algorithms/NWeightedEdge.hpp>
#include <tessal/algorithms/NWeightedVertex.hpp>

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>
#include <lemon/list_graph.h>
#include <lemon/network_simplex.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kVertices = 10000;
constexpr int kEdges = 100000;

struct Arc
{
    // Both ends are indices from 0 to kVertices - 1, used alike for supplies and for the vertex
    // and node vectors of the two benchmarks.
    int from, to, upper, cost;
};

struct Instance
{
    std::vector<Arc> arcs;
    // One entry per vertex: positive where more flow leaves than enters, negative where more
    // enters. The entries sum to zero.
    std::vector<int> supplies;
};

/// Random arcs (no loops), capacities 1..1000, costs 1..100, and supplies from a random flow
/// within the capacities, so that the instance is feasible; the same for every run.
const Instance& instance()
{
    // Built on the first call and then shared, so both benchmarks solve the same arcs in the same
    // order.
    static const Instance value = [] {
        std::mt19937 random(20240613);
        std::uniform_int_distribution<int> vertex(0, kVertices - 1), capacity(1, 1000), cost(1, 100), share(0, 100);
        Instance result;
        result.supplies.assign(kVertices, 0);
        // Counts accepted arcs rather than draws, because a draw with equal ends is discarded.
        // Parallel arcs are kept.
        while(result.arcs.size() < static_cast<std::size_t>(kEdges))
        {
            const int u = vertex(random), v = vertex(random);
            if(u == v)
                continue;
            const Arc arc{u, v, capacity(random), cost(random)};
            // Sends a share of the capacity, rounded down: upper 250 and share 40 give 100, which
            // u gains and v loses. Since used never exceeds upper, these amounts together form a
            // feasible flow.
            const int used = arc.upper * share(random) / 100;
            result.supplies[u] += used;
            result.supplies[v] -= used;
            result.arcs.push_back(arc);
        }
        return result;
    }();
    return value;
}

void BM_TessalMinCostFlow(benchmark::State& state)
{
    typedef tessal::NWeightedVertex<int, 2> FlowVertex;
    typedef tessal::NWeightedEdge<int, 5> FlowEdge;
    tessal::BaseGraph::Ptr graph = tessal::BaseGraph::getInstance(tessal::BaseGraph::LEMON_DIRECTED_GRAPH);
    tessal::Vertex::PtrList vertices;
    for(int supply : instance().supplies)
    {
        // Vertices are appended in index order, so that arc.from and arc.to can index this vector
        // directly.
        vertices.push_back(std::make_shared<FlowVertex>(std::vector<int>{supply, 0}));
        graph->addVertex(vertices.back());
    }
    // Capacity and cost go into weights 1 and 2; the other weights start at zero.
    for(const Arc& arc : instance().arcs)
        graph->addEdge(std::make_shared<FlowEdge>(vertices[arc.from], vertices[arc.to],
                                                  std::vector<int>{0, arc.upper, arc.cost, 0, 0}));
    // Made once outside the loop, so its construction is not timed; every iteration runs on the
    // same graph and flow object.
    tessal::algorithms::MinCostFlow flow(graph, tessal::algorithms::MinCostFlow::NETWORK_SIMPLEX);
    for(auto _ : state)
        benchmark::DoNotOptimize(flow.run());
}

void BM_BareNetworkSimplex(benchmark::State& state)
{
    typedef ::lemon::ListDigraph Digraph;
    Digraph digraph;
    std::vector<Digraph::Node> nodes;
    for(int i = 0; i < kVertices; ++i)
        nodes.push_back(digraph.addNode());
    // LEMON maps grow with their digraph, so they can be declared before the arcs exist and be
    // indexed by each arc as it is added. The lower bound stays 0 throughout.
    Digraph::ArcMap<int> lower(digraph, 0), upper(digraph), cost(digraph);
    Digraph::NodeMap<int> supply(digraph);
    std::vector<Digraph::Arc> arcs;
    for(const Arc& arc : instance().arcs)
    {
        arcs.push_back(digraph.addArc(nodes[arc.from], nodes[arc.to]));
        upper[arcs.back()] = arc.upper;
        cost[arcs.back()] = arc.cost;
    }
    for(int i = 0; i < kVertices; ++i)
        supply[nodes[i]] = instance().supplies[i];
    // Allocated before the loop, so that an iteration pays for copying the results but not for
    // allocating their storage.
    std::vector<int> flows(arcs.size()), potentials(nodes.size());
    for(auto _ : state)
    {
        ::lemon::NetworkSimplex<Digraph, int, int> simplex(digraph);
        // The solver is constructed anew in each iteration, so its setup and the reading of these
        // maps count towards the measured time.
        simplex.lowerMap(lower).upperMap(upper).costMap(cost).supplyMap(supply);
        if(simplex.run() != ::lemon::NetworkSimplex<Digraph, int, int>::OPTIMAL)
            state.SkipWithError("not optimal");
        for(std::size_t i = 0; i < arcs.size(); ++i)
            flows[i] = simplex.flow(arcs[i]);
        for(std::size_t i = 0; i < nodes.size(); ++i)
            potentials[i] = simplex.potential(nodes[i]);
        benchmark::DoNotOptimize(simplex.totalCost());
        // Passing the buffers keeps the compiler from dropping the copy loops, whose results are
        // not otherwise read.
        benchmark::DoNotOptimize(flows.data());
        benchmark::DoNotOptimize(potentials.data());
    }
}

// The function names are also the keys by which main finds the times, so renaming one means
// changing its lookup there.
BENCHMARK(BM_BareNetworkSimplex)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_TessalMinCostFlow)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so whatever remains is an unknown
    // argument and ends the program before anything runs.
    if(benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto bare = reporter.times.find("BM_BareNetworkSimplex");
    const auto tessal = reporter.times.find("BM_TessalMinCostFlow");
    // A benchmark filter can leave either entry out; then no ratio is printed. With medians of 200
    // ms bare and 250 ms for MinCostFlow, the ratio is 1.25.
    if(bare != reporter.times.end() && tessal != reporter.times.end() && bare->second > 0)
        std::printf("\nmedians: NetworkSimplex %.1f ms, MinCostFlow %.1f ms, ratio %.2f\n", bare->second,
                    tessal->second, tessal->second / bare->second);
    return 0;
}
