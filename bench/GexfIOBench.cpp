// Writing a LEMON-backed graph of 1e5 vertices and 1e6 edges as GEXF through io::GraphIO and
// reading it back: the write with xmllint's re-indentation (when xmllint is installed), the
// write without it (xmllint hidden from the search path), the read into a new graph and into
// the graph of the previous read.
// bench/networkx_gexf.py times NetworkX's write_gexf and read_gexf on the same graph.
#include <tessal/Edge.hpp>
#include <tessal/GraphIO.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t kVertices = 100000;
constexpr std::uint32_t kEdges = 1000000;

/// The graph: vertices "v<i>", edges "e<i>" between vertices drawn by the same generator as in
/// networkx_gexf.py.
const tessal::BaseGraph::Ptr& graph()
{
    static const tessal::BaseGraph::Ptr built = [] {
        tessal::BaseGraph::Ptr g = tessal::BaseGraph::getInstance(tessal::BaseGraph::LEMON_DIRECTED_GRAPH);
        tessal::Vertex::PtrList vertices;
        vertices.reserve(kVertices);
        for(std::uint32_t i = 0; i < kVertices; ++i)
        {
            vertices.push_back(std::make_shared<tessal::Vertex>("v" + std::to_string(i)));
            g->addVertex(vertices.back());
        }
        std::uint64_t state = 42;
        const auto next = [&] {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<std::uint32_t>((state >> 33) % kVertices);
        };
        for(std::uint32_t i = 0; i < kEdges; ++i)
        {
            const std::uint32_t source = next();
            g->addEdge(std::make_shared<tessal::Edge>(vertices[source], vertices[next()], "e" + std::to_string(i)));
        }
        return g;
    }();
    return built;
}

/// A directory of its own for the benchmark's files, with an empty directory inside that stands
/// in for a search path without xmllint.
const std::string& directory()
{
    static const std::string path = [] {
        char name[] = "/tmp/gexf-io-bench-XXXXXX";
        if(::mkdtemp(name) == nullptr)
            throw std::runtime_error("cannot create a directory for the benchmark");
        ::mkdir((std::string(name) + "/empty").c_str(), 0700);
        return std::string(name);
    }();
    return path;
}

std::string benchFile()
{
    return directory() + "/big.gexf";
}

void fileSize(benchmark::State& state)
{
    struct stat status;
    if(::stat(benchFile().c_str(), &status) == 0)
        state.counters["MB"] = static_cast<double>(status.st_size) / 1e6;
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

void write()
{
    tessal::io::GraphIO::write(benchFile(), graph(), tessal::representation::GEXF);
}

void BM_WriteWithXmllint(benchmark::State& state)
{
    graph();
    for(auto _ : state)
        write();
    fileSize(state);
}

void BM_WriteWithoutXmllint(benchmark::State& state)
{
    graph();
    for(auto _ : state)
        withPath(directory() + "/empty", write);
    fileSize(state);
}

/// Reads into a new graph each time, as NetworkX's read_gexf does; the graph is checked and
/// destroyed outside the measurement.
void BM_Read(benchmark::State& state)
{
    withPath(directory() + "/empty", write);
    for(auto _ : state)
    {
        tessal::BaseGraph::Ptr read = tessal::BaseGraph::getInstance(tessal::BaseGraph::LEMON_DIRECTED_GRAPH);
        tessal::io::GraphIO::read(benchFile(), read, tessal::representation::UNKNOWN);
        state.PauseTiming();
        if(read->getAllEdges().size() != kEdges)
            state.SkipWithError("wrong edge count");
        read.reset();
        state.ResumeTiming();
    }
    fileSize(state);
}

/// Reads into the graph that the previous read filled, which the reader clears first.
void BM_ReadReplacingAGraph(benchmark::State& state)
{
    withPath(directory() + "/empty", write);
    tessal::BaseGraph::Ptr read = tessal::BaseGraph::getInstance(tessal::BaseGraph::LEMON_DIRECTED_GRAPH);
    tessal::io::GraphIO::read(benchFile(), read, tessal::representation::UNKNOWN);
    for(auto _ : state)
        tessal::io::GraphIO::read(benchFile(), read, tessal::representation::UNKNOWN);
    fileSize(state);
}

} // namespace

BENCHMARK(BM_WriteWithXmllint)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_WriteWithoutXmllint)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Read)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReadReplacingAGraph)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ::unlink(benchFile().c_str());
    ::rmdir((directory() + "/empty").c_str());
    ::rmdir(directory().c_str());
    return 0;
}
