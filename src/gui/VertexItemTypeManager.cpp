/*
 * Keeps one prototype item per vertex class name and clones it for each vertex to be shown.
 * Look-up, registration and item creation all go through `graphicsItemByType`, whose flag chooses
 * between throwing and falling back to "default". The constructor registers that fallback first,
 * so later look-ups of an unknown class still find a prototype.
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
    mTypeMap.forEachValue([](VertexItemBase* prototype) { delete prototype; });
}

VertexItemBase* VertexItemTypeManager::graphicsItemByType(const Type& type, bool throwOnDefault)
{
    if(VertexItemBase* prototype = mTypeMap.find(type))
    {
        TESSAL_LOG_TEXT(Debug, "GraphicsItem (Vertex) of type '" + type + "' created.");
        return prototype;
    }
    TESSAL_LOG_TEXT(Debug, "type '" + type + "' is not registered. Using default.");
    if(throwOnDefault)
        throw std::runtime_error("tessal::gui::VertexItemTypeManager::graphicsItemByType: type '" + type +
                                 "' is not registered");
    // Registered by the constructor, and registrations are never removed.
    return mTypeMap.find("default");
}

void VertexItemTypeManager::registerVisualization(const Type& type, VertexItemBase* prototype, bool throwIfRegistered)
{
    // Checked before the table is touched, because `createItem` calls through whatever prototype
    // it finds.
    if(!prototype)
        throw std::invalid_argument("tessal::gui::VertexItemTypeManager::registerVisualization: no prototype given "
                                    "for type '" + type + "'");
    try
    {
        // Asked to throw, the look-up doubles as an existence test: an exception means the name is
        // free and the handler inserts the prototype, while a normal return falls through to the
        // warning. Without the flag, the constructor's own "default" would look taken.
        graphicsItemByType(type, true);
    }
    catch(const std::runtime_error&)
    {
        // Not entered only when another thread registered the type since the look-up.
        if(mTypeMap.insert(type, prototype))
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
    // With an empty `type` and a vertex of unregistered class "A", the look-up misses "A" and the
    // item is cloned from "default".
    const VertexItemBase* prototype = graphicsItemByType(type.empty() ? vertex->getClassName() : type, false);
    return prototype->createNewItem(graphWidget, vertex, parent);
}

QStringList VertexItemTypeManager::getSupportedTypes() const
{
    return mTypeMap.nameList();
}

} // namespace gui
} // namespace tessal
