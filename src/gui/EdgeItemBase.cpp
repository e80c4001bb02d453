#include <tessal/gui/EdgeItemBase.hpp>

#include <tessal/Log.hpp>
#include <tessal/gui/GraphWidget.hpp>

#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace tessal {
namespace gui {

namespace {

constexpr double Pi = 3.14159265358979323846;

/// The path as line segments: a path of one cubic segment (what the edge items draw) sampled at
/// evenly spaced curve parameters, any other path flattened by Qt.
QList<QPolygonF> polylinesOf(const QPainterPath& path)
{
    constexpr int Samples = 24;
    if(path.elementCount() == 4 && path.elementAt(1).isCurveTo())
    {
        const QPointF p0 = path.elementAt(0);
        const QPointF p1 = path.elementAt(1);
        const QPointF p2 = path.elementAt(2);
        const QPointF p3 = path.elementAt(3);
        QPolygonF line;
        line.reserve(Samples + 1);
        for(int i = 0; i <= Samples; ++i)
        {
            const qreal t = qreal(i) / Samples;
            const qreal u = 1 - t;
            line << u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
        }
        return {line};
    }
    return path.toSubpathPolygons();
}

/// The points of the path at the fractions `nearFraction` <= `farFraction` of its length (0 the
/// start, 1 the end), measured along the path as line segments. Cheaper than `pointAtPercent`,
/// which searches the curve's parameter for each length; the difference is a fraction of a pixel.
std::pair<QPointF, QPointF> pointsAtFractions(const QPainterPath& path, qreal nearFraction, qreal farFraction)
{
    const QList<QPolygonF> polygons = polylinesOf(path);
    auto length = [](const QPointF& from, const QPointF& to) {
        const QPointF d = to - from;
        return std::sqrt(d.x() * d.x() + d.y() * d.y());
    };
    qreal total = 0;
    QPointF last;
    for(const QPolygonF& polygon : polygons)
    {
        for(int i = 1; i < polygon.size(); ++i)
            total += length(polygon[i - 1], polygon[i]);
        if(!polygon.isEmpty())
            last = polygon.last();
    }

    const qreal goals[2] = {total * nearFraction, total * farFraction};
    QPointF found[2] = {last, last};
    int next = 0;
    qreal reached = 0;
    for(const QPolygonF& polygon : polygons)
        for(int i = 1; i < polygon.size() && next < 2; ++i)
        {
            const qreal step = length(polygon[i - 1], polygon[i]);
            while(next < 2 && step > 0 && reached + step >= goals[next])
            {
                found[next] = polygon[i - 1] + (polygon[i] - polygon[i - 1]) * ((goals[next] - reached) / step);
                ++next;
            }
            reached += step;
        }
    return {found[0], found[1]};
}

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
    // A cosmetic pen (width 0): the line is one pixel wide at every zoom, and its bounding
    // rectangle is the path's own, without stroking the curve to find it.
    mpEdgePath->setPen(QPen(Qt::black, 0));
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

// NOLINTNEXTLINE(performance-unnecessary-value-param): the interface takes the brush and the pen by value
void EdgeItemBase::drawArrowHead(unsigned long arrowSize, QBrush brush, QPen pen)
{
    if(!mpArrowHead || !mpEdgePath)
        return;
    mpArrowHead->setBrush(brush);
    mpArrowHead->setPen(pen);

    const std::pair<QPointF, QPointF> points = pointsAtFractions(mpEdgePath->path(), 0.9, 1.0);
    const QPointF before = points.first;
    const QPointF tip = points.second;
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
