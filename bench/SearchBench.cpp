// Breadth-first search from one vertex over a random graph of 1e5 vertices and 1e6 edges: through
// BaseGraph on the LEMON backend with a visitor that does nothing (on the unchanged graph and
// right after a change), beside BGL's breadth_first_search on the same graph in two adjacency_list
// layouts, and beside a bare walk of the same out-edges through BaseGraph without any status (what
// the graph's iterators cost alone). Prints the medians and each ratio to BGL.
#include <tessal/BaseGraph.hpp>
#include <tessal/algorithms/BFS.hpp>
#include <tessal/algorithms/BFSVisitor.hpp>

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/breadth_first_search.hpp>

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

/// The graph on the LEMON backend, vertex k added k-th and the edges in list order.
struct TessalGraph
{
    tessal::BaseGraph::Ptr graph;
    tessal::Vertex::PtrList vertices;
};

const TessalGraph& tessalGraph()
{
    static const TessalGraph built = [] {
        TessalGraph result;
        result.graph = tessal::BaseGraph::getInstance(tessal::BaseGraph::LEMON_DIRECTED_GRAPH);
        for(int i = 0; i < kVertices; ++i)
        {
            result.vertices.push_back(std::make_shared<tessal::Vertex>());
            result.graph->addVertex(result.vertices.back());
        }
        for(const auto& edge : edgeList())
            result.graph->addEdge(std::make_shared<tessal::Edge>(result.vertices[static_cast<size_t>(edge.first)],
                                                                 result.vertices[static_cast<size_t>(edge.second)]));
        return result;
    }();
    return built;
}

/// A visitor that does nothing, counting the vertices it is told of.
class NullVisitor : public tessal::algorithms::Visitor
{
public:
    void initializeVertex(tessal::Vertex::Ptr&) override { ++entered; }
    void startVertex(tessal::Vertex::Ptr&) override {}
    void discoverVertex(tessal::Vertex::Ptr&) override { ++entered; }
    void finishVertex(tessal::Vertex::Ptr&) override {}
    void leafVertex(tessal::Vertex::Ptr&) override {}
    void examineEdge(tessal::Edge::Ptr&) override {}
    void treeEdge(tessal::Edge::Ptr&) override {}
    void forwardOrCrossEdge(tessal::Edge::Ptr&) override {}
    void backEdge(tessal::Edge::Ptr&) override {}

    size_t entered = 0;
};

/// The vertices reachable from vertex 0, the same for every search.
size_t reachableCount()
{
    static const size_t count = [] {
        std::vector<std::vector<int>> out(kVertices);
        for(const auto& edge : edgeList())
            out[static_cast<size_t>(edge.first)].push_back(edge.second);
        std::vector<char> seen(kVertices, 0);
        std::vector<int> queue{0};
        seen[0] = 1;
        for(size_t next = 0; next < queue.size(); ++next)
            for(int target : out[static_cast<size_t>(queue[next])])
                if(!seen[static_cast<size_t>(target)])
                {
                    seen[static_cast<size_t>(target)] = 1;
                    queue.push_back(target);
                }
        return queue.size();
    }();
    return count;
}

/// BFS through BaseGraph with a new visitor per run (its status tables are the search's own cost).
void BM_TessalBFS(benchmark::State& state)
{
    const TessalGraph& built = tessalGraph();
    for(auto _ : state)
    {
        auto visitor = std::make_shared<NullVisitor>();
        tessal::algorithms::BFS(built.graph, visitor).run(built.vertices.front());
        if(visitor->entered != reachableCount())
            state.SkipWithError("wrong number of vertices reached");
        benchmark::DoNotOptimize(visitor->entered);
    }
}

/// The same right after a change of the graph (an edge added and removed outside the measurement):
/// the LEMON backend's index of the out-edges, which it keeps while the graph is unchanged, is
/// built again during the run.
void BM_TessalBFSAfterChange(benchmark::State& state)
{
    const TessalGraph& built = tessalGraph();
    for(auto _ : state)
    {
        state.PauseTiming();
        auto loop = std::make_shared<tessal::Edge>(built.vertices.front(), built.vertices.front());
        built.graph->addEdge(loop);
        built.graph->removeEdge(loop);
        auto visitor = std::make_shared<NullVisitor>();
        state.ResumeTiming();
        tessal::algorithms::BFS(built.graph, visitor).run(built.vertices.front());
        if(visitor->entered != reachableCount())
            state.SkipWithError("wrong number of vertices reached");
        benchmark::DoNotOptimize(visitor->entered);
    }
}

