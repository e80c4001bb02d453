// The vertex item of every vertex class by default: the bold label in a blue frame, and the gesture
// that connects two vertices by dragging from one onto the other.
#ifndef TESSAL_GUI_VERTEX_ITEM_SIMPLE_HPP
#define TESSAL_GUI_VERTEX_ITEM_SIMPLE_HPP

#include <tessal/gui/VertexItemBase.hpp>

#include <QString>

class QGraphicsRectItem;

namespace tessal {
namespace gui {

namespace detail {
class TextItem;
}

/// A movable item: the vertex label in bold inside a blue frame, the vertex class name in gray
/// under it while the mouse is over the item. The texts are light plain-text items laid out as
/// graphics text items would be (`detail::TextItem`).
///
/// Drag-to-connect: a double-click on the item starts a drag (`EdgeMimeData`); the other vertex
/// items it passes over turn green, and a drop on one of them asks for the new edge's class and
/// label (`AddEdgeDialog`) and adds the edge from this vertex to that one to the graph. The graph
/// then tells its observers, which may rebuild the scene and so delete this very item while the
/// handler still runs; the handler touches nothing of the item after the drag.
class VertexItemSimple : public VertexItemBase
{
public:
    /// `QGraphicsItem::UserType` + 5 (65541).
    enum
    {
        Type = UserType + 5
    };

    /// A prototype for the item type registry: no vertex, no widget, no children.
    VertexItemSimple();
    /// The item of `vertex` in `graphWidget` (registered there), a child of `parent`.
    VertexItemSimple(GraphWidget* graphWidget, const Vertex::Ptr& vertex, QGraphicsItem* parent = nullptr);
    ~VertexItemSimple() override;

    int type() const override { return Type; }
    VertexItemBase* createNewItem(GraphWidget* graphWidget, const Vertex::Ptr& vertex,
                                  QGraphicsItem* parent) const override;

    /// "(x, y)" of the scene position, each number with up to six significant digits.
    QString getScenePosAsString() const;

protected:
    /// Accepts an edge drag that did not start at this vertex and fills the frame green.
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    /// Empties the frame again.
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    /// Takes an edge drag that did not start at this vertex: writes this vertex as its target.
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;
    /// Shows the vertex class name under the label (the status line stays as it is).
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    /// Starts drag-to-connect (any button).
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    /// Keeps the position text in the frame's top-right corner.
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    QPointF classNamePosition() const;
    /// The class name item, made on first use.
    detail::TextItem* classNameItem();
    void placeScenePosition();

    /// Whether the position text shows the scene position; nothing sets it, so the text is empty.
    bool mShowScenePosition;
    detail::TextItem* mpLabel;
    /// Made when the class name is first shown.
    detail::TextItem* mpClassName;
    /// Made when the scene position is first shown.
    detail::TextItem* mpScenePosition;
    QGraphicsRectItem* mpRect;
};

} // namespace gui
} // namespace tessal

#endif
