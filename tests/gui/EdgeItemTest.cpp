// Edge items: the Bezier line between the points the widget hands over, the arrow head at the
// target, the label in the middle, hover texts, registration and type values.
#include <tessal/gui/EdgeItemSimple.hpp>
#include <tessal/gui/GraphWidget.hpp>
#include <tessal/gui/detail/TextItem.hpp>

#include "GraphViewFixture.hpp"

#include <gtest/gtest.h>
#include <vardek/logging/Logger.hpp>

#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsSceneHoverEvent>
#include <QBrush>
#include <QSignalSpy>

#include <cmath>

namespace tessal {
namespace gui {
namespace {

using test::SmallGraph;
using vardek::logging::Priority;
using vardek::logging::ScopedCapture;

/// An edge item of a widget on the graph a -> b, handed points by the test.
class EdgeItemTest : public ::testing::Test
{
protected:
    EdgeItemTest()
        : g({"a", "b"}, {{"a", "b"}})
        , widget(g.graph)
        , item(new EdgeItemSimple(&widget, g.edge["a->b"]))
    {
        // The scene takes ownership of the item, so the fixture has no delete of its own.
        widget.scene()->addItem(item);
    }

    // The arrow's corners come with the tip first, then the two corners of its base; the expected
    // polygons below depend on that order.
    QPolygonF arrow() const { return item->getArrowHead()->polygon(); }
    QPainterPath path() const { return item->getEdgePath()->path(); }

