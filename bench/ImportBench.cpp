// Importing a graph file into the main window: the read (`dialogs::IODialog::importGraph` with
// the file's name, as a recent-file entry imports it) and, the measure, the time from the end of
// the read to the drawn graph (`TessalGui::activateGraph`: the view rebuilt, laid out by the engine
// chosen for the graph's size, rebuilt again; then the window drawn), with the peak resident
// memory of the whole import.
//
// The graphs are generated (fixed seeds) in the sizes and shapes of graph files that froze the
// window when every import was laid out by dot: a web atlas of linked sites (preferential
// attachment), set lists of concerts (walks over songs of skewed popularity, many parallel
// edges), communities (nine edges in ten inside a group of 40), and uniform random digraphs. The
// rows "at the dot limits" are the densest shapes dot still lays out: the same shapes with
// `io::GVGraph::DotEdgeLimit` edges among 60 to 100 vertices.
//
// Beside it, dot alone on the shapes of the rows at the limits with 300 edges instead of 225, and
// writing each graph to a ".dot" file through the file front end, whose Graphviz writer lays it
// out as the window does: dot within the dot limits, sfdp above them.
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another. The files go to a
// temporary directory, removed at the end.
#include <tessal/BaseGraph.hpp>
#include <tessal/Edge.hpp>
#include <tessal/GraphIO.hpp>
#include <tessal/Vertex.hpp>
#include <tessal/gui/TessalGui.hpp>
#include <tessal/gui/dialogs/IODialog.hpp>
#include <tessal/io/GVGraph.hpp>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStatusBar>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Edges = std::vector<std::pair<int, int>>;

/// Uniform random digraph: both ends drawn from all vertices (loops and parallel edges may occur).
Edges randomShape(int vertices, int edges, unsigned int seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> vertex(0, vertices - 1);
    Edges result(static_cast<size_t>(edges));
    for(auto& edge : result)
        edge = {vertex(random), vertex(random)};
    return result;
}

/// A web atlas: each new site links with (edges / vertices) earlier sites, chosen in proportion to
/// their links so far (either direction); the rest between sites chosen alike.
Edges webAtlasShape(int vertices, int edges, unsigned int seed)
{
    std::mt19937 random(seed);
    std::vector<int> ends;
    Edges result;
    const int perVertex = std::max(1, edges / vertices);
    for(int i = 0; i < vertices && static_cast<int>(result.size()) < edges; ++i)
    {
        ends.push_back(i);
        if(i == 0)
            continue;
        for(int k = 0; k < perVertex && static_cast<int>(result.size()) < edges; ++k)
        {
            const int other = ends[std::uniform_int_distribution<size_t>(0, ends.size() - 2)(random)];
            result.push_back(random() % 2 ? std::make_pair(i, other) : std::make_pair(other, i));
            ends.push_back(other);
            ends.push_back(i);
        }
    }
    std::uniform_int_distribution<size_t> end(0, ends.size() - 1);
    while(static_cast<int>(result.size()) < edges)
        result.emplace_back(ends[end(random)], ends[end(random)]);
    return result;
}

/// Set lists: walks of 20 songs, each drawn with weight 1 / (1 + rank / 20); consecutive songs
/// are joined.
Edges setListShape(int vertices, int edges, unsigned int seed)
{
    std::mt19937 random(seed);
    std::vector<double> weights(static_cast<size_t>(vertices));
    for(int i = 0; i < vertices; ++i)
        weights[static_cast<size_t>(i)] = 1.0 / (1.0 + i * 0.05);
    std::discrete_distribution<int> song(weights.begin(), weights.end());
    Edges result;
    while(static_cast<int>(result.size()) < edges)
    {
        int previous = song(random);
        for(int k = 0; k < 20 && static_cast<int>(result.size()) < edges; ++k)
        {
            const int next = song(random);
            result.emplace_back(previous, next);
            previous = next;
        }
    }
    return result;
}

/// Communities of 40 vertices: nine edges in ten stay inside the source's community.
Edges communityShape(int vertices, int edges, unsigned int seed)
{
    std::mt19937 random(seed);
    const int size = 40;
    std::uniform_int_distribution<int> any(0, vertices - 1);
    Edges result;
    while(static_cast<int>(result.size()) < edges)
    {
        const int source = any(random);
        if(random() % 10 < 9)
        {
            const int first = source / size * size;
            const int last = std::min(vertices, first + size) - 1;
            result.emplace_back(source, std::uniform_int_distribution<int>(first, last)(random));
        }
        else
            result.emplace_back(source, any(random));
    }
    return result;
}

/// The graph (LEMON backend) with labelled vertices and edges.
tessal::BaseGraph::Ptr makeGraph(int vertices, const Edges& edges)
{
    tessal::BaseGraph::Ptr graph = tessal::BaseGraph::getInstance(tessal::BaseGraph::LEMON_DIRECTED_GRAPH);
    std::vector<tessal::Vertex::Ptr> made;
    for(int i = 0; i < vertices; ++i)
    {
        made.push_back(std::make_shared<tessal::Vertex>("v" + std::to_string(i)));
        graph->addVertex(made.back());
    }
    int k = 0;
    for(const auto& edge : edges)
        graph->addEdge(std::make_shared<tessal::Edge>(made[static_cast<size_t>(edge.first)],
                                                      made[static_cast<size_t>(edge.second)], "e" + std::to_string(k++)));
    return graph;
}

