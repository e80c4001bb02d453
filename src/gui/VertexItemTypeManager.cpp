/*
 * Maps type names to prototype items and clones them on demand. createItem picks a name,
 * graphicsItemByType finds the prototype under the mutex, and the clone is made after the lock is
 * released. The constructor enters "default" first, because lookups that tolerate an unknown name
 * fall back to that entry.
 */
#include <tessal/gui/VertexItemTypeManager.hpp>

#include <tessal/Log.hpp>
#include <tessal/gui/VertexItemSimple.hpp>

#include <stdexcept>

template class vardek::types::Singleton<tessal::gui::VertexItemTypeManager>;

namespace tessal {
namespace gui {

VertexItemTypeManager::VertexItemTypeManager()
{
    registerVisualization("default", new VertexItemSimple(), false);
}

VertexItemTypeManager* VertexItemTypeManager::getInstance()
{
    return vardek::types::Singleton<VertexItemTypeManager>::getInstance();
}

VertexItemTypeManager::~VertexItemTypeManager()
{
    for(auto& entry : mTypeMap)
        delete entry.second;
}

// The caller must hold mMutex once the registry is shared; locking here too would deadlock, as
// std::mutex is not recursive. The result is the prototype itself, not a clone.
VertexItemBase* VertexItemTypeManager::lookUp(const Type& type, bool throwOnDefault)
{
    auto it = mTypeMap.find(type);
    if(it != mTypeMap.end())
    {
        TESSAL_LOG_TEXT(Debug, "GraphicsItem (Vertex) of type '" + type + "' created.");
        return it->second;
    }
    TESSAL_LOG_TEXT(Debug, "type '" + type + "' is not registered. Using default.");
    if(throwOnDefault)
        throw std::runtime_error("tessal::gui::VertexItemTypeManager::graphicsItemByType: type '" + type +
                                 "' is not registered");
    return mTypeMap.at("default");
}

VertexItemBase* VertexItemTypeManager::graphicsItemByType(const Type& type, bool throwOnDefault)
{
    std::lock_guard<std::mutex> lock(mMutex);
    return lookUp(type, throwOnDefault);
}

void VertexItemTypeManager::registerVisualization(const Type& type, VertexItemBase* prototype, bool throwIfRegistered)
{
    if(!prototype)
        throw std::invalid_argument("tessal::gui::VertexItemTypeManager::registerVisualization: no prototype given "
                                    "for type '" + type + "'");
    std::lock_guard<std::mutex> lock(mMutex);
    try
    {
        // The exception is the sign that the name is free: with true, lookUp throws before it
        // reaches the default entry, which is still absent when the constructor registers
        // "default" itself.
        lookUp(type, true);
    }
    catch(const std::runtime_error&)
    {
        mTypeMap[type] = prototype;
        return;
    }
    TESSAL_LOG_TEXT(Warning, "type '" + type + "' is already registered.");
    if(throwIfRegistered)
        throw std::runtime_error("tessal::gui::VertexItemTypeManager::registerVisualization: type '" + type +
                                 "' is already registered");
}

QGraphicsItem* VertexItemTypeManager::createItem(GraphWidget* graphWidget, const Vertex::Ptr& vertex,
                                                 QGraphicsItem* parent, const std::string& type)
{
    // With an empty type, a vertex of class "A" looks up "A". The pointer stays valid after the
    // unlock because entries are neither replaced nor removed while the registry lives.
    const VertexItemBase* prototype = graphicsItemByType(type.empty() ? vertex->getClassName() : type, false);
    return prototype->createNewItem(graphWidget, vertex, parent);
}

QStringList VertexItemTypeManager::getSupportedTypes() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    QStringList types;
    for(const auto& entry : mTypeMap)
        types << QString::fromStdString(entry.first);
    return types;
}

} // namespace gui
} // namespace tessal
