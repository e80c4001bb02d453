// The edge item of every edge class by default: a black curve with a black arrow head at the
// target and the edge label in its middle.
#ifndef TESSAL_GUI_EDGE_ITEM_SIMPLE_HPP
#define TESSAL_GUI_EDGE_ITEM_SIMPLE_HPP

#include <tessal/gui/EdgeItemBase.hpp>

#include <QRectF>

namespace tessal {
namespace gui {

namespace detail {
class TextItem;
}

/// Draws the edge as a Bezier curve from the source item's border to the target item's, with an
/// arrow head of size 10; the label stands in the middle of the curve, and the edge class name in
/// gray under it while the mouse is over the item. The texts are light plain-text items laid out
/// as graphics text items would be (`detail::TextItem`).
class EdgeItemSimple : public EdgeItemBase
{
public:
    /// `QGraphicsItem::UserType` + 7 (65543).
    enum
    {
        Type = UserType + 7
    };

    /// A prototype for the item type registry: no edge, no widget, no children.
    EdgeItemSimple();
    /// The item of `edge` in `graphWidget` (registered there), a child of `parent`; not movable.
    EdgeItemSimple(GraphWidget* graphWidget, const Edge::Ptr& edge, QGraphicsItem* parent = nullptr);
    ~EdgeItemSimple() override;

    /// The bounding rectangle of the children.
    QRectF boundingRect() const override;
    /// Draws nothing; the children draw.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    /// The line and arrow head united with the label's and the class name's shapes.
    QPainterPath shape() const override;
    int type() const override { return Type; }

    /// Draws the curve and the arrow head, centres the label on the curve's bounding rectangle and
    /// puts the class name under it.
    void adjustEdgePositioning() override;
    EdgeItemBase* createNewItem(GraphWidget* graphWidget, const Edge::Ptr& edge, QGraphicsItem* parent) const override;

    /// The label item.
    const detail::TextItem* getLabel() const;
    /// The class name item (empty text unless the mouse is over the edge); none before the mouse
    /// first came over the edge.
    const detail::TextItem* getClassNameItem() const;

protected:
    /// Shows the edge class name under the label (the status line stays as it is).
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    void placeClassName();

    detail::TextItem* mpLabel;
    /// Made when the class name is first shown.
    detail::TextItem* mpClassName;
    int mArrowSize;
};

} // namespace gui
} // namespace tessal

#endif
