// Writing and reading back a LEMON-backed graph of 1e5 vertices and 1e6 random edges (self-loops
// and parallel edges included) as GraphML. bench/networkx_formats.py times NetworkX on a graph of
// the same shape for comparison.
#include <tessal/BaseGraph.hpp>
#include <tessal/io/GraphMLReader.hpp>
#include <tessal/io/GraphMLWriter.hpp>

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>

#include <random>
#include <string>

namespace {

constexpr int kVertices = 100000;
constexpr int kEdges = 1000000;

/// The graph to write, built once; its labels are short words like the ones of the NetworkX graph.
const tessal::BaseGraph::Ptr& graph()
{
    static const tessal::BaseGraph::Ptr instance = [] {
        tessal::BaseGraph::Ptr result = tessal::BaseGraph::getInstance(tessal::BaseGraph::LEMON_DIRECTED_GRAPH);
        tessal::Vertex::PtrList vertices;
        vertices.reserve(kVertices);
        for(int i = 0; i < kVertices; ++i)
        {
            vertices.push_back(std::make_shared<tessal::Vertex>("v" + std::to_string(i)));
            result->addVertex(vertices.back());
        }
        std::mt19937 random(20240601);
        std::uniform_int_distribution<size_t> vertex(0, kVertices - 1);
        for(int i = 0; i < kEdges; ++i)
            result->addEdge(std::make_shared<tessal::Edge>(vertices[vertex(random)], vertices[vertex(random)],
                                                           "e" + std::to_string(i)));
        return result;
    }();
    return instance;
}

/// A file name in the system's temporary directory, removed at the end.
class ScratchFile
{
public:
    ScratchFile()
        : mPath((boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("tessal-bench-%%%%%%.graphml"))
                    .string())
    {}
    ~ScratchFile() { boost::filesystem::remove(mPath); }
    const std::string& path() const { return mPath; }

private:
    std::string mPath;
};

void BM_GraphMLWrite(benchmark::State& state)
{
    const tessal::BaseGraph::Ptr& source = graph();
    ScratchFile file;
    tessal::io::GraphMLWriter writer;
    for(auto _ : state)
        writer.write(file.path(), source);
    state.counters["MB"] = static_cast<double>(boost::filesystem::file_size(file.path())) / 1e6;
}

void BM_GraphMLRead(benchmark::State& state)
{
    ScratchFile file;
    tessal::io::GraphMLWriter().write(file.path(), graph());
    tessal::io::GraphMLReader reader;
    for(auto _ : state)
    {
        tessal::BaseGraph::Ptr target = tessal::BaseGraph::getInstance(tessal::BaseGraph::LEMON_DIRECTED_GRAPH);
        reader.read(file.path(), target);
        // Checking the result and destroying the graph read are not part of reading.
        state.PauseTiming();
        if(target->getAllVertices().size() != kVertices || target->getAllEdges().size() != kEdges)
            state.SkipWithError("wrong element count");
        target.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_GraphMLWrite)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_GraphMLRead)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1)->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
