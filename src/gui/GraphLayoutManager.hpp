// The process-wide registry of layouts by name: the Graphviz engines and the default grid layout.
#ifndef TESSAL_GUI_GRAPH_LAYOUT_MANAGER_HPP
#define TESSAL_GUI_GRAPH_LAYOUT_MANAGER_HPP

#include <tessal/BaseGraph.hpp>
#include <tessal/gui/GraphLayout.hpp>
#include <tessal/gui/GraphWidget.hpp>
#include <tessal/gui/detail/NamedTable.hpp>

#include <vardek/types/Singleton.hpp>

#include <set>
#include <string>

class QGraphicsScene;

namespace tessal {
namespace gui {

class GraphLayoutManager;

} // namespace gui
} // namespace tessal

// The one instance is made by libtessal-gui's copy of getInstance, whoever asks for it.
extern template class vardek::types::Singleton<tessal::gui::GraphLayoutManager>;

namespace tessal {
namespace gui {

/// Layout objects by layout name. When it is created it registers one `layouts::GVLayout` under
/// the eleven Graphviz engine names and one `layouts::GridLayout` (both label functions empty)
/// under "grid-layout-default", so it holds, in name order: "circo", "dot", "fdp",
/// "grid-layout-default", "neato", "nop", "nop1", "nop2", "osage", "patchwork", "sfdp", "twopi".
/// The layout objects live as long as the registry (until the process exits) and keep their
/// state between requests. The name table is safe to use from several threads; the layouts
/// themselves, which work on scenes, belong to the GUI thread.
class GraphLayoutManager : public vardek::types::Singleton<GraphLayoutManager>
{
    friend class vardek::types::Singleton<GraphLayoutManager>;

public:
    /// The process-wide registry, created on first use.
    static GraphLayoutManager* getInstance();

    virtual ~GraphLayoutManager();

    GraphLayoutManager(const GraphLayoutManager&) = delete;
    GraphLayoutManager& operator=(const GraphLayoutManager&) = delete;

    /// The layout registered under `name` (exact spelling).
    /// \throws std::invalid_argument "tessal::gui::GraphLayoutManager::getGraphLayout: unknown layout
    ///         '<name>'" for a name that is not registered
    GraphLayout::Ptr getGraphLayout(const std::string& name) const;
    /// Lets the layout of `name` lay `graph` out (`GraphLayout::update` with the same arguments)
    /// and returns its positions (`GraphLayout::getCoordinates`).
    /// \throws std::invalid_argument as `getGraphLayout`; what the layout throws
    GraphWidget::VertexItemCoordinateCache getCoordinates(const BaseGraph::Ptr& graph, const std::string& name,
                                                          GraphWidget::VertexItemMap& items,
                                                          QGraphicsScene* scene) const;
    /// Every registered name, sorted.
    std::set<std::string> getSupportedLayouts() const;
    /// Registers `layout` under each name of its `getSupportedLayouts()`, in name order; the names
    /// handled before a taken one stay registered.
    /// \throws std::runtime_error "tessal::gui::GraphLayoutManager::registerLayout: layout '<name>'
    ///         is already registered" for a name that is taken
    /// \throws std::invalid_argument when `layout` is null
    void registerLayout(const GraphLayout::Ptr& layout);

private:
    GraphLayoutManager();

    /// Layout name to layout object, ordered by the name text.
    detail::NamedTable<GraphLayout::Ptr> mLayouts;
};

} // namespace gui
} // namespace tessal

#endif
