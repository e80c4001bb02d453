/*
 * Keeps a vertex's scene item and its graph widget in step: construction enters the item in the
 * widget, destruction withdraws it, and in between scene moves and hover events are passed on. A
 * layout places the item through setGeometry, whose setPos leads to itemChange and so to the
 * widget. An item without a widget, as a prototype is, skips these calls.
 */
#include <tessal/gui/VertexItemBase.hpp>

#include <tessal/gui/GraphWidget.hpp>

namespace tessal {
namespace gui {

VertexItemBase::VertexItemBase()
    : QGraphicsItem(nullptr)
    , QGraphicsLayoutItem(nullptr, false)
    , mpGraphWidget(nullptr)
{}

VertexItemBase::VertexItemBase(GraphWidget* graphWidget, Vertex::Ptr vertex, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , QGraphicsLayoutItem(nullptr, false)
    , mpVertex(std::move(vertex))
    , mpGraphWidget(graphWidget)
{
    // Without this flag Qt does not send ItemScenePositionHasChanged, and itemChange would have
    // nothing to report to the widget.
    setFlag(QGraphicsItem::ItemSendsScenePositionChanges);
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    if(mpGraphWidget)
        mpGraphWidget->registerVertexItem(mpVertex, this);
    setAcceptHoverEvents(true);
    setGraphicsItem(this);
}

VertexItemBase::~VertexItemBase()
{
    if(mpGraphWidget && mpVertex)
        mpGraphWidget->deregisterVertexItem(mpVertex, this);
}

QRectF VertexItemBase::boundingRect() const
{
    return childrenBoundingRect();
}

void VertexItemBase::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

QPointF VertexItemBase::getConnector() const
{
    // Bounds from (-2, 0) sized 40 x 20 give the local centre (18, 10); for an unrotated, unscaled
    // top-level item at (100, 50) that is (118, 60) in the scene.
    const QRectF bounds = boundingRect();
    return mapToScene(QPointF(bounds.x() + bounds.width() * 0.5, bounds.y() + bounds.height() * 0.5));
}

void VertexItemBase::setGeometry(const QRectF& rect)
{
    prepareGeometryChange();
    QGraphicsLayoutItem::setGeometry(rect);
    // Only the corner moves the item; its children keep their size whatever size the layout
    // grants.
    setPos(rect.topLeft());
}

QSizeF VertexItemBase::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    switch(which)
    {
    case Qt::MinimumSize:
    case Qt::PreferredSize:
        return QSizeF(30, 30);
    case Qt::MaximumSize:
        return QSizeF(1000, 1000);
    default:
        return constraint;
    }
}

BaseGraph::Ptr VertexItemBase::getGraph() const
{
    return mpGraphWidget ? mpGraphWidget->graph() : BaseGraph::Ptr();
}

void VertexItemBase::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    if(mpGraphWidget)
        mpGraphWidget->setFocusedElement(mpVertex);
    QGraphicsItem::hoverEnterEvent(event);
}

void VertexItemBase::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    if(mpGraphWidget)
        mpGraphWidget->clearFocus();
    QGraphicsItem::hoverLeaveEvent(event);
}

QVariant VertexItemBase::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if(change == QGraphicsItem::ItemScenePositionHasChanged && mpGraphWidget)
        mpGraphWidget->vertexPositionHasChanged(this);
    return QGraphicsItem::itemChange(change, value);
}

} // namespace gui
} // namespace tessal
