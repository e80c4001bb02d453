// The grid layout: vertices in the cells of a Qt grid, by a column label and a row label.
#ifndef TESSAL_GUI_LAYOUTS_GRID_LAYOUT_HPP
#define TESSAL_GUI_LAYOUTS_GRID_LAYOUT_HPP

#include <tessal/gui/GraphLayout.hpp>

#include <boost/function.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

class QGraphicsGridLayout;

namespace tessal {
namespace gui {
namespace layouts {

/// Places the vertex items in a `QGraphicsGridLayout`. Each vertex has a column label and a row
/// label (the label functions' results, or the vertex label where a function is empty); the
/// distinct labels are numbered in the order they are first met. The value derived from the
/// column label, (index + column offset) x column scaling, selects the grid row, and the value
/// from the row label, (index + row offset) x row scaling, the grid column: vertices with equal
/// column labels share a horizontal line of the view. With both functions empty every distinct
/// label gets the next cell on the diagonal. Qt's grid rules then size the cells from the items'
/// size hints, and each item's laid-out position, x times the column scaling and y times the row
/// scaling, enters the coordinate cache.
///
/// The cache is never emptied: positions of vertices laid out by earlier updates (of other graphs
/// too) stay in it. Each update adds one `QGraphicsWidget` holding the grid to the scene, which
/// keeps it until it is cleared; the vertex items become its children. Answers to
/// "grid-layout-default". GUI thread only.
class GridLayout : public GraphLayout
{
public:
    typedef std::shared_ptr<GridLayout> Ptr;
    /// A vertex's column or row label.
    typedef boost::function1<std::string, const Vertex::Ptr&> LabelFunction;
    /// Reorders the distinct labels of a graph after they were collected.
    typedef boost::function2<void, const BaseGraph::Ptr&, std::vector<std::string>&> LabelReorderFunction;

    /// A grid by these label functions (either may be empty), scalings 1.0 and offsets 0.0.
    GridLayout(LabelFunction columnLabelFunction, LabelFunction rowLabelFunction);
    ~GridLayout() override;

    GridLayout(const GridLayout&) = delete;
    GridLayout& operator=(const GridLayout&) = delete;

    /// "tessal::gui::layouts::GridLayout".
    std::string getClassName() const override;
    /// A copy of the coordinate cache; `graph` is not read.
    GraphWidget::VertexItemCoordinateCache getCoordinates(const BaseGraph::Ptr& graph) const override;
    /// Collects the labels of `graph`'s vertices, puts the item of each vertex of `items` into a
    /// new grid on a new `QGraphicsWidget` added to `scene`, activates the grid and caches the
    /// items' positions. A vertex without item is logged (priority 3, "tessal::gui::layouts::
    /// GridLayout: failed to find vertex that corresponds to vertex: <vertex>") in the placing and
    /// again in the caching pass, and gets no cache entry. `layoutName` is not used.
    /// O(V x distinct labels) for the label look-ups, besides Qt's grid.
    /// \throws std::invalid_argument when `graph` is null or `scene` is null; what the label
    ///         functions throw; std::out_of_range when a cell's row or column is not a number an
    ///         `int` holds
    void update(const BaseGraph::Ptr& graph, const std::string& layoutName, GraphWidget::VertexItemMap& items,
                QGraphicsScene* scene) override;
    /// {"grid-layout-default"}.
    std::set<std::string> getSupportedLayouts() const override;
    /// The distinct row labels of the last update, in first-seen order.
    virtual std::vector<std::string> getRows() const;

    /// The column label function's result for `vertex`, or its label when the function is empty.
    std::string getColumnLabel(const Vertex::Ptr& vertex) const;
    /// The row label function's result for `vertex`, or its label when the function is empty.
    std::string getRowLabel(const Vertex::Ptr& vertex) const;
    /// The position of `label` among the column labels of the last update.
    /// \throws std::invalid_argument "tessal::gui::GridLayout::getColumnIndex: unknown column label
    ///         '<label>'" when it is not among them
    size_t getColumnIndex(const std::string& label) const;
    /// The position of `label` among the row labels of the last update.
    /// \throws std::invalid_argument "tessal::gui::GridLayout::getRowIndex: unknown row label
    ///         '<label>'" when it is not among them
    size_t getRowIndex(const std::string& label) const;
    /// (column index + column offset) x column scaling.
    /// \throws std::invalid_argument as `getColumnIndex`
    double getXPosition(const std::string& columnLabel) const;
    /// (row index + row offset) x row scaling.
    /// \throws std::invalid_argument as `getRowIndex`
    double getYPosition(const std::string& rowLabel) const;
    /// (`getXPosition` of the vertex's column label, `getYPosition` of its row label).
    /// \throws std::invalid_argument as `getColumnIndex` and `getRowIndex`
    QPointF getPosition(const Vertex::Ptr& vertex) const;

    double getColumnScaling() const { return mColumnScaling; }
    double getRowScaling() const { return mRowScaling; }
    double getColumnOffset() const { return mColumnOffset; }
    double getRowOffset() const { return mRowOffset; }
    /// The new values take effect at the next update.
    void setColumnScaling(double scaling) { mColumnScaling = scaling; }
    void setRowScaling(double scaling) { mRowScaling = scaling; }
    void setColumnOffset(double offset) { mColumnOffset = offset; }
    void setRowOffset(double offset) { mRowOffset = offset; }

protected:
    LabelFunction mColumnLabelFunction;
    LabelFunction mRowLabelFunction;
    /// Called, when set, with the graph and the collected labels before the items are placed; a
    /// subclass may set them (a label it removes makes the update fail).
    LabelReorderFunction mColumnLabelReorderFunction;
    LabelReorderFunction mRowLabelReorderFunction;
    double mColumnScaling;
    double mRowScaling;
    double mColumnOffset;
    double mRowOffset;
    std::vector<std::string> mColumnLabels;
    std::vector<std::string> mRowLabels;
    /// The grid of the last update; owned by the widget it is set on.
    QGraphicsGridLayout* mpCurrentGrid;
    GraphWidget::VertexItemCoordinateCache mCoordinateCache;
};

} // namespace layouts
} // namespace gui
} // namespace tessal

#endif
