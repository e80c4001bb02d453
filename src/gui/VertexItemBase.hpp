// The abstract base of the scene items that show a vertex in a graph widget.
#ifndef TESSAL_GUI_VERTEX_ITEM_BASE_HPP
#define TESSAL_GUI_VERTEX_ITEM_BASE_HPP

#include <tessal/BaseGraph.hpp>
#include <tessal/Vertex.hpp>

#include <QGraphicsItem>
#include <QGraphicsLayoutItem>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace tessal {
namespace gui {

class GraphWidget;

/// Ties an item to its vertex and its widget: it enters the widget's vertex item map when it is
/// made and leaves it when it is destroyed, reports each change of its scene position to the
/// widget (so edges follow and the coordinate cache stays current), and defines the connector at
/// which edge lines aim. It is also a layout item, so grid layouts can place it. A kind of item
/// supplies `createNewItem`, which the item type registry uses to clone a prototype.
class VertexItemBase : public QGraphicsItem, public QGraphicsLayoutItem
{
public:
    /// The `type()` of this base, `QGraphicsItem::UserType` + 4 (65540).
    enum
    {
        Type = UserType + 4
    };

    /// A prototype for the item type registry: no vertex, no widget, not registered anywhere.
    VertexItemBase();
    /// An item of `vertex` in `graphWidget`'s scene (not added to it: the caller does that),
    /// entered in the widget's vertex item map; it reports scene position changes and hover
    /// events.
    VertexItemBase(GraphWidget* graphWidget, Vertex::Ptr vertex, QGraphicsItem* parent = nullptr);
    /// Removes the vertex's entry from the widget's map.
    ~VertexItemBase() override;

    VertexItemBase(const VertexItemBase&) = delete;
    VertexItemBase& operator=(const VertexItemBase&) = delete;

    /// The bounding rectangle of the child items.
    QRectF boundingRect() const override;
    /// Draws nothing; the children draw.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    /// 65540 for this base; every kind returns its own value.
    int type() const override { return Type; }

    /// Where edge lines aim: the centre of the bounding rectangle, in scene coordinates.
    virtual QPointF getConnector() const;
    /// Moves the item to the rectangle's top-left corner (a layout placing it).
    void setGeometry(const QRectF& rect) override;
    /// Minimum and preferred 30 x 30, maximum 1000 x 1000; for other kinds `constraint`.
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;
    /// A new item of the same kind for `vertex` in `graphWidget`, a child of `parent`.
    virtual VertexItemBase* createNewItem(GraphWidget* graphWidget, const Vertex::Ptr& vertex,
                                          QGraphicsItem* parent) const = 0;

    /// The vertex shown.
    const Vertex::Ptr& getVertex() const { return mpVertex; }
    /// The widget whose scene holds the item.
    GraphWidget* getGraphWidget() const { return mpGraphWidget; }
    /// The widget's graph.
    BaseGraph::Ptr getGraph() const;

protected:
    /// Shows the vertex in the widget's status line.
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    /// Empties the widget's status line.
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    /// Reports a changed scene position to the widget.
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

    Vertex::Ptr mpVertex;
    GraphWidget* mpGraphWidget;
};

} // namespace gui
} // namespace tessal

#endif
