/*
 * Maps layout names to shared layout objects and serves layout requests from that table. The
 * constructor fills it through the same checked registration that later callers use. A coordinate
 * request looks up the name, has that layout update the items, then reads the positions from the
 * same object.
 */
#include <tessal/gui/GraphLayoutManager.hpp>

#include <tessal/gui/layouts/GVLayout.hpp>
#include <tessal/gui/layouts/GridLayout.hpp>

#include <stdexcept>

// Provides the instantiation that the header's extern template declaration tells including files
// not to make themselves.
template class vardek::types::Singleton<tessal::gui::GraphLayoutManager>;

namespace tessal {
namespace gui {

GraphLayoutManager::GraphLayoutManager()
{
    registerLayout(std::make_shared<layouts::GVLayout>());
    registerLayout(std::make_shared<layouts::GridLayout>(layouts::GridLayout::LabelFunction(),
                                                         layouts::GridLayout::LabelFunction()));
}

GraphLayoutManager* GraphLayoutManager::getInstance()
{
    return vardek::types::Singleton<GraphLayoutManager>::getInstance();
}

GraphLayoutManager::~GraphLayoutManager() = default;

GraphLayout::Ptr GraphLayoutManager::getGraphLayout(const std::string& name) const
{
    GraphLayout::Ptr layout = mLayouts.find(name);
    // Null can stand for an unknown name because registerLayout refuses null layouts.
    if(!layout)
        throw std::invalid_argument("tessal::gui::GraphLayoutManager::getGraphLayout: unknown layout '" + name + "'");
    return layout;
}

GraphWidget::VertexItemCoordinateCache GraphLayoutManager::getCoordinates(const BaseGraph::Ptr& graph,
                                                                          const std::string& name,
                                                                          GraphWidget::VertexItemMap& items,
                                                                          QGraphicsScene* scene) const
{
    // The table is not held while the layout works: a layout may take long, and may use the registry.
    const GraphLayout::Ptr layout = getGraphLayout(name);
    // Must precede getCoordinates, which receives no name: "dot" and "neato" share one object, so
    // only this call tells it which was requested.
    layout->update(graph, name, items, scene);
    return layout->getCoordinates(graph);
}

std::set<std::string> GraphLayoutManager::getSupportedLayouts() const
{
    return mLayouts.names();
}

void GraphLayoutManager::registerLayout(const GraphLayout::Ptr& layout)
{
    if(!layout)
        throw std::invalid_argument("tessal::gui::GraphLayoutManager::registerLayout: no layout given");
    const std::set<std::string> names = layout->getSupportedLayouts();
    // Null means no name was taken. If "b" of "a" and "b" is taken, "a" stays registered, so
    // retrying the same layout fails on "a".
    if(const std::string* taken = mLayouts.insertEach(names, layout))
        throw std::runtime_error("tessal::gui::GraphLayoutManager::registerLayout: layout '" + *taken +
                                 "' is already registered");
}

} // namespace gui
} // namespace tessal
