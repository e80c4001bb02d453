// One row of the filter panel: a filter's text in a thin frame, dragged up and down to reorder
// the rows and edited in place after a double-click.
#ifndef TESSAL_GUI_FILTER_ITEM_HPP
#define TESSAL_GUI_FILTER_ITEM_HPP

#include <QGraphicsItemGroup>
#include <QPen>
#include <QString>

#include <cstdint>
#include <string>

namespace tessal {
namespace gui {

class FilterManager;

namespace items {
class Label;
} // namespace items

/// Rows are made, placed and renumbered by their panel (`FilterManager`, which must outlive
/// them); row i lies at (0, 30·i). The outline is black, green while the pointer is over the row.
/// A dragged row takes a neighbouring slot as soon as its top edge comes closer than 5.07 to that
/// slot's top edge, and settles into the slot of its index when released.
class FilterItem : public QGraphicsItemGroup
{
public:
    /// A row's index in its panel.
    typedef uint32_t filter_index_t;

    /// The height of a row's slot (and the side of a check box in the panel).
    static constexpr int sHeight = 30;
    /// The distance to a slot's top edge below which a dragged row takes that slot.
    static constexpr double sDisplacementThreshold = 5.07;
    /// Not read by any operation.
    static constexpr double sDisplacementWeight = 0.169;

    /// A row of `manager` (not owned, not null) with `index` and the filter text `text` (UTF-8),
    /// in no scene yet: movable, hover events on, z value -1, tool tip "Custom Filter '<text>'".
    FilterItem(FilterManager* manager, filter_index_t index, const std::string& text);
    ~FilterItem() override;

    FilterItem(const FilterItem&) = delete;
    FilterItem& operator=(const FilterItem&) = delete;

    /// Sets the text, then `syncToolTips()`.
    void setLabel(QString text);
    /// The text as shown (edits in place included).
    QString getLabel() const;
    /// The row's tool tip becomes "Custom Filter '<text>'"; the panel refreshes the check box's.
    void syncToolTips();
    /// Places the row into the slot of its index, (0, 30·index).
    void updatePos();

    /// The row's index in its panel.
    filter_index_t getIndex() const { return mIndex; }
    /// Sets the index only; `updatePos()` moves the row there.
    void setIndex(filter_index_t index) { mIndex = index; }

    /// The bounding rectangle of the label.
    QRectF boundingRect() const override;
    /// The bounding rectangle as a path: the whole row takes the pointer.
    QPainterPath shape() const override;
    /// The outline around the label (which draws its text itself).
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    /// Green outline; the panel takes the row as the one the pointer is over.
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    /// Black outline; the panel keeps the row as the one entered last.
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    /// Starts a drag, the row raised above the others.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    /// Moves the row with the pointer; near a neighbouring slot it swaps places with that row.
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    /// Ends a drag: the row settles into the slot of its index.
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    /// Starts editing the text in place; from then on the label takes its own mouse and key events.
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    /// Keeps the row at x 0 and between the first and the last slot of its panel.
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    FilterManager* mpFilterManager;
    filter_index_t mIndex;
    items::Label* mpLabel;
    QPen mPen;
    QPen mDefaultPen;
};

} // namespace gui
} // namespace tessal

#endif
