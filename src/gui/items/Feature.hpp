// A scene item that shows the label of one vertex or edge in a red rounded frame.
#ifndef TESSAL_GUI_ITEMS_FEATURE_HPP
#define TESSAL_GUI_ITEMS_FEATURE_HPP

#include <tessal/Edge.hpp>
#include <tessal/GraphElement.hpp>
#include <tessal/Vertex.hpp>

#include <QGraphicsTextItem>

namespace tessal {
namespace gui {

class GraphWidget;

namespace items {

/// A text item bound to a graph element of a graph widget. The text is the element's label when
/// the item is made; the item keeps the element alive until it is destroyed.
class Feature : public QGraphicsTextItem
{
public:
    /// The `type()` of every feature item, `QGraphicsItem::UserType` + 3 (65539).
    enum
    {
        Type = UserType + 3
    };

    /// A child of `parent` (none when null) showing `element`'s label; it accepts hover events and
    /// drops. `graphWidget` is remembered, not owned.
    Feature(GraphElement::Ptr element, GraphWidget* graphWidget, QGraphicsItem* parent = nullptr);
    ~Feature() override;

    Feature(const Feature&) = delete;
    Feature& operator=(const Feature&) = delete;

    /// The element as an edge.
    /// \throws std::runtime_error when the element is no edge (or there is none)
    Edge::Ptr getEdge() const;
    /// The element as a vertex.
    /// \throws std::runtime_error when the element is no vertex (or there is none)
    Vertex::Ptr getVertex() const;

    /// Draws a red frame with rounded corners (radius 10) on the bounding rectangle, then the text.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    /// 65539 (`Type`), which tells features from the vertex and edge items.
    int type() const override { return Type; }

protected:
    /// A press is handled as by any graphics item: the text item's own handling (placing a text
    /// cursor) is skipped.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // The widget the feature belongs to, remembered with its element; the item itself never reads it.
    [[maybe_unused]] GraphWidget* mpGraphWidget;
    GraphElement::Ptr mpGraphElement;
};

} // namespace items
} // namespace gui
} // namespace tessal

#endif
