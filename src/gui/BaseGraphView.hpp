// The graph view the main window shows: a graph widget whose scene holds the registered item
// kinds, laid out by the named layouts of the layout registry.
#ifndef TESSAL_GUI_BASE_GRAPH_VIEW_HPP
#define TESSAL_GUI_BASE_GRAPH_VIEW_HPP

#include <tessal/gui/GraphWidget.hpp>

#include <QStringList>

#include <string>

namespace tessal {
namespace gui {

/// Fills the scene with one item per vertex, then one per edge, of the kinds that the item type
/// registries give for the elements' classes (`VertexItemTypeManager`, `EdgeItemTypeManager`), and
/// applies layouts by name from `GraphLayoutManager`. GUI thread only.
class BaseGraphView : public GraphWidget
{
    Q_OBJECT

public:
    /// A view of `graph` (it may be empty).
    explicit BaseGraphView(const BaseGraph::Ptr& graph, QWidget* parent = nullptr);
    ~BaseGraphView() override;

    /// "tessal::gui::BaseGraphView" (the main window's tab title).
    QString getClassName() const override;
    /// Adds an item for every vertex (the graph's vertex order), then for every edge, to the scene,
    /// each at the origin; items already there stay. With no graph nothing is added.
    /// \throws what the item registries and the graph throw
    void populateCanvas() override;
    /// The layout registry's names, sorted, each translated (`tr`).
    virtual QStringList getSupportedLayouts() const;

    /// Lays the graph out with the registry's layout `layoutName` and moves the items there
    /// (`GraphWidget::applyLayout` with its coordinates, which populates the scene once more), then
    /// scrolls to them (`scrollToItems`); the moved items' positions enter the coordinate cache, so
    /// the next `updateVisualization()` rebuilds the scene in this layout.
    /// \throws std::invalid_argument for a name the registry does not hold; what the layout,
    ///         the registries and the graph throw
    void applyLayout(const std::string& layoutName);
    using GraphWidget::applyLayout;
    /// Lays the graph out as a new graph is laid out where nobody chose an engine: `applyLayout`
    /// with `io::GVGraph::defaultLayoutEngine` of the graph's size ("dot" within the dot limits,
    /// "sfdp" above them). Returns the engine; without a graph nothing is laid out and the
    /// result is empty.
    /// \throws what `applyLayout` throws
    std::string applyDefaultLayout();
};

} // namespace gui
} // namespace tessal

#endif
