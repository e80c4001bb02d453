// The abstract base of the scene items that draw an edge in a graph widget.
#ifndef TESSAL_GUI_EDGE_ITEM_BASE_HPP
#define TESSAL_GUI_EDGE_ITEM_BASE_HPP

#include <tessal/Edge.hpp>

#include <QBrush>
#include <QGraphicsItem>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QVector>

class QGraphicsPathItem;
class QGraphicsPolygonItem;

namespace tessal {
namespace gui {

class GraphWidget;

/// Ties an item to its edge and its widget (it enters the widget's edge item map when it is made
/// and leaves it when destroyed), keeps the points of the edge line that the widget computes and
/// draws the line (a Bezier curve or a straight segment) and the arrow head at the target in two
/// child items. Edge items take no mouse buttons. The widget hands new points whenever an end
/// vertex item moves; until then an edge item shows nothing.
class EdgeItemBase : public QGraphicsItem
{
public:
    /// The `type()` of this base, `QGraphicsItem::UserType` + 6 (65542).
    enum
    {
        Type = UserType + 6
    };

    /// A prototype for the item type registry: no edge, no widget, no children, not registered.
    EdgeItemBase();
    /// An item of `edge` in `graphWidget`'s scene (not added to it: the caller does that), entered
    /// in the widget's edge item map. An edge whose source is its target is logged with priority 2.
    EdgeItemBase(GraphWidget* graphWidget, const Edge::Ptr& edge, QGraphicsItem* parent = nullptr);
    /// Removes the edge's entry from the widget's map.
    ~EdgeItemBase() override;

    EdgeItemBase(const EdgeItemBase&) = delete;
    EdgeItemBase& operator=(const EdgeItemBase&) = delete;

    /// The line's shape united with the arrow head's.
    QPainterPath shape() const override;
    /// 65542 for this base; every kind returns its own value.
    int type() const override { return Type; }

    /// Stores the points (scene coordinates: start at the source, end at the target) and redraws
    /// (`adjustEdgePositioning()`); with fewer than two points it logs with priority 2 and leaves
    /// the drawing as it was.
    virtual void adjustEdgePoints(QVector<QPointF> points);
    /// Redraws the item from its points; this base draws nothing.
    virtual void adjustEdgePositioning() {}
    /// A new item of the same kind for `edge` in `graphWidget`, a child of `parent`.
    virtual EdgeItemBase* createNewItem(GraphWidget* graphWidget, const Edge::Ptr& edge,
                                        QGraphicsItem* parent) const = 0;

    /// The edge shown.
    const Edge::Ptr& getEdge() const { return mpEdge; }
    /// The points last handed to the item.
    const QVector<QPointF>& getPoints() const { return mPoints; }
    /// The line: one cubic segment from the first to the last point.
    const QGraphicsPathItem* getEdgePath() const { return mpEdgePath; }
    /// The arrow head: a triangle at the line's end.
    const QGraphicsPolygonItem* getArrowHead() const { return mpArrowHead; }

    /// Makes the line a Bezier curve that leaves the first point and reaches the last one
    /// horizontally (both control points at the middle x). Nothing with fewer than two points.
    void drawBezierEdge();
    /// Makes the line a straight segment from the first to the last point. Nothing with fewer than
    /// two points.
    void drawStraightEdge();
    /// Makes the arrow head a triangle of side `arrowSize` with its tip at the line's end, pointing
    /// along the line's last tenth; empty when the line has no length.
    void drawArrowHead(unsigned long arrowSize, QBrush brush, QPen pen);

protected:
    /// Shows the edge in the widget's status line.
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    /// Empties the widget's status line.
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

    QVector<QPointF> mPoints;
    Edge::Ptr mpEdge;
    GraphWidget* mpGraphWidget;
    QGraphicsPathItem* mpEdgePath;
    QGraphicsPolygonItem* mpArrowHead;
};

} // namespace gui
} // namespace tessal

#endif
