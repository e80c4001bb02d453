#include <tessal/gui/layouts/GVLayout.hpp>

#include <tessal/io/GVGraph.hpp>

#include <stdexcept>

namespace tessal {
namespace gui {
namespace layouts {

GVLayout::GVLayout()
    : mpGVGraph(new io::GVGraph(BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH), "default-basegraph", 0.0))
    , mDefaultLayout("dot")
{
}

GVLayout::~GVLayout() = default;

std::string GVLayout::getClassName() const
{
    return "tessal::gui::layouts::GVLayout";
}

GraphWidget::VertexItemCoordinateCache GVLayout::getCoordinates(const BaseGraph::Ptr&) const
{
    GraphWidget::VertexItemCoordinateCache coordinates;
    if(!mpGVGraph)
        return coordinates;
    for(const io::GVNode& node : mpGVGraph->nodes())
        coordinates[node.vertex] = QPointF(static_cast<double>(node.x), static_cast<double>(node.y));
    return coordinates;
}

void GVLayout::update(const BaseGraph::Ptr& graph, const std::string& layoutName, GraphWidget::VertexItemMap&,
                      QGraphicsScene*)
{
    const std::string& engine = layoutName.empty() ? mDefaultLayout : layoutName;
    initialize(graph);
    mpGVGraph->applyLayout(engine);
}

std::set<std::string> GVLayout::getSupportedLayouts() const
{
    return io::GVGraph::supportedLayouts();
}

void GVLayout::initialize(const BaseGraph::Ptr& graph)
{
    if(!graph)
        throw std::invalid_argument("tessal::gui::layouts::GVLayout::initialize: no graph given");
    const std::string name = "graph_" + std::to_string(graph->getId());
    // The previous graphviz graph goes first; should the new one fail, none is kept.
    mpGVGraph.reset();
    std::unique_ptr<io::GVGraph> mirror(new io::GVGraph(graph, name, 0.0));
    mirror->initializeFromBaseGraph();
    mpGVGraph = std::move(mirror);
}

} // namespace layouts
} // namespace gui
} // namespace tessal
