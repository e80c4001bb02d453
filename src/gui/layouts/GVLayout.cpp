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
    // Null after an `initialize` that threw.
    if(!mpGVGraph)
        return coordinates;
    for(const io::GVNode& node : mpGVGraph->nodes())
        coordinates[node.vertex] = QPointF(static_cast<double>(node.x), static_cast<double>(node.y));
    return coordinates;
}

void GVLayout::update(const BaseGraph::Ptr& graph, const std::string& layoutName, GraphWidget::VertexItemMap&,
                      QGraphicsScene*)
{
    initialize(graph);
    const bool withinDotLimits = io::GVGraph::withinDotLimits(mpGVGraph->nodeCount(), mpGVGraph->edgeCount());
    const std::string engine = !layoutName.empty() ? layoutName : withinDotLimits ? mDefaultLayout : "sfdp";
    if(!withinDotLimits)
        useQuickSettings(*graph);
    mpGVGraph->applyLayout(engine);
}

void GVLayout::useQuickSettings(const BaseGraph& graph)
{
    // The view reads the node positions only and draws its own edges and labels. graphviz's edge
    // routes around the nodes and its placement of edge labels take minutes for graphs of a
    // thousand vertices with the spring engines (sfdp: over two minutes at 1285 vertices and
    // 7524 edges); without labels, dot has fewer ranks to order.
    mpGVGraph->setGraphAttribute("splines", "false");
    EdgeIterator::Ptr edges = graph.getEdgeIterator();
    while(edges->next())
        mpGVGraph->setAttribute(edges->current(), "label", "");
    // The spring engines lay each connected component out alone and then pack them together;
    // packing node by node takes time quadratic in the components (sfdp: 24 s for 3000 lone
    // vertices), in rows and columns it takes none to speak of.
    mpGVGraph->setGraphAttribute("packmode", "array");
    // Removing overlaps takes longer than the layout itself from a few thousand vertices on
    // (0.5 s at 1300 vertices, 16 s at 10000).
    if(mpGVGraph->nodeCount() > OverlapRemovalVertexLimit)
        mpGVGraph->setGraphAttribute("overlap", "true");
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
    // Filled while still held locally: a throw here destroys the half-filled mirror and leaves the
    // member null.
    mirror->initializeFromBaseGraph();
    mpGVGraph = std::move(mirror);
}

} // namespace layouts
} // namespace gui
} // namespace tessal
