// Rebuilding the scene of a graph widget (updateVisualization) for a random graph of 1e4 vertices
// and 3e4 edges: the scene cleared, one registry-made item per vertex and per edge, every vertex
// item placed from the coordinate cache and every edge drawn from its end items. Beside it the
// parts alone: clearing the scene, making the items, and placing them.
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another; nothing is painted (the
// widget is not shown), so the figures are those of the scene work itself.
#include <tessal/BaseGraph.hpp>
#include <tessal/gui/EdgeItemTypeManager.hpp>
#include <tessal/gui/GraphWidget.hpp>
#include <tessal/gui/VertexItemBase.hpp>
#include <tessal/gui/VertexItemTypeManager.hpp>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsScene>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kVertices = 10000;
constexpr int kEdges = 30000;

/// A widget that fills its scene through the item type registries, as the base graph view does.
class RegistryView : public tessal::gui::GraphWidget
{
public:
    using tessal::gui::GraphWidget::GraphWidget;

    void populateCanvas() override
    {
        tessal::VertexIterator::Ptr vertices = graph()->getVertexIterator();
        while(vertices->next())
            scene()->addItem(
                tessal::gui::VertexItemTypeManager::getInstance()->createItem(this, vertices->current(), nullptr));
        tessal::EdgeIterator::Ptr edges = graph()->getEdgeIterator();
        while(edges->next())
            scene()->addItem(
                tessal::gui::EdgeItemTypeManager::getInstance()->createItem(this, edges->current(), nullptr));
    }

    const VertexItemMap& vertexItems() const { return mVertexItemMap; }
};

/// The random graph (LEMON backend) with labelled vertices, the same for every run.
tessal::BaseGraph::Ptr randomGraph()
{
    static const tessal::BaseGraph::Ptr graph = [] {
        tessal::BaseGraph::Ptr result = tessal::BaseGraph::getInstance(tessal::BaseGraph::LEMON_DIRECTED_GRAPH);
        std::vector<tessal::Vertex::Ptr> vertices;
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
    return graph;
}

/// A view of the random graph whose coordinate cache holds a grid position for every vertex.
struct PlacedView
{
    RegistryView view{randomGraph()};

    PlacedView()
    {
        view.updateVisualization();
        int k = 0;
        for(const auto& entry : view.vertexItems())
        {
            entry.second->setPos((k % 100) * 120.0, (k / 100) * 80.0);
            ++k;
        }
    }
};

void BM_UpdateVisualization(benchmark::State& state)
{
    PlacedView placed;
    for(auto _ : state)
        placed.view.updateVisualization();
    state.counters["items"] = static_cast<double>(placed.view.scene()->items().size());
}
BENCHMARK(BM_UpdateVisualization)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

void BM_ClearVisualization(benchmark::State& state)
{
    PlacedView placed;
    for(auto _ : state)
    {
        state.PauseTiming();
        placed.view.populateCanvas();
        state.ResumeTiming();
        placed.view.clearVisualization();
    }
}
BENCHMARK(BM_ClearVisualization)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

void BM_PopulateCanvas(benchmark::State& state)
{
    PlacedView placed;
    for(auto _ : state)
    {
        state.PauseTiming();
        placed.view.clearVisualization();
        state.ResumeTiming();
        placed.view.populateCanvas();
    }
}
BENCHMARK(BM_PopulateCanvas)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

/// Placing the items from the cache, which also draws every edge from its end items.
void BM_PlaceFromCache(benchmark::State& state)
{
    PlacedView placed;
    const tessal::gui::GraphWidget::VertexItemCoordinateCache cache = placed.view.getCurrentLayout();
    for(auto _ : state)
    {
        state.PauseTiming();
        placed.view.clearVisualization();
        placed.view.populateCanvas();
        state.ResumeTiming();
        for(const auto& entry : cache)
            placed.view.vertexItems().at(entry.first)->setPos(entry.second);
    }
}
BENCHMARK(BM_PlaceFromCache)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    if(qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if(benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
