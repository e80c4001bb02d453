/*
 * Creates edge items by cloning prototypes kept by name. A lookup that finds no entry ends at
 * "default", which the constructor registers, so creation relies on that entry staying in the
 * table.
 */
#include <tessal/gui/EdgeItemTypeManager.hpp>

#include <tessal/gui/EdgeItemSimple.hpp>

#include <stdexcept>

// Matches the extern template declaration in the header, which keeps including files from
// instantiating the singleton themselves.
template class vardek::types::Singleton<tessal::gui::EdgeItemTypeManager>;

namespace tessal {
namespace gui {

EdgeItemTypeManager::EdgeItemTypeManager()
{
    registerVisualization("default", new EdgeItemSimple());
}

EdgeItemTypeManager* EdgeItemTypeManager::getInstance()
{
    return vardek::types::Singleton<EdgeItemTypeManager>::getInstance();
}

EdgeItemTypeManager::~EdgeItemTypeManager()
{
    // A default-constructed prototype has no widget, so its destructor skips the deregistration
    // from a GraphWidget.
    mTypeMap.forEachValue([](EdgeItemBase* prototype) { delete prototype; });
}

EdgeItemBase* EdgeItemTypeManager::graphicsItemByType(const std::string& type)
{
    // Null means the name is missing, so a stored null prototype could not be told from no entry.
    if(EdgeItemBase* prototype = mTypeMap.find(type))
        return prototype;
    // Registered by the constructor, and registrations are never removed.
    return mTypeMap.find("default");
}

void EdgeItemTypeManager::registerVisualization(const std::string& type, EdgeItemBase* prototype)
{
    if(!prototype)
        throw std::invalid_argument("tessal::gui::EdgeItemTypeManager::registerVisualization: no prototype given "
                                    "for type '" + type + "'");
    if(!mTypeMap.insert(type, prototype))
        throw std::runtime_error("tessal::gui::EdgeItemTypeManager::registerVisualization: type '" + type +
                                 "' is already registered");
}

QGraphicsItem* EdgeItemTypeManager::createItem(GraphWidget* graphWidget, const Edge::Ptr& edge, QGraphicsItem* parent,
                                               const std::string& type)
{
    // With an empty type the edge must not be null, since its class name is read here.
    const EdgeItemBase* prototype = graphicsItemByType(type.empty() ? edge->getClassName() : type);
    return prototype->createNewItem(graphWidget, edge, parent);
}

QStringList EdgeItemTypeManager::getSupportedTypes() const
{
    return mTypeMap.nameList();
}

} // namespace gui
} // namespace tessal
