/*
 * Draws an edge entirely through child items: the line and arrow head of the base class and the
 * two texts added here. New points reach adjustEdgePositioning(), which redraws the line first and
 * then derives the label's place from it and the class name's place from the label. Hovering
 * creates the class name item on first use and afterwards only changes its text.
 */
#include <tessal/gui/EdgeItemSimple.hpp>

#include <tessal/gui/detail/TextItem.hpp>

#include <QGraphicsPathItem>

namespace tessal {
namespace gui {

EdgeItemSimple::EdgeItemSimple()
    : mpLabel(nullptr)
    , mpClassName(nullptr)
    , mArrowSize(10)
{}

// The edge must not be null: its label is read here, although the base constructor accepts a null
// edge.
EdgeItemSimple::EdgeItemSimple(GraphWidget* graphWidget, const Edge::Ptr& edge, QGraphicsItem* parent)
    : EdgeItemBase(graphWidget, edge, parent)
    , mpLabel(nullptr)
    , mpClassName(nullptr)
    , mArrowSize(10)
{
    // Labels are UTF-8 throughout the library.
    mpLabel = new detail::TextItem(QString::fromStdString(edge->getLabel()), this);
    // The class name item is made when the class name is first shown (a large graph has tens of
    // thousands of edges).
    setFlag(QGraphicsItem::ItemIsMovable, false);
}

EdgeItemSimple::~EdgeItemSimple()
{
    // A deleted child leaves its parent's child list, so the base destructors do not delete it
    // again. The class name may still be null, which delete ignores.
    delete mpLabel;
    delete mpClassName;
}

const detail::TextItem* EdgeItemSimple::getLabel() const
{
    return mpLabel;
}

const detail::TextItem* EdgeItemSimple::getClassNameItem() const
{
    return mpClassName;
}

QRectF EdgeItemSimple::boundingRect() const
{
    return childrenBoundingRect();
}

void EdgeItemSimple::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

QPainterPath EdgeItemSimple::shape() const
{
    QPainterPath path = EdgeItemBase::shape();
    if(mpLabel)
        path = path.united(mpLabel->mapToParent(mpLabel->shape()));
    if(mpClassName)
        path = path.united(mpClassName->mapToParent(mpClassName->shape()));
    return path;
}

void EdgeItemSimple::adjustEdgePositioning()
{
    // The bounding rectangle comes from the children, so the scene must be told before they
    // change.
    prepareGeometryChange();
    drawBezierEdge();
    // Outlines are drawn with cosmetic pens (width 0): one pixel wide at every zoom.
    drawArrowHead(static_cast<unsigned long>(mArrowSize), QBrush(Qt::black, Qt::SolidPattern), QPen(Qt::black, 0));
    if(!mpLabel || !mpEdgePath)
        return;

    const QRectF label = mpLabel->boundingRect();
    const QRectF line = mpEdgePath->boundingRect();
    // Makes the two centres coincide: for a line rectangle from (0, 0) of 100 by 40 and a label
    // rectangle from (0, 0) of 30 by 20, the label goes to (35, 10).
    mpLabel->setPos(line.x() + line.width() * 0.5 - (label.x() + label.width() * 0.5),
                    line.y() + line.height() * 0.5 - (label.y() + label.height() * 0.5));
    if(mpClassName)
        placeClassName();
}

void EdgeItemSimple::placeClassName()
{
    // Needs a label, which both callers check first. A label at (35, 10) of height 20 puts the
    // class name at (35, 30).
    mpClassName->setPos(mpLabel->pos().x() + 0, mpLabel->pos().y() + mpLabel->boundingRect().height());
}

EdgeItemBase* EdgeItemSimple::createNewItem(GraphWidget* graphWidget, const Edge::Ptr& edge, QGraphicsItem* parent) const
{
    return new EdgeItemSimple(graphWidget, edge, parent);
}

void EdgeItemSimple::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    // A prototype has neither label nor edge, so this also keeps the edge access below from a null
    // pointer.
    if(!mpLabel)
        return;
    if(!mpClassName)
    {
        mpClassName = new detail::TextItem(QString(), this);
        mpClassName->setColour(Qt::gray);
        // Placed at once, since the last positioning ran without this item and another comes only
        // with new points.
        placeClassName();
    }
    mpClassName->setText(QString::fromStdString(mpEdge->getClassName()));
}

void EdgeItemSimple::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    if(mpClassName)
        mpClassName->setText(QString());
}

} // namespace gui
} // namespace tessal