    // Members are initialised in the order of their declaration: the widget needs the graph, and
    // the item needs both the widget and the edge. Reordering these lines would hand out objects
    // not yet constructed.
    SmallGraph g;
    test::RegistryGraphView widget;
    EdgeItemSimple* item;
};

/// The polygon's points rounded to two decimals.
QPolygonF rounded(const QPolygonF& polygon)
{
    // The arrow's corners come from irrational factors, such as 100 - 8.660254 = 91.339746, which
    // becomes 91.34 here and can be compared with a short literal.
    QPolygonF result;
    for(const QPointF& point : polygon)
        result << QPointF(std::round(point.x() * 100) / 100, std::round(point.y() * 100) / 100);
    return result;
}

TEST_F(EdgeItemTest, HorizontalLineEndsInAnArrowPointingRight)
{
    item->adjustEdgePoints({QPointF(0, 0), QPointF(100, 0)});
    const QPainterPath line = path();
    // One cubic curve makes four path elements: the move to the start, the two control points and
    // the end point.
    ASSERT_EQ(line.elementCount(), 4);
    EXPECT_EQ(QPointF(line.elementAt(0)), QPointF(0, 0));
    // Both control points have the x halfway between the ends, (0 + 100) / 2 = 50, and each keeps
    // the y of its own end.
    EXPECT_EQ(QPointF(line.elementAt(1)), QPointF(50, 0));
    EXPECT_EQ(QPointF(line.elementAt(2)), QPointF(50, 0));
    EXPECT_EQ(QPointF(line.elementAt(3)), QPointF(100, 0));
    // The tip is the target point. The two sides are 10 long and open 30 degrees to either side of
    // the line, so the base lies 10 * cos 30 = 8.66 back, at x 91.34, and 10 * sin 30 = 5 above
    // and below.
    EXPECT_EQ(rounded(arrow()), QPolygonF(QVector<QPointF>{QPointF(100, 0), QPointF(91.34, 5), QPointF(91.34, -5)}));
    EXPECT_EQ(item->getArrowHead()->brush(), QBrush(Qt::black, Qt::SolidPattern));
    EXPECT_EQ(item->getArrowHead()->pen().color(), QColor(Qt::black));
}

TEST_F(EdgeItemTest, DownwardLineEndsInAnArrowPointingDown)
{
    item->adjustEdgePoints({QPointF(0, 0), QPointF(0, 100)});
    // The same arrow turned by a quarter: the base is now at y 91.34 and its corners are 5 to the
    // left and right.
    EXPECT_EQ(rounded(arrow()), QPolygonF(QVector<QPointF>{QPointF(0, 100), QPointF(-5, 91.34), QPointF(5, 91.34)}));
}

TEST_F(EdgeItemTest, BezierLeavesAndArrivesHorizontallyAndOnlyTheEndPointsCount)
{
    // The middle point is far off the line, so any use of it would show. The control points get x
    // (10 + 31) / 2 = 20.5 from the outer two points alone.
    item->adjustEdgePoints({QPointF(10, 20), QPointF(500, 500), QPointF(31, 80)});
    const QPainterPath line = path();
    ASSERT_EQ(line.elementCount(), 4);
    EXPECT_EQ(QPointF(line.elementAt(1)), QPointF(20.5, 20));
    EXPECT_EQ(QPointF(line.elementAt(2)), QPointF(20.5, 80));
    EXPECT_EQ(QPointF(line.elementAt(3)), QPointF(31, 80));

    // No points are passed here: the call works with those of the last adjustment. It moves each
    // control point onto its end, so the curve is straight but still a cubic with four elements.
    item->drawStraightEdge();
    const QPainterPath straight = path();
    ASSERT_EQ(straight.elementCount(), 4);
    EXPECT_EQ(QPointF(straight.elementAt(1)), QPointF(10, 20));
    EXPECT_EQ(QPointF(straight.elementAt(2)), QPointF(31, 80));
}

TEST_F(EdgeItemTest, EqualPointsGiveALineWithoutLengthAndNoArrow)
{
    // A line from a point to itself has no direction to turn the arrow by, so the polygon has to
    // be empty.
    item->adjustEdgePoints({QPointF(30, 40), QPointF(30, 40)});
    EXPECT_EQ(path().length(), 0);
    EXPECT_TRUE(arrow().isEmpty());
}

TEST_F(EdgeItemTest, OnePointIsLoggedAndLeavesTheDrawingAsItWas)
{
    // A valid line is drawn first, so that there is a path the refused call could damage.
    item->adjustEdgePoints({QPointF(0, 0), QPointF(100, 0)});
    const QPainterPath before = path();
    ScopedCapture capture;
    item->adjustEdgePoints({QPointF(7, 7)});
    EXPECT_EQ(capture.texts(Priority::Error), std::vector<std::string>{"--- cannot adjst edge, know got 1 points"});
    EXPECT_EQ(path(), before);
    // The single point is stored although nothing is drawn from it, so after such a call the
    // points and the path no longer belong together.
    EXPECT_EQ(item->getPoints(), QVector<QPointF>{QPointF(7, 7)});
}

TEST_F(EdgeItemTest, LabelIsCentredOnTheLineAndTheClassNameStandsUnderIt)
{
    item->adjustEdgePoints({QPointF(0, 0), QPointF(100, 100)});
    const detail::TextItem* label = item->getLabel();
    EXPECT_EQ(label->text(), QStringLiteral("a->b"));
    // The label's position is not its centre, so the centre of its rectangle is mapped into the
    // edge item's coordinates, where the middle of the line is (50, 50).
    const QPointF centre = label->mapToParent(label->boundingRect().center());
    EXPECT_NEAR(centre.x(), 50, 1e-9);
    EXPECT_NEAR(centre.y(), 50, 1e-9);
    // The class name item does not exist until the pointer first enters the edge, so callers have
    // to expect null before that.
    EXPECT_EQ(item->getClassNameItem(), nullptr);
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    // The event goes straight to the item through the scene, so neither a shown window nor a real
    // pointer is needed.
    widget.scene()->sendEvent(item, &enter);
    ASSERT_NE(item->getClassNameItem(), nullptr);
    EXPECT_EQ(item->getClassNameItem()->pos(), label->pos() + QPointF(0, label->boundingRect().height()));
    // The item's shape covers the arrow head, the label and the class name.
    const QPolygonF head = item->getArrowHead()->polygon();
    // The mean of the three corners is the triangle's centroid, which is inside it whichever way
    // the arrow points.
    EXPECT_TRUE(item->shape().contains((head[0] + head[1] + head[2]) / 3));
    EXPECT_TRUE(item->shape().contains(centre));
    EXPECT_TRUE(item->shape().contains(item->getClassNameItem()->mapToParent(QPointF(2, 2))));
    EXPECT_TRUE(item->boundingRect().contains(label->mapToParent(label->boundingRect()).boundingRect()));
    // The class name follows the label when the line moves.
    item->adjustEdgePoints({QPointF(0, 0), QPointF(300, 40)});
    EXPECT_EQ(item->getClassNameItem()->pos(), label->pos() + QPointF(0, label->boundingRect().height()));
}

TEST_F(EdgeItemTest, HoverShowsTheClassNameAndLeavesTheStatusLine)
{
    // The spy is set up before the hover events, since it records only what is emitted after its
    // construction.
    QSignalSpy status(&widget, &GraphWidget::currentStatus);
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    widget.scene()->sendEvent(item, &enter);
    ASSERT_NE(item->getClassNameItem(), nullptr);
    EXPECT_EQ(item->getClassNameItem()->text(), QStringLiteral("tessal::Edge"));
    EXPECT_EQ(item->getClassNameItem()->colour(), QColor(Qt::gray));
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    widget.scene()->sendEvent(item, &leave);
    // Leaving empties the text but keeps the item, so its pointer is still valid and the next
    // hover can use it again.
    EXPECT_EQ(item->getClassNameItem()->text(), QString());
    EXPECT_EQ(status.size(), 0);
}

TEST_F(EdgeItemTest, BaseKindShowsTheEdgeInTheStatusLine)
{
    auto* base = new test::PointsEdgeItem(&widget, g.edge["a->b"]);
    widget.scene()->addItem(base);
    QSignalSpy status(&widget, &GraphWidget::currentStatus);
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    widget.scene()->sendEvent(base, &enter);
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    widget.scene()->sendEvent(base, &leave);
    // One message per event: entering shows the edge, and leaving sends an empty text that clears
    // the line.
    ASSERT_EQ(status.size(), 2);
    EXPECT_EQ(status[0][0].toString(), QStringLiteral("GraphElement: 'tessal::Edge a->b' (a->b)"));
    EXPECT_EQ(status[1][0].toString(), QString());
}

TEST_F(EdgeItemTest, TypesFlagsAndRegistration)
{
    // Qt reserves the values below QGraphicsItem::UserType, 65536, for itself; these are UserType
    // + 7 and UserType + 6. They must differ, because qgraphicsitem_cast decides by this number.
    EXPECT_EQ(item->type(), 65543);
    EXPECT_EQ(test::PointsEdgeItem().type(), 65542);
    EXPECT_EQ(qgraphicsitem_cast<EdgeItemSimple*>(static_cast<QGraphicsItem*>(item)), item);
    EXPECT_FALSE(item->flags() & QGraphicsItem::ItemIsMovable);
    // An item that accepts no button lets mouse presses through to whatever lies beneath it.
    EXPECT_EQ(item->acceptedMouseButtons(), Qt::NoButton);
    EXPECT_TRUE(item->acceptHoverEvents());

    // A newer item of the edge replaces the older in the map; destroying the older still removes
    // the edge's entry.
    const Edge::Ptr& edge = g.edge["a->b"];
    EXPECT_EQ(widget.edgeItems().at(edge), item);
    // The existing item serves as a factory here: the new one is of the same kind but is not yet
    // in a scene.
    EdgeItemBase* newer = item->createNewItem(&widget, edge, nullptr);
    widget.scene()->addItem(newer);
    EXPECT_NE(dynamic_cast<EdgeItemSimple*>(newer), nullptr);
    EXPECT_EQ(widget.edgeItems().at(edge), newer);
    // Deleting a graphics item also takes it out of its scene, so the scene will not delete it a
    // second time.
    delete item;
    item = nullptr;
    EXPECT_EQ(widget.edgeItems().count(edge), 0u);
}

TEST(EdgeItemLoopTest, AnEdgeFromAVertexToItselfIsLoggedAndStillWorks)
{
    SmallGraph g({"a"}, {{"a", "a"}});
    GraphWidget widget(g.graph);
    // The capture starts before the item is made, because the message comes from the construction
    // and not from the later adjustment.
    ScopedCapture capture;
    auto* loop = new EdgeItemSimple(&widget, g.edge["a->a"]);
    widget.scene()->addItem(loop);
    EXPECT_EQ(capture.texts(Priority::Error),
              std::vector<std::string>{"edge a->a with target and source identical? a"});
    loop->adjustEdgePoints({QPointF(5, 5), QPointF(5, 5)});
    EXPECT_TRUE(loop->getArrowHead()->polygon().isEmpty());
}

TEST(EdgeItemPrototypeTest, PrototypeHasNothingAndDrawsNothing)
{
    // A prototype has no edge and no child items, so the adjustment below has to cope with a path
    // and a label that are null.
    EdgeItemSimple prototype;
    EXPECT_EQ(prototype.getEdge(), nullptr);
    EXPECT_EQ(prototype.getEdgePath(), nullptr);
    EXPECT_EQ(prototype.getLabel(), nullptr);
    prototype.adjustEdgePoints({QPointF(0, 0), QPointF(1, 1)});
    EXPECT_TRUE(prototype.childItems().isEmpty());
}

} // namespace
} // namespace gui
} // namespace tessal
