// The process-wide registry of edge item kinds: which item draws an edge of a given class.
#ifndef TESSAL_GUI_EDGE_ITEM_TYPE_MANAGER_HPP
#define TESSAL_GUI_EDGE_ITEM_TYPE_MANAGER_HPP

#include <tessal/Edge.hpp>
#include <tessal/gui/detail/NamedTable.hpp>

#include <vardek/types/Singleton.hpp>

#include <QStringList>

#include <string>

class QGraphicsItem;

namespace tessal {
namespace gui {

class EdgeItemBase;
class EdgeItemTypeManager;
class GraphWidget;

} // namespace gui
} // namespace tessal

// The one instance is made by libtessal-gui's copy of getInstance, whoever asks for it.
extern template class vardek::types::Singleton<tessal::gui::EdgeItemTypeManager>;

namespace tessal {
namespace gui {

/// Prototype items by edge class name; an item for an edge is a clone of its class's prototype
/// (`EdgeItemBase::createNewItem`), or of the prototype under "default" (an `EdgeItemSimple`,
/// registered when the registry is created) for a class without one. The registry owns its
/// prototypes (deleted at exit), which never enter a scene. Registrations are never removed. Safe
/// to use from several threads; the items it makes belong to the GUI thread.
class EdgeItemTypeManager : public vardek::types::Singleton<EdgeItemTypeManager>
{
    friend class vardek::types::Singleton<EdgeItemTypeManager>;

public:
    /// The process-wide registry, created on first use.
    static EdgeItemTypeManager* getInstance();

    virtual ~EdgeItemTypeManager();

    EdgeItemTypeManager(const EdgeItemTypeManager&) = delete;
    EdgeItemTypeManager& operator=(const EdgeItemTypeManager&) = delete;

    /// The prototype registered under `type`, or the "default" prototype for a type that is not.
    EdgeItemBase* graphicsItemByType(const std::string& type);
    /// Registers `prototype` under `type`; the registry then owns it.
    /// \throws std::runtime_error when `type` is registered already (the registry is unchanged and
    ///         the caller keeps the prototype)
    /// \throws std::invalid_argument when `prototype` is null
    void registerVisualization(const std::string& type, EdgeItemBase* prototype);
    /// A new item for `edge` in `graphWidget` (registered there), a child of `parent`: a clone of
    /// the prototype of `type`, or of the edge's class when `type` is empty.
    /// \throws what the prototype's `createNewItem` throws
    QGraphicsItem* createItem(GraphWidget* graphWidget, const Edge::Ptr& edge, QGraphicsItem* parent,
                              const std::string& type = std::string());
    /// The registered type names, sorted.
    QStringList getSupportedTypes() const;

private:
    EdgeItemTypeManager();

    /// Type name to prototype, ordered by the name text.
    detail::NamedTable<EdgeItemBase*> mTypeMap;
};

} // namespace gui
} // namespace tessal

#endif
