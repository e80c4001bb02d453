// The process-wide registry of vertex item kinds: which item shows a vertex of a given class.
#ifndef TESSAL_GUI_VERTEX_ITEM_TYPE_MANAGER_HPP
#define TESSAL_GUI_VERTEX_ITEM_TYPE_MANAGER_HPP

#include <tessal/Vertex.hpp>
#include <tessal/gui/detail/NamedTable.hpp>

#include <vardek/types/Singleton.hpp>

#include <QStringList>

#include <string>

class QGraphicsItem;

namespace tessal {
namespace gui {

class GraphWidget;
class VertexItemBase;
class VertexItemTypeManager;

} // namespace gui
} // namespace tessal

// The one instance is made by libtessal-gui's copy of getInstance, whoever asks for it.
extern template class vardek::types::Singleton<tessal::gui::VertexItemTypeManager>;

namespace tessal {
namespace gui {

/// Prototype items by vertex class name (`GraphElement::getClassName()`); an item for a vertex is
/// a clone of its class's prototype (`VertexItemBase::createNewItem`), or of the prototype under
/// "default" (a `VertexItemSimple`, registered when the registry is created) for a class without
/// one. The registry owns its prototypes, which never enter a scene. Registrations are never
/// removed. Safe to use from several threads; the items it makes belong to the GUI thread.
class VertexItemTypeManager : public vardek::types::Singleton<VertexItemTypeManager>
{
    friend class vardek::types::Singleton<VertexItemTypeManager>;

public:
    /// A vertex class name.
    typedef std::string Type;

    /// The process-wide registry, created on first use.
    static VertexItemTypeManager* getInstance();

    virtual ~VertexItemTypeManager();

    VertexItemTypeManager(const VertexItemTypeManager&) = delete;
    VertexItemTypeManager& operator=(const VertexItemTypeManager&) = delete;

    /// The prototype registered under `type` (debug line "GraphicsItem (Vertex) of type '<type>'
    /// created."), or, for a type that is not registered (debug line "type '<type>' is not
    /// registered. Using default."), the "default" prototype.
    /// \throws std::runtime_error when `type` is not registered and `throwOnDefault` is set
    VertexItemBase* graphicsItemByType(const Type& type, bool throwOnDefault);
    /// Registers `prototype` under `type`; the registry then owns it. A type that is registered
    /// already keeps its prototype (warning "type '<type>' is already registered.", priority 3),
    /// and the caller keeps the one it passed.
    /// \throws std::runtime_error for a registered type when `throwIfRegistered` is set
    /// \throws std::invalid_argument when `prototype` is null
    void registerVisualization(const Type& type, VertexItemBase* prototype, bool throwIfRegistered);
    /// A new item for `vertex` in `graphWidget` (registered there), a child of `parent`: a clone
    /// of the prototype of `type`, or of the vertex's class when `type` is empty.
    /// \throws what the prototype's `createNewItem` throws
    QGraphicsItem* createItem(GraphWidget* graphWidget, const Vertex::Ptr& vertex, QGraphicsItem* parent,
                              const std::string& type = std::string());
    /// The registered type names, sorted.
    QStringList getSupportedTypes() const;

private:
    VertexItemTypeManager();

    /// Type name to prototype, ordered by the name text.
    detail::NamedTable<VertexItemBase*> mTypeMap;
};

} // namespace gui
} // namespace tessal

#endif
