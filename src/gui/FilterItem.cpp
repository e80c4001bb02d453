#include <tessal/gui/FilterItem.hpp>

#include <tessal/Log.hpp>
#include <tessal/gui/FilterManager.hpp>
#include <tessal/gui/items/Label.hpp>

#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include <algorithm>

namespace tessal {
namespace gui {

FilterItem::FilterItem(FilterManager* manager, filter_index_t index, const std::string& text)
    : QGraphicsItemGroup()
    , mpFilterManager(manager)
    , mIndex(index)
    , mpLabel(nullptr)
    , mPen(Qt::black)
    , mDefaultPen(Qt::black)
{
    setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    setZValue(-1);
    setToolTip(QStringLiteral("Custom Filter '") + QString::fromStdString(text) + QStringLiteral("'"));
    mpLabel = new items::Label(text, this);
}

FilterItem::~FilterItem()
{
    // Without this, taking the label out while the group goes would make Qt invalidate the
    // group's device cache once more after the cache was released, and so make a new one that
    // nothing frees.
    setCacheMode(QGraphicsItem::NoCache);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the interface takes the text by value
void FilterItem::setLabel(QString text)
{
    mpLabel->setPlainText(text);
    syncToolTips();
}

QString FilterItem::getLabel() const
{
    return mpLabel->toPlainText();
}

void FilterItem::syncToolTips()
{
    setToolTip(QStringLiteral("Custom Filter '") + getLabel() + QStringLiteral("'"));
    mpFilterManager->refreshToolTip(mIndex, false);
    mpFilterManager->refreshView(true);
}

void FilterItem::updatePos()
{
    setPos(0, sHeight * static_cast<double>(mIndex));
}

QRectF FilterItem::boundingRect() const
{
    return childrenBoundingRect();
}

QPainterPath FilterItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void FilterItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(mPen);
    painter->drawRect(boundingRect());
}

void FilterItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    TESSAL_LOG_TEXT(Debug, "Hover ENTER event for filter " + getLabel().toStdString());
    mPen = QPen(Qt::green);
    mpFilterManager->mHovering = true;
    mpFilterManager->mpHoveredFilterItem = this;
    QGraphicsItemGroup::hoverEnterEvent(event);
}

void FilterItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    TESSAL_LOG_TEXT(Debug, "Hover LEAVE event for filter " + getLabel().toStdString());
    mPen = mDefaultPen;
    // The panel keeps the row as the last one entered: its "Selected" commands act on it.
    mpFilterManager->mHovering = false;
    QGraphicsItemGroup::hoverLeaveEvent(event);
}

void FilterItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    TESSAL_LOG_TEXT(Debug, "Mouse RESOURCE: press");
    // Above the other rows (at -1) while dragged.
    setZValue(0);
    QGraphicsItemGroup::mousePressEvent(event);
}

void FilterItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    TESSAL_LOG_TEXT(Debug, "Mouse move");
    // Where the row is before this event moves it: the slot d whose top edge is at or above the
    // row's, then the slot below, is taken once the row's top edge is close enough to it.
    const double y = pos().y();
    const auto d = static_cast<filter_index_t>(std::max(0.0, y) / sHeight);
    if(d != mIndex && y - sHeight * static_cast<double>(d) < sDisplacementThreshold)
        mpFilterManager->swapFilters(mIndex, d);
    else if(d + 1 != mIndex && sHeight * static_cast<double>(d + 1) - y < sDisplacementThreshold)
        mpFilterManager->swapFilters(mIndex, d + 1);
    QGraphicsItemGroup::mouseMoveEvent(event);
}

void FilterItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    TESSAL_LOG_TEXT(Debug, "Mouse RESOURCE: release");
    setZValue(-1);
    updatePos();
    QGraphicsItemGroup::mouseReleaseEvent(event);
}

void FilterItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    mpLabel->setTextInteraction(true, true);
    QGraphicsItemGroup::mouseDoubleClickEvent(event);
    prepareGeometryChange();
    // From now on the label receives the mouse and key events itself, so that it can be edited.
    setHandlesChildEvents(false);
}

QVariant FilterItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if(change == QGraphicsItem::ItemPositionChange && scene())
    {
        const double rows = static_cast<double>(mpFilterManager->filterCount());
        const double last = sHeight * std::max(0.0, rows - 1);
        return QPointF(0, std::clamp(value.toPointF().y(), 0.0, last));
    }
    return QGraphicsItemGroup::itemChange(change, value);
}

} // namespace gui
} // namespace tessal
