// One uniform edge-removal sweep (keep probability 0.5) over a random graph of 1e5 vertices and
// 1e6 edges, on each backend, beside a bare loop over the same edges through BaseGraph that only
// draws the numbers. Prints the medians and each sweep's ratio to the bare loop of its backend.
#include <tessal/BaseGraph.hpp>
#include <tessal/percolation/Percolation.hpp>
#include <tessal/percolation/RandomNumberGenerator.hpp>
#include <tessal/percolation/UniformRandomEdgeRemoval.hpp>

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using bench::edgeList;
using bench::kEdges;
using bench::kVertices;
using bench::RatioReporter;

constexpr double kKeep = 0.5;
constexpr unsigned int kSeed = 20240601;

/// The graph on one backend, built once per process.
const tessal::BaseGraph::Ptr& graph(tessal::BaseGraph::ImplementationType type)
{
    static std::map<tessal::BaseGraph::ImplementationType, tessal::BaseGraph::Ptr> graphs;
    tessal::BaseGraph::Ptr& built = graphs[type];
    if(!built)
    {
        built = tessal::BaseGraph::getInstance(type);
        tessal::Vertex::PtrList vertices;
        for(int i = 0; i < kVertices; ++i)
        {
            vertices.push_back(std::make_shared<tessal::Vertex>());
            built->addVertex(vertices.back());
        }
        for(const auto& edge : edgeList())
            built->addEdge(std::make_shared<tessal::Edge>(vertices[static_cast<size_t>(edge.first)],
                                                          vertices[static_cast<size_t>(edge.second)]));
    }
    return built;
}

/// One sweep of a new strategy over a fresh view (the view is made outside the measurement).
void sweep(benchmark::State& state, tessal::BaseGraph::ImplementationType type)
{
    const tessal::BaseGraph::Ptr& edges = graph(type);
    for(auto _ : state)
    {
        state.PauseTiming();
        auto percolation = std::make_unique<tessal::percolation::Percolation>(edges);
        state.ResumeTiming();
        const std::vector<tessal::percolation::Event> removed =
            percolation->apply(std::make_shared<tessal::percolation::strategies::UniformRandomEdgeRemoval>(kKeep, kSeed));
        if(removed.size() < kEdges / 3 || removed.size() > 2 * kEdges / 3)
            state.SkipWithError("implausible number of removals");
        benchmark::DoNotOptimize(removed.data());
        state.PauseTiming();
        percolation.reset();
        state.ResumeTiming();
    }
}

/// The same edges through BaseGraph's edge iterator and one number drawn per edge, nothing else.
void bareLoop(benchmark::State& state, tessal::BaseGraph::ImplementationType type)
{
    const tessal::BaseGraph::Ptr& edges = graph(type);
    for(auto _ : state)
    {
        const tessal::percolation::RandomNumberGenerator generator(kSeed);
        size_t kept = 0;
        const tessal::EdgeIterator::Ptr it = edges->getEdgeIterator();
        while(it->next())
            kept += generator.getUniformPositiveNumber() < kKeep;
        benchmark::DoNotOptimize(kept);
    }
}

void BM_LemonBareLoop(benchmark::State& state)
{
    bareLoop(state, tessal::BaseGraph::LEMON_DIRECTED_GRAPH);
}
void BM_LemonSweep(benchmark::State& state)
{
    sweep(state, tessal::BaseGraph::LEMON_DIRECTED_GRAPH);
}
void BM_BoostBareLoop(benchmark::State& state)
{
    bareLoop(state, tessal::BaseGraph::BOOST_DIRECTED_GRAPH);
}
void BM_BoostSweep(benchmark::State& state)
{
    sweep(state, tessal::BaseGraph::BOOST_DIRECTED_GRAPH);
}
void BM_SnapBareLoop(benchmark::State& state)
{
    bareLoop(state, tessal::BaseGraph::SNAP_DIRECTED_GRAPH);
}
void BM_SnapSweep(benchmark::State& state)
{
    sweep(state, tessal::BaseGraph::SNAP_DIRECTED_GRAPH);
}

// Ten repetitions each; ratios are taken between the medians.
BENCHMARK(BM_LemonBareLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10);
BENCHMARK(BM_LemonSweep)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10);
BENCHMARK(BM_BoostBareLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10);
BENCHMARK(BM_BoostSweep)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10);
BENCHMARK(BM_SnapBareLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10);
BENCHMARK(BM_SnapSweep)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if(benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    for(const char* backend : {"Lemon", "Boost", "Snap"})
    {
        const auto bare = reporter.times.find(std::string("BM_") + backend + "BareLoop");
        const auto sweep = reporter.times.find(std::string("BM_") + backend + "Sweep");
        if(bare != reporter.times.end() && sweep != reporter.times.end() && bare->second > 0)
            std::printf("%s: bare loop %.1f ms, sweep %.1f ms, ratio %.2f\n", backend, bare->second, sweep->second,
                        sweep->second / bare->second);
    }
    return 0;
}