QTemporaryDir& fileDirectory()
{
    static QTemporaryDir directory;
    return directory;
}

/// The file of a row, written on first use.
std::string fileOf(const std::string& name, int vertices, const Edges& edges)
{
    const std::string path = fileDirectory().path().toStdString() + "/" + name;
    if(!std::ifstream(path).good())
        tessal::io::GraphIO::write(path, makeGraph(vertices, edges), tessal::representation::UNKNOWN);
    return path;
}

/// The peak resident set of the process in MB since the last reset.
double peakResidentMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while(std::getline(status, line))
        if(line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

/// Returns freed memory to the system and starts a new peak from the resident set of now.
void resetPeakResident()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

using Clock = std::chrono::steady_clock;

void importIntoTheWindow(benchmark::State& state, const std::string& file)
{
    double readSeconds = 0;
    double peak = 0;
    std::string status;
    for(auto _ : state)
    {
        tessal::gui::TessalGui window;
        window.resize(833, 600);
        window.show();
        QCoreApplication::processEvents();
        resetPeakResident();

        const Clock::time_point start = Clock::now();
        tessal::BaseGraph::Ptr graph = tessal::gui::dialogs::IODialog::importGraph(
            &window, QString::fromStdString(file), tessal::gui::dialogs::IODialog::DefaultSettingsLabel);
        const Clock::time_point read = Clock::now();
        if(!graph)
        {
            state.SkipWithError("the file was not read");
            break;
        }
        window.activateGraph(graph);
        QCoreApplication::processEvents();
        const QImage drawn = window.grab().toImage();
        const Clock::time_point end = Clock::now();
        benchmark::DoNotOptimize(drawn.constBits());

        state.SetIterationTime(std::chrono::duration<double>(end - read).count());
        readSeconds = std::chrono::duration<double>(read - start).count();
        peak = peakResidentMB();
        status = window.statusBar()->currentMessage().left(18).toStdString();
    }
    state.counters["read_s"] = readSeconds;
    state.counters["peak_MB"] = peak;
    state.SetLabel(status);
}

/// Writing the graph of the file as ".dot" through the file front end (its Graphviz writer lays
/// it out first).
void writeDot(benchmark::State& state, const std::string& file)
{
    tessal::BaseGraph::Ptr graph = tessal::BaseGraph::getInstance(tessal::BaseGraph::LEMON_DIRECTED_GRAPH);
    tessal::io::GraphIO::read(file, graph, tessal::representation::UNKNOWN);
    const std::string out = file + ".dot";
    for(auto _ : state)
        tessal::io::GraphIO::write(out, graph, tessal::representation::UNKNOWN);
}

/// dot alone on a graph, as the view's Graphviz layout runs it (a new bridge, then the layout).
void dotLayout(benchmark::State& state, const tessal::BaseGraph::Ptr& graph)
{
    for(auto _ : state)
    {
        tessal::io::GVGraph bridge(graph, "graph", 0.0);
        bridge.initializeFromBaseGraph();
        bridge.applyLayout("dot");
    }
}

struct Row
{
    const char* name;
    const char* file;
    int vertices;
    int edges;
    std::function<Edges(int, int, unsigned int)> shape;
};

const int Limit = static_cast<int>(tessal::io::GVGraph::DotEdgeLimit);

const Row Rows[] = {
    {"web_atlas_1285_7524", "web-atlas.gexf", 1285, 7524, webAtlasShape},
    {"set_lists_808_8049", "set-lists.graphml", 808, 8049, setListShape},
    {"communities_328_2189", "communities.gexf", 328, 2189, communityShape},
    {"random_1000_3000", "random-1000.graphml", 1000, 3000, randomShape},
    {"random_10000_30000", "random-10000.gexf", 10000, 30000, randomShape},
    {"dot_limit_random_80", "limit-random.gexf", 80, Limit, randomShape},
    {"dot_limit_web_atlas_80", "limit-web-atlas.gexf", 80, Limit, webAtlasShape},
    {"dot_limit_set_lists_100", "limit-set-lists.gexf", 100, Limit, setListShape},
    {"dot_limit_communities_80", "limit-communities.gexf", 80, Limit, communityShape},
};

} // namespace

int main(int argc, char** argv)
{
    if(qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    for(const Row& row : Rows)
    {
        const std::string file = fileOf(row.file, row.vertices, row.shape(row.vertices, row.edges, 20240601));
        benchmark::RegisterBenchmark((std::string("BM_Import/") + row.name).c_str(),
                                     [file](benchmark::State& state) { importIntoTheWindow(state, file); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3);
    }
    // Beyond the limit: the shapes of the limit rows with 300 edges.
    for(const Row& row : Rows)
    {
        if(row.edges != Limit)
            continue;
        const tessal::BaseGraph::Ptr graph = makeGraph(row.vertices, row.shape(row.vertices, 300, 20240601));
        benchmark::RegisterBenchmark((std::string("BM_DotLayout/") + row.name + "_300_edges").c_str(),
                                     [graph](benchmark::State& state) { dotLayout(state, graph); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3);
    }
    for(const Row& row : Rows)
    {
        const std::string file = fileDirectory().path().toStdString() + "/" + row.file;
        benchmark::RegisterBenchmark((std::string("BM_WriteDot/") + row.name).c_str(),
                                     [file](benchmark::State& state) { writeDot(state, file); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    if(benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