/// The same with the logging visitor, the default logger discarding its debug records.
void BM_TessalBFSLoggingVisitor(benchmark::State& state)
{
    const TessalGraph& built = tessalGraph();
    for(auto _ : state)
    {
        auto visitor = std::make_shared<tessal::algorithms::BFSVisitor>();
        tessal::algorithms::BFS(built.graph, visitor).run(built.vertices.front());
        benchmark::DoNotOptimize(visitor->getStatus(built.vertices.front()));
    }
}

/// The out-edges of every vertex through BaseGraph in the order a breadth-first search takes them,
/// reading each target, with no status: the floor that the graph's iterators set.
void BM_TessalOutEdgeWalk(benchmark::State& state)
{
    const TessalGraph& built = tessalGraph();
    // The order of a search, computed once outside the measurement.
    static const tessal::Vertex::PtrList order = [&] {
        class Order : public NullVisitor
        {
        public:
            void initializeVertex(tessal::Vertex::Ptr& vertex) override { taken.push_back(vertex); }
            void discoverVertex(tessal::Vertex::Ptr& vertex) override { taken.push_back(vertex); }
            tessal::Vertex::PtrList taken;
        };
        auto visitor = std::make_shared<Order>();
        tessal::algorithms::BFS(built.graph, visitor).run(built.vertices.front());
        return visitor->taken;
    }();
    for(auto _ : state)
    {
        size_t targets = 0;
        for(const tessal::Vertex::Ptr& vertex : order)
        {
            tessal::EdgeIterator::Ptr outEdges = built.graph->getOutEdgeIterator(vertex);
            tessal::Edge::Ptr edge;
            while(outEdges->next())
            {
                edge = outEdges->current();
                targets += edge->getTargetVertex() != nullptr;
            }
        }
        benchmark::DoNotOptimize(targets);
    }
}

/// BGL's most common layout: vectors of vertices and of out-edges.
typedef boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS> VectorGraph;
/// The selectors of the Boost backend (and backend_bench's bare adjacency_list).
typedef boost::adjacency_list<boost::listS, boost::vecS, boost::bidirectionalS, boost::no_property,
                              boost::no_property, boost::no_property, boost::listS>
    ListGraph;

template <typename Graph>
const Graph& boostGraph()
{
    static const Graph graph = [] {
        Graph result(kVertices);
        for(const auto& edge : edgeList())
            boost::add_edge(static_cast<size_t>(edge.first), static_cast<size_t>(edge.second), result);
        return result;
    }();
    return graph;
}

/// Counts the vertices discovered, as the null visitor does.
class CountingBfsVisitor : public boost::default_bfs_visitor
{
public:
    explicit CountingBfsVisitor(size_t& count) : mCount(&count) {}
    template <typename Vertex, typename Graph>
    void discover_vertex(Vertex, const Graph&) const
    {
        ++*mCount;
    }

private:
    size_t* mCount;
};

template <typename Graph>
void boostBfs(benchmark::State& state)
{
    const Graph& graph = boostGraph<Graph>();
    for(auto _ : state)
    {
        size_t entered = 0;
        boost::breadth_first_search(graph, boost::vertex(0, graph), boost::visitor(CountingBfsVisitor(entered)));
        if(entered != reachableCount())
            state.SkipWithError("wrong number of vertices reached");
        benchmark::DoNotOptimize(entered);
    }
}

void BM_BoostBFSVectorGraph(benchmark::State& state)
{
    boostBfs<VectorGraph>(state);
}

void BM_BoostBFSListGraph(benchmark::State& state)
{
    boostBfs<ListGraph>(state);
}

// Ten repetitions each; ratios are taken between the medians.
BENCHMARK(BM_BoostBFSVectorGraph)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10);
BENCHMARK(BM_BoostBFSListGraph)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10);
BENCHMARK(BM_TessalBFS)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10);
BENCHMARK(BM_TessalBFSAfterChange)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10);
BENCHMARK(BM_TessalOutEdgeWalk)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10);
BENCHMARK(BM_TessalBFSLoggingVisitor)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if(benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nvertices reached from vertex 0: %zu of %d\n", reachableCount(), kVertices);
    for(const char* bare : {"BM_BoostBFSVectorGraph", "BM_BoostBFSListGraph"})
    {
        const auto base = reporter.times.find(bare);
        if(base == reporter.times.end() || base->second <= 0)
            continue;
        std::printf("\nmedians: %s: %.2f ms\n", bare, base->second);
        for(const char* name :
            {"BM_TessalBFS", "BM_TessalBFSAfterChange", "BM_TessalOutEdgeWalk", "BM_TessalBFSLoggingVisitor"})
        {
            const auto other = reporter.times.find(name);
            if(other != reporter.times.end())
                std::printf("%s: %.2f ms, ratio to %s: %.2f\n", name, other->second, bare + 3,
                            other->second / base->second);
        }
    }
    return 0;
}
