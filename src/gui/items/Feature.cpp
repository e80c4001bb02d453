#include <tessal/gui/items/Feature.hpp>

#include <QPainter>

#include <stdexcept>

namespace tessal {
namespace gui {
namespace items {

// The base class is initialized before the members, so the label is read before `element` is moved
// from.
Feature::Feature(GraphElement::Ptr element, GraphWidget* graphWidget, QGraphicsItem* parent)
    // Labels are UTF-8 throughout the library.
    : QGraphicsTextItem(element ? QString::fromStdString(element->getLabel()) : QString(), parent)
    , mpGraphWidget(graphWidget)
    , mpGraphElement(std::move(element))
{
    setAcceptHoverEvents(true);
    setAcceptDrops(true);
}

Feature::~Feature() = default;

Edge::Ptr Feature::getEdge() const
{
    Edge::Ptr edge = std::dynamic_pointer_cast<Edge>(mpGraphElement);
    if(!edge)
        throw std::runtime_error("tessal::gui::items::Feature::getEdge: feature is no associated with an edge");
    return edge;
}

Vertex::Ptr Feature::getVertex() const
{
    Vertex::Ptr vertex = std::dynamic_pointer_cast<Vertex>(mpGraphElement);
    if(!vertex)
        throw std::runtime_error("tessal::gui::items::Feature::getVertex: feature is no associated with an vertex");
    return vertex;
}

void Feature::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    painter->setPen(Qt::red);
    painter->drawRoundedRect(boundingRect(), 10, 10, Qt::AbsoluteSize);
    QGraphicsTextItem::paint(painter, option, widget);
}

void Feature::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // A press is handled as by any item, without the text item's own handling.
    QGraphicsItem::mousePressEvent(event); // NOLINT(bugprone-parent-virtual-call): meant, see above
}

} // namespace items
} // namespace gui
} // namespace tessal
