#include <tessal/gui/EdgeItemBase.hpp>

#include <tessal/Log.hpp>
#include <tessal/gui/GraphWidget.hpp>

#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <string>

namespace tessal {
namespace gui {

namespace {

constexpr double Pi = 3.14159265358979323846;

} // namespace

EdgeItemBase::EdgeItemBase()
    : QGraphicsItem(nullptr)
    , mpGraphWidget(nullptr)
    , mpEdgePath(nullptr)
    , mpArrowHead(nullptr)
{}

EdgeItemBase::EdgeItemBase(GraphWidget* graphWidget, const Edge::Ptr& edge, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , mpEdge(edge)
    , mpGraphWidget(graphWidget)
    , mpEdgePath(nullptr)
    , mpArrowHead(nullptr)
{
    setAcceptedMouseButtons(Qt::NoButton);
    if(edge && edge->getSourceVertex() && edge->getSourceVertex() == edge->getTargetVertex())
        TESSAL_LOG_TEXT(Error, "edge " + edge->toString() + " with target and source identical? " +
                                   edge->getSourceVertex()->toString());
    setAcceptHoverEvents(true);
    if(mpGraphWidget)
        mpGraphWidget->registerEdgeItem(mpEdge, this);
    mpEdgePath = new QGraphicsPathItem(QPainterPath(), this);
    mpArrowHead = new QGraphicsPolygonItem(this);
}

EdgeItemBase::~EdgeItemBase()
{
    if(mpGraphWidget && mpEdge)
        mpGraphWidget->deregisterEdgeItem(mpEdge, this);
    delete mpEdgePath;
    delete mpArrowHead;
}

QPainterPath EdgeItemBase::shape() const
{
    QPainterPath path;
    if(mpEdgePath)
        path = mpEdgePath->mapToParent(mpEdgePath->shape());
    if(mpArrowHead)
        path = path.united(mpArrowHead->mapToParent(mpArrowHead->shape()));
    return path;
}

void EdgeItemBase::adjustEdgePoints(QVector<QPointF> points)
{
    mPoints = std::move(points);
    if(mPoints.size() < 2)
    {
        TESSAL_LOG_TEXT(Error, "--- cannot adjst edge, know got " + std::to_string(mPoints.size()) + " points");
        return;
    }
    adjustEdgePositioning();
}

void EdgeItemBase::drawBezierEdge()
{
    if(mPoints.size() < 2 || !mpEdgePath)
        return;
    const QPointF start = mPoints.first();
    const QPointF end = mPoints.last();
    const qreal middle = static_cast<float>((start.x() + end.x()) * 0.5);
    QPainterPath path(start);
    path.cubicTo(QPointF(middle, start.y()), QPointF(middle, end.y()), end);
    mpEdgePath->setPath(path);
}

void EdgeItemBase::drawStraightEdge()
{
    if(mPoints.size() < 2 || !mpEdgePath)
        return;
    const QPointF start = mPoints.first();
    const QPointF end = mPoints.last();
    QPainterPath path(start);
    path.cubicTo(start, end, end);
    mpEdgePath->setPath(path);
}

void EdgeItemBase::drawArrowHead(unsigned long arrowSize, QBrush brush, QPen pen)
{
    if(!mpArrowHead || !mpEdgePath)
        return;
    mpArrowHead->setBrush(brush);
    mpArrowHead->setPen(pen);

    const QPainterPath& path = mpEdgePath->path();
    const QPointF before = path.pointAtPercent(0.9);
    const QPointF tip = path.pointAtPercent(1.0);
    const QPointF direction = tip - before;
    const double length = std::hypot(direction.x(), direction.y());
    if(!(length > 0))
    {
        // A line without length points nowhere.
        mpArrowHead->setPolygon(QPolygonF());
        return;
    }
    // The direction's angle against the x axis, counted so that y grows downwards as in the scene.
    double angle = std::acos(std::clamp(direction.x() / length, -1.0, 1.0));
    if(direction.y() >= 0)
        angle = 2 * Pi - angle;

    const double size = static_cast<double>(arrowSize);
    const QPointF left = tip + QPointF(std::sin(angle - Pi / 3) * size, std::cos(angle - Pi / 3) * size);
    const QPointF right = tip + QPointF(std::sin(angle - Pi + Pi / 3) * size, std::cos(angle - Pi + Pi / 3) * size);
    mpArrowHead->setPolygon(QPolygonF() << tip << left << right);
}

void EdgeItemBase::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    if(mpGraphWidget)
        mpGraphWidget->setFocusedElement(mpEdge);
    QGraphicsItem::hoverEnterEvent(event);
}

void EdgeItemBase::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    if(mpGraphWidget)
        mpGraphWidget->clearFocus();
    QGraphicsItem::hoverLeaveEvent(event);
}

} // namespace gui
} // namespace tessal
