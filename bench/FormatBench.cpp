// Writing and reading graph files through io::GraphIO, per format and at 1e4, 1e5 and 1e6 edges
// (one tenth as many vertices), on LEMON-backed graphs. GEXF is measured with xmllint's
// re-indentation (when xmllint is installed) and without it (xmllint hidden from the search
// path). bench/networkx_formats.py times NetworkX on graphs of the same shape.
#include <tessal/Edge.hpp>
#include <tessal/GraphIO.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using tessal::BaseGraph;
using tessal::io::GraphIO;
namespace representation = tessal::representation;

/// The graph with `edges` edges and edges / 10 vertices: vertices "v<i>", edges "e<i>" between
/// vertices drawn by the generator that networkx_formats.py uses as well.
const BaseGraph::Ptr& graph(std::uint32_t edges)
{
    static std::map<std::uint32_t, BaseGraph::Ptr> built;
    BaseGraph::Ptr& graph = built[edges];
    if(!graph)
    {
        const std::uint32_t vertexCount = edges / 10;
        graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
        tessal::Vertex::PtrList vertices;
        vertices.reserve(vertexCount);
        for(std::uint32_t i = 0; i < vertexCount; ++i)
        {
            vertices.push_back(std::make_shared<tessal::Vertex>("v" + std::to_string(i)));
            graph->addVertex(vertices.back());
        }
        std::uint64_t state = 42;
        const auto next = [&] {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<std::uint32_t>((state >> 33) % vertexCount);
        };
        for(std::uint32_t i = 0; i < edges; ++i)
        {
            const std::uint32_t source = next();
            graph->addEdge(std::make_shared<tessal::Edge>(vertices[source], vertices[next()], "e" + std::to_string(i)));
        }
    }
    return graph;
}

/// The directory named by TESSAL_BENCH_DIR, whose files are kept (bench/networkx_formats.py times
/// other readers on them).
const char* keptDirectory()
{
    const char* kept = std::getenv("TESSAL_BENCH_DIR");
    return kept && *kept ? kept : nullptr;
}

/// A directory of the benchmark's own (or TESSAL_BENCH_DIR), with an empty directory inside that
/// stands in for a search path without xmllint.
const std::string& directory()
{
    static const std::string path = [] {
        if(const char* kept = keptDirectory())
        {
            ::mkdir((std::string(kept) + "/empty").c_str(), 0700);
            return std::string(kept);
        }
        char name[] = "/tmp/tessal-format-bench-XXXXXX";
        if(::mkdtemp(name) == nullptr)
            throw std::runtime_error("cannot create a directory for the benchmark");
        ::mkdir((std::string(name) + "/empty").c_str(), 0700);
        return std::string(name);
    }();
    return path;
}

/// Runs `call` with PATH set to `path` for its duration.
template <typename Call>
void withPath(const std::string& path, const Call& call)
{
    const char* old = std::getenv("PATH");
    const std::string saved = old ? old : "";
    ::setenv("PATH", path.c_str(), 1);
    call();
    ::setenv("PATH", saved.c_str(), 1);
}

struct Format
{
    representation::Type type;
    bool xmllint; ///< GEXF only: with the re-indentation
};

std::string fileOf(const Format& format, std::uint32_t edges)
{
    return directory() + "/graph-" + std::to_string(edges) + "." + GraphIO::getSuffix(format.type);
}

/// Writes the graph; returns the name of the file written.
std::string write(const Format& format, std::uint32_t edges)
{
    std::string written;
    const auto call = [&] { written = GraphIO::write(fileOf(format, edges), graph(edges), format.type); };
    if(format.xmllint)
        call();
    else
        withPath(directory() + "/empty", call);
    return written;
}

void reportSize(benchmark::State& state, const std::string& file, std::uint32_t edges)
{
    struct stat status;
    if(::stat(file.c_str(), &status) == 0)
        state.counters["MB"] = static_cast<double>(status.st_size) / 1e6;
    state.counters["edges"] = edges;
}

void BM_Write(benchmark::State& state, Format format)
{
    const auto edges = static_cast<std::uint32_t>(state.range(0));
    graph(edges);
    std::string written;
    for(auto _ : state)
        written = write(format, edges);
    reportSize(state, written, edges);
}

/// Reads into a new graph each time, as NetworkX's readers do; the graph is checked and destroyed
/// outside the measurement.
void BM_Read(benchmark::State& state, Format format)
{
    const auto edges = static_cast<std::uint32_t>(state.range(0));
    const std::string file = write(format, edges);
    for(auto _ : state)
    {
        BaseGraph::Ptr read = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
        GraphIO::read(file, read, format.type);
        state.PauseTiming();
        if(read->getEdgeCount() != edges)
            state.SkipWithError("wrong edge count");
        read.reset();
        state.ResumeTiming();
    }
    reportSize(state, file, edges);
    if(!keptDirectory())
        ::unlink(file.c_str());
}

void sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->Arg(10000)->Arg(100000)->Arg(1000000);
}

} // namespace

BENCHMARK_CAPTURE(BM_Write, gexf, Format{representation::GEXF, true})->Apply(sizes);
BENCHMARK_CAPTURE(BM_Write, gexf_without_xmllint, Format{representation::GEXF, false})->Apply(sizes);
BENCHMARK_CAPTURE(BM_Read, gexf, Format{representation::GEXF, false})->Apply(sizes);
BENCHMARK_CAPTURE(BM_Write, graphml, Format{representation::GRAPHML, true})->Apply(sizes);
BENCHMARK_CAPTURE(BM_Read, graphml, Format{representation::GRAPHML, true})->Apply(sizes);
BENCHMARK_CAPTURE(BM_Write, yaml, Format{representation::YAML, true})->Apply(sizes);
BENCHMARK_CAPTURE(BM_Read, yaml, Format{representation::YAML, true})->Apply(sizes);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if(keptDirectory())
        return 0;
    for(const char* suffix : {"gexf", "graphml", "yaml"})
        for(std::uint32_t edges : {10000u, 100000u, 1000000u})
            ::unlink((directory() + "/graph-" + std::to_string(edges) + "." + suffix).c_str());
    ::rmdir((directory() + "/empty").c_str());
    ::rmdir(directory().c_str());
    return 0;
}
