/*
 * Turns a graph into scene items and arranges them by named layouts. The item type registries
 * supply the items and the layout registry the coordinates, while GraphWidget does the moving. The
 * default layout only picks an engine name and then takes the same path as a named one.
 */
#include <tessal/gui/BaseGraphView.hpp>

#include <tessal/gui/EdgeItemTypeManager.hpp>
#include <tessal/gui/GraphLayoutManager.hpp>
#include <tessal/gui/VertexItemTypeManager.hpp>
#include <tessal/io/GVGraph.hpp>

#include <QGraphicsItem>
#include <QGraphicsScene>

namespace tessal {
namespace gui {

BaseGraphView::BaseGraphView(const BaseGraph::Ptr& graph, QWidget* parent)
    : GraphWidget(graph, parent)
{
}

BaseGraphView::~BaseGraphView() = default;

QString BaseGraphView::getClassName() const
{
    return QStringLiteral("tessal::gui::BaseGraphView");
}

void BaseGraphView::populateCanvas()
{
    if(!mpGraph)
        return;
    VertexItemTypeManager* vertexItems = VertexItemTypeManager::getInstance();
    VertexIterator::Ptr vertices = mpGraph->getVertexIterator();
    while(vertices->next())
        mpScene->addItem(vertexItems->createItem(this, vertices->current(), nullptr));

    EdgeItemTypeManager* edgeItems = EdgeItemTypeManager::getInstance();
    EdgeIterator::Ptr edges = mpGraph->getEdgeIterator();
    while(edges->next())
        mpScene->addItem(edgeItems->createItem(this, edges->current(), nullptr));
}

QStringList BaseGraphView::getSupportedLayouts() const
{
    QStringList names;
    // Translation comes after the registry's sort, so the order follows the untranslated names;
    // applyLayout looks up those too.
    for(const std::string& name : GraphLayoutManager::getInstance()->getSupportedLayouts())
        names.append(tr(name.c_str()));
    return names;
}

std::string BaseGraphView::applyDefaultLayout()
{
    if(!mpGraph)
        return std::string();
    std::string engine = io::GVGraph::defaultLayoutEngine(mpGraph->getVertexCount(), mpGraph->getEdgeCount());
    // An engine name that the layout registry lacks makes this throw, and the caller then gets no
    // name back.
    applyLayout(engine);
    return engine;
}

void BaseGraphView::applyLayout(const std::string& layoutName)
{
    // Computed from the current item map before the base overload populates the scene again.
    const VertexItemCoordinateCache coordinates =
        GraphLayoutManager::getInstance()->getCoordinates(mpGraph, layoutName, mVertexItemMap, mpScene);
    GraphWidget::applyLayout(coordinates);
    scrollToItems();
}

} // namespace gui
} // namespace tessal
