// Writing and reading back a GEXF document of 1e5 nodes and 1e6 edges, each element with a
// class and a label column, through the GEXF layer.
#include <gexf/Reader.hpp>
#include <gexf/Writer.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Times writing, reading and the round trip of one large GEXF document. The document is built once
// in memory and shared, and the benchmarks all go through one file in a fresh temporary directory,
// which is made when the path is first asked for. Each benchmark fetches the document before its
// loop, so building it is not timed.
constexpr std::size_t kNodes = 100000;
constexpr std::size_t kEdges = 1000000;

const gexf::Document& document()
{
    // Held through a pointer that is never deleted, so the large document is not destroyed at
    // exit.
    static const gexf::Document* const built = [] {
        auto* d = new gexf::Document;
        for(gexf::Column column : {gexf::Column{"0", "class", "string", ""}, gexf::Column{"1", "label", "string", ""}})
        {
            d->addNodeColumn(column);
            d->addEdgeColumn(column);
        }
        d->nodes().reserve(kNodes);
        d->edges().reserve(kEdges);
        for(std::size_t i = 0; i < kNodes; ++i)
        {
            gexf::Node& node = d->addNode(std::to_string(i));
            node.setLabel("v" + std::to_string(i));
            d->setNodeValue(node, "0", "tessal::Vertex");
            d->setNodeValue(node, "1", node.label);
        }
        std::uint64_t state = 42;
        // Unsigned overflow wraps, so the sequence is the same in every run. The shift keeps the
        // upper 31 bits and the remainder lies in 0 to 99999, so each result is the id of an
        // existing node.
        const auto next = [&] {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return std::to_string((state >> 33) % kNodes);
        };
        for(std::size_t i = 0; i < kEdges; ++i)
        {
            // Drawn in its own statement because the evaluation order of arguments is unspecified:
            // with two draws inside the call, source and target could swap between compilers.
            const std::string source = next();
            gexf::Edge& edge = d->addEdge(std::to_string(i), source, next());
            edge.setLabel("e" + std::to_string(i));
            d->setEdgeValue(edge, "0", "tessal::Edge");
            d->setEdgeValue(edge, "1", edge.label);
        }
        return d;
    }();
    return *built;
}

std::string benchFile()
{
    static const std::string path = [] {
        // mkdtemp replaces the X characters in place, so this must be a writable array.
        char directory[] = "/tmp/gexf-bench-XXXXXX";
        if(::mkdtemp(directory) == nullptr)
            throw std::runtime_error("cannot create a directory for the benchmark");
        return std::string(directory) + "/big.gexf";
    }();
    return path;
}

void fileSize(benchmark::State& state)
{
    struct stat status;
    if(::stat(benchFile().c_str(), &status) == 0)
        state.counters["MB"] = static_cast<double>(status.st_size) / 1e6;
}

void BM_Write(benchmark::State& state)
{
    const gexf::Document& d = document();
    for(auto _ : state)
        gexf::writeFile(benchFile(), d);
    fileSize(state);
}

void BM_Read(benchmark::State& state)
{
    // Writes the file itself, so reading also works when a filter leaves BM_Write out.
    gexf::writeFile(benchFile(), document());
    for(auto _ : state)
    {
        gexf::Document read = gexf::readFile(benchFile());
        if(read.edges().size() != kEdges)
            state.SkipWithError("wrong edge count");
        benchmark::DoNotOptimize(read);
    }
    fileSize(state);
}

void BM_WriteAndReadBack(benchmark::State& state)
{
    const gexf::Document& d = document();
    for(auto _ : state)
    {
        gexf::writeFile(benchFile(), d);
        gexf::Document read = gexf::readFile(benchFile());
        benchmark::DoNotOptimize(read);
    }
}

} // namespace

BENCHMARK(BM_Write)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_Read)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_WriteAndReadBack)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ::unlink(benchFile().c_str());
    // The directory is the path up to its last slash; rmdir needs it empty, so the file is
    // unlinked first.
    const std::string path = benchFile();
    ::rmdir(path.substr(0, path.rfind('/')).c_str());
    return 0;
}
