/*
 * Turns an edge into its graphics item in two steps: a locked lookup from type name to prototype,
 * then a clone made outside the lock. The constructor goes through the ordinary registration, so
 * the fallback entry exists before the first lookup. Prototype pointers handed out stay valid
 * without the lock, because no entry is removed or replaced before the destructor runs.
 */
#include <tessal/gui/EdgeItemTypeManager.hpp>

#include <tessal/gui/EdgeItemSimple.hpp>

#include <stdexcept>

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
    for(auto& entry : mTypeMap)
        delete entry.second;
}

EdgeItemBase* EdgeItemTypeManager::graphicsItemByType(const std::string& type)
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mTypeMap.find(type);
    return it != mTypeMap.end() ? it->second : mTypeMap.at("default");
}

void EdgeItemTypeManager::registerVisualization(const std::string& type, EdgeItemBase* prototype)
{
    if(!prototype)
        throw std::invalid_argument("tessal::gui::EdgeItemTypeManager::registerVisualization: no prototype given "
                                    "for type '" + type + "'");
    std::lock_guard<std::mutex> lock(mMutex);
    // The check and the insertion share one lock, so two threads registering the same name cannot
    // both succeed.
    if(mTypeMap.count(type))
        throw std::runtime_error("tessal::gui::EdgeItemTypeManager::registerVisualization: type '" + type +
                                 "' is already registered");
    mTypeMap[type] = prototype;
}

QGraphicsItem* EdgeItemTypeManager::createItem(GraphWidget* graphWidget, const Edge::Ptr& edge, QGraphicsItem* parent,
                                               const std::string& type)
{
    // graphicsItemByType takes and releases the non-recursive mutex itself, so this method must
    // not hold it here.
    const EdgeItemBase* prototype = graphicsItemByType(type.empty() ? edge->getClassName() : type);
    return prototype->createNewItem(graphWidget, edge, parent);
}

QStringList EdgeItemTypeManager::getSupportedTypes() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    QStringList types;
    for(const auto& entry : mTypeMap)
        types << QString::fromStdString(entry.first);
    return types;
}

} // namespace gui
} // namespace tessal
