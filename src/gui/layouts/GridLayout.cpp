/*
 * Assigns vertices to grid cells by their labels, lets Qt size the grid, and caches the resulting
 * positions. An update walks the vertices three times: to collect the distinct labels, to place
 * the items, and to read the positions back once the grid is active. The label lists it leaves
 * behind are what the index and position getters search, so those getters throw for labels that
 * the last update did not collect.
 */
#include <tessal/gui/layouts/GridLayout.hpp>

#include <tessal/Log.hpp>
#include <tessal/gui/VertexItemBase.hpp>

#include <QGraphicsGridLayout>
#include <QGraphicsScene>
#include <QGraphicsWidget>

#include <algorithm>
#include <memory>
#include <limits>
#include <stdexcept>

namespace tessal {
namespace gui {
namespace layouts {

namespace {

const std::string NoItemText = "tessal::gui::layouts::GridLayout: failed to find vertex that corresponds to vertex: ";

// A linear search rather than a set, because the order of first appearance becomes the numbering.
void appendUnique(std::vector<std::string>& labels, const std::string& label)
{
    if(std::find(labels.begin(), labels.end(), label) == labels.end())
        labels.push_back(label);
}

/// A grid row or column from a scaled position, truncated toward zero. Outside `int` the
/// conversion would be undefined, so it is refused.
int toGridIndex(double position)
{
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // The bounds lie one beyond `int` because truncation brings fractions back: 2147483647.9
    // becomes 2147483647, and -0.5 becomes 0.
    if(!(position > static_cast<double>(std::numeric_limits<int>::min()) - 1.0 &&
         position < static_cast<double>(std::numeric_limits<int>::max()) + 1.0))
        throw std::out_of_range("tessal::gui::layouts::GridLayout::update: grid position " + std::to_string(position) +
                                " is out of range");
    return static_cast<int>(position);
}

} // namespace

// With scaling 1.0 and offset 0.0 a label's position equals its index.
GridLayout::GridLayout(LabelFunction columnLabelFunction, LabelFunction rowLabelFunction)
    : mColumnLabelFunction(std::move(columnLabelFunction))
    , mRowLabelFunction(std::move(rowLabelFunction))
    , mColumnScaling(1.0)
    , mRowScaling(1.0)
    , mColumnOffset(0.0)
    , mRowOffset(0.0)
    , mpCurrentGrid(nullptr)
{
}

GridLayout::~GridLayout() = default;

std::string GridLayout::getClassName() const
{
    return "tessal::gui::layouts::GridLayout";
}

GraphWidget::VertexItemCoordinateCache GridLayout::getCoordinates(const BaseGraph::Ptr&) const
{
    return mCoordinateCache;
}

void GridLayout::update(const BaseGraph::Ptr& graph, const std::string&, GraphWidget::VertexItemMap& items,
                        QGraphicsScene* scene)
{
    if(!graph)
        throw std::invalid_argument("tessal::gui::layouts::GridLayout::update: no graph given");
    if(!scene)
        throw std::invalid_argument("tessal::gui::layouts::GridLayout::update: no scene given");

    // Owned here until a widget takes it: should a label function fail, the grid goes and the
    // items it held stay where they are.
    std::unique_ptr<QGraphicsGridLayout> grid(new QGraphicsGridLayout());

    // Indices are numbered afresh for each update, whereas the coordinate cache is left alone.
    mColumnLabels.clear();
    mRowLabels.clear();
    VertexIterator::Ptr vertices = graph->getVertexIterator();
    while(vertices->next())
    {
        // Labels are taken from vertices without an item as well, so such a vertex can use up an
        // index and leave a row or column without items.
        appendUnique(mColumnLabels, getColumnLabel(vertices->current()));
        appendUnique(mRowLabels, getRowLabel(vertices->current()));
    }
    // Reordering has to happen between collecting and placing, since a label's place in the list
    // is its index.
    if(mColumnLabelReorderFunction)
        mColumnLabelReorderFunction(graph, mColumnLabels);
    if(mRowLabelReorderFunction)
        mRowLabelReorderFunction(graph, mRowLabels);

    // A second pass is needed because no index is final until all labels are collected and
    // reordered.
    vertices = graph->getVertexIterator();
    while(vertices->next())
    {
        const Vertex::Ptr& vertex = vertices->current();
        const std::string columnLabel = getColumnLabel(vertex);
        const std::string rowLabel = getRowLabel(vertex);
        auto item = items.find(vertex);
        if(item == items.end())
        {
            TESSAL_LOG_TEXT(Warning, NoItemText + vertex->toString());
            continue;
        }
        // The column label's value picks the grid row, the row label's the grid column.
        const int gridRow = toGridIndex(getXPosition(columnLabel));
        // With row index 1, row offset 0.5 and row scaling 2.0 the value is 3.0, so grid column 3.
        // A scaling below 1 can merge neighbours: at 0.5 and offset 0, indices 0 and 1 give 0.0
        // and 0.5, both column 0.
        const int gridColumn = toGridIndex(getYPosition(rowLabel));
        grid->addItem(item->second, gridRow, gridColumn, 1, 1, Qt::Alignment());
    }

    // The widget takes the grid, and the gridded items become its children.
    auto* widget = new QGraphicsWidget(nullptr, Qt::WindowFlags());
    // Ownership is given up here because the widget deletes its layout; keeping it in the
    // `unique_ptr` as well would delete the grid twice.
    mpCurrentGrid = grid.release();
    widget->setLayout(mpCurrentGrid);
    scene->addItem(widget);
    // Lays the grid out now instead of when Qt next processes events; the positions read below
    // would otherwise be stale.
    mpCurrentGrid->activate();

    vertices = graph->getVertexIterator();
    while(vertices->next())
    {
        const Vertex::Ptr& vertex = vertices->current();
        auto item = items.find(vertex);
        if(item == items.end())
        {
            TESSAL_LOG_TEXT(Warning, NoItemText + vertex->toString());
            continue;
        }
        // Relative to the parent, the new widget, which stays at the scene's origin.
        const QPointF position = item->second->pos();
        // The scalings act a second time here, on pixels: an item at (120, 40) with column scaling
        // 2.0 and row scaling 0.5 is cached at (240, 20).
        mCoordinateCache[vertex] = QPointF(position.x() * mColumnScaling, position.y() * mRowScaling);
    }
}

std::set<std::string> GridLayout::getSupportedLayouts() const
{
    return {"grid-layout-default"};
}

std::vector<std::string> GridLayout::getRows() const
{
    return mRowLabels;
}

std::string GridLayout::getColumnLabel(const Vertex::Ptr& vertex) const
{
    return mColumnLabelFunction ? mColumnLabelFunction(vertex) : vertex->getLabel();
}

std::string GridLayout::getRowLabel(const Vertex::Ptr& vertex) const
{
    return mRowLabelFunction ? mRowLabelFunction(vertex) : vertex->getLabel();
}

size_t GridLayout::getColumnIndex(const std::string& label) const
{
    // The first match is the sole one, as long as a reorder function adds no duplicates.
    auto it = std::find(mColumnLabels.begin(), mColumnLabels.end(), label);
    if(it == mColumnLabels.end())
        throw std::invalid_argument("tessal::gui::GridLayout::getColumnIndex: unknown column label '" + label + "'");
    return static_cast<size_t>(it - mColumnLabels.begin());
}

size_t GridLayout::getRowIndex(const std::string& label) const
{
    auto it = std::find(mRowLabels.begin(), mRowLabels.end(), label);
    if(it == mRowLabels.end())
        throw std::invalid_argument("tessal::gui::GridLayout::getRowIndex: unknown row label '" + label + "'");
    return static_cast<size_t>(it - mRowLabels.begin());
}

double GridLayout::getXPosition(const std::string& columnLabel) const
{
    // The offset is added before scaling, so it counts in cells: index 2, offset 1.0 and scaling
    // 3.0 give 9.0.
    return (static_cast<double>(getColumnIndex(columnLabel)) + mColumnOffset) * mColumnScaling;
}

double GridLayout::getYPosition(const std::string& rowLabel) const
{
    return (static_cast<double>(getRowIndex(rowLabel)) + mRowOffset) * mRowScaling;
}

QPointF GridLayout::getPosition(const Vertex::Ptr& vertex) const
{
    // These are the values `update` truncates to choose a cell, not the pixel positions in the
    // cache. The x value selects the grid row there, and y the grid column.
    return QPointF(getXPosition(getColumnLabel(vertex)), getYPosition(getRowLabel(vertex)));
}

} // namespace layouts
} // namespace gui
} // namespace tessal
