// Vertex items: the simple item's frame and texts, hover, the layout size hints, registration in
// the widget's map, and the drop side of drag-to-connect with synthetic drag events.
#include <tessal/gui/EdgeMimeData.hpp>
#include <tessal/gui/GraphWidget.hpp>
#include <tessal/gui/detail/TextItem.hpp>
#include <tessal/gui/VertexItemSimple.hpp>

#include "GraphViewFixture.hpp"
#include "support/ModalDialogDriver.hpp"

#include <gtest/gtest.h>
#include <vardek/logging/Logger.hpp>

#include <QGraphicsRectItem>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QBrush>
#include <QGraphicsTextItem>
#include <QImage>
#include <QPainter>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace tessal {
namespace gui {
namespace {

using test::RegistryGraphView;
using test::SmallGraph;
using vardek::logging::Priority;
using vardek::logging::ScopedCapture;

/// The children of a simple vertex item, told apart by their texts and kinds.
struct SimpleItemParts
{
    QGraphicsRectItem* frame = nullptr;
    std::vector<detail::TextItem*> texts; // label, class name, position, in creation order
};

// Sorts the item's children by kind as they are at the moment of the call. A text item that is
// made later, such as the class name on first hover, is not in an earlier result, so tests call
// this again after such an event. The frame stays null when there is no rectangle child.
SimpleItemParts partsOf(VertexItemSimple* item)
{
    SimpleItemParts parts;
    for(QGraphicsItem* child : item->childItems())
    {
        if(auto* rect = qgraphicsitem_cast<QGraphicsRectItem*>(child))
            parts.frame = rect;
        else if(auto* text = dynamic_cast<detail::TextItem*>(child))
            parts.texts.push_back(text);
    }
    return parts;
}

// Each test gets its own graph with vertices A and B and a view that has already built an item for
// both. Events go straight to these items through the scene, so most tests need no visible window.
class VertexItemTest : public ::testing::Test
{
protected:
    VertexItemTest()
        : g({"A", "B"})
        , view(g.graph)
    {
        view.updateVisualization();
        // The casts are unchecked: they rely on the view building simple items for its vertices.
        // The lookup comes after updateVisualization(), which fills the view with items.
        a = static_cast<VertexItemSimple*>(view.itemOf(g.vertex["A"]));
        b = static_cast<VertexItemSimple*>(view.itemOf(g.vertex["B"]));
        b->setPos(200, 0);
    }

    /// Sends a drag event of `type` carrying `data` to `item`; returns whether it was accepted.
    bool sendDrag(QEvent::Type type, VertexItemSimple* item, QMimeData* data)
    {
        // A QEvent starts out accepted, so a false result means that the item's handler refused
        // it. The event lives on the stack and only borrows the mime data, which is enough because
        // sendEvent() delivers before it returns.
        QGraphicsSceneDragDropEvent event(type);
        event.setMimeData(data);
        event.setPossibleActions(Qt::MoveAction);
        event.setProposedAction(Qt::MoveAction);
        event.setScenePos(item->sceneBoundingRect().center());
        view.scene()->sendEvent(item, &event);
        return event.isAccepted();
    }

    // Declared before the view because the view is constructed from g.graph; members are built in
    // this order and destroyed in reverse.
    SmallGraph g;
    RegistryGraphView view;
    // Not owned by the fixture. A test that deletes one of the items must not use the pointer
    // afterwards.
    VertexItemSimple* a = nullptr;
    VertexItemSimple* b = nullptr;
};

TEST_F(VertexItemTest, FreshItemIsABoldLabelInABlueFrameWithRoomForTheClassName)
{
    const SimpleItemParts parts = partsOf(a);
    ASSERT_NE(parts.frame, nullptr);
    // The class name and scene position texts are empty: their items are made when shown.
    ASSERT_EQ(parts.texts.size(), 1u);
    detail::TextItem* label = parts.texts[0];
    EXPECT_EQ(label->text(), QStringLiteral("A"));
    // On QFont's weight scale of 0 to 99, 75 is bold.
    EXPECT_EQ(label->font().weight(), 75);
    EXPECT_EQ(parts.frame->pen().color(), QColor(Qt::blue));
    // A cosmetic pen keeps its width on screen however far the view is zoomed.
    EXPECT_TRUE(parts.frame->pen().isCosmetic());
    // The frame encloses the label and, under it, the empty line of the class name, as graphics
    // text items of the same texts would take it.
    QGraphicsTextItem reference(QStringLiteral("A"));
    reference.setFont(label->font());
    EXPECT_EQ(label->boundingRect(), reference.boundingRect());
    QGraphicsTextItem emptyReference;
    emptyReference.setDefaultTextColor(Qt::gray);
    // The cast drops the fraction of the label's height: a label 25.6 high puts the class name 25
    // below the label's top. The hover test computes the same position.
    const QPointF classNameAt = label->pos() + QPointF(0, static_cast<int>(label->boundingRect().height()));
    EXPECT_EQ(parts.frame->rect(), label->mapRectToParent(label->boundingRect())
                                       .united(emptyReference.boundingRect().translated(classNameAt)));
    EXPECT_EQ(a->boundingRect(), a->childrenBoundingRect());
    EXPECT_TRUE(a->flags() & QGraphicsItem::ItemIsMovable);
    // Without this flag Qt does not tell the item through itemChange() that its scene position has
    // changed, for example because a parent moved.
    EXPECT_TRUE(a->flags() & QGraphicsItem::ItemSendsScenePositionChanges);
    EXPECT_TRUE(a->acceptDrops());
    // Qt reserves the type numbers below QGraphicsItem::UserType, which is 65536, so the two kinds
    // are UserType + 5 and UserType + 4. They must differ, as qgraphicsitem_cast tells kinds apart
    // by this number.
    EXPECT_EQ(a->type(), 65541);
    EXPECT_EQ(test::BoxVertexItem().type(), 65540);
    EXPECT_EQ(a->getGraph(), g.graph);
    EXPECT_EQ(a->getConnector(), a->mapToScene(a->boundingRect().center()));
}

TEST_F(VertexItemTest, NonAsciiLabelsAreShownAsTheyStand)
{
    // The three escaped bytes are the UTF-8 form of the arrow expected below. Were the label read
    // byte by byte as Latin-1, the arrow would turn into three characters.
    auto vertex = std::make_shared<Vertex>("Zürich Hbf \xe2\x86\x92 Genève");
    auto* item = new VertexItemSimple(&view, vertex);
    view.scene()->addItem(item);
    EXPECT_EQ(partsOf(item).texts[0]->text(), QStringLiteral("Zürich Hbf → Genève"));
}

TEST_F(VertexItemTest, HoverShowsTheClassNameUnderTheLabelAndLeavesTheStatusLine)
{
    // A copy of the rectangle from before the hover. It must still match once the class name is
    // shown, since the frame has room for that line from the start.
    const QRectF frame = partsOf(a).frame->rect();
    QSignalSpy status(&view, &GraphWidget::currentStatus);
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    view.scene()->sendEvent(a, &enter);
    SimpleItemParts parts = partsOf(a);
    ASSERT_EQ(parts.texts.size(), 2u);
    detail::TextItem* label = parts.texts[0];
    detail::TextItem* className = parts.texts[1];
    EXPECT_EQ(className->text(), QStringLiteral("tessal::Vertex"));
    EXPECT_EQ(className->colour(), QColor(Qt::gray));
    EXPECT_EQ(className->pos(), label->pos() + QPointF(0, static_cast<int>(label->boundingRect().height())));
    EXPECT_EQ(parts.frame->rect(), frame);

    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    view.scene()->sendEvent(a, &leave);
    // Leaving empties the text but keeps its item, so the pointer is still good here. The next
    // enter uses that item again, which is why the count stays at two instead of growing with each
    // hover.
    EXPECT_EQ(className->text(), QString());
    view.scene()->sendEvent(a, &enter);
    EXPECT_EQ(partsOf(a).texts.size(), 2u);
    EXPECT_EQ(status.size(), 0);
}

TEST_F(VertexItemTest, BaseKindShowsTheVertexInTheStatusLine)
{
    auto* box = new test::BoxVertexItem(&view, std::make_shared<Vertex>("box"));
    view.scene()->addItem(box);
    QSignalSpy status(&view, &GraphWidget::currentStatus);
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    view.scene()->sendEvent(box, &enter);
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    view.scene()->sendEvent(box, &leave);
    // Two signals: entering sends the description and leaving sends an empty string that clears
    // it. The check is fatal because the next lines index into the spy.
    ASSERT_EQ(status.size(), 2);
    EXPECT_EQ(status[0][0].toString(), QStringLiteral("GraphElement: 'tessal::Vertex box' (box)"));
    EXPECT_EQ(status[1][0].toString(), QString());
}

TEST_F(VertexItemTest, ScenePositionTextHasSixSignificantDigits)
{
    a->setPos(12.5, -3);
    EXPECT_EQ(a->getScenePosAsString(), QStringLiteral("(12.5, -3)"));
    a->setPos(1234567, 0.1);
    // 1234567 has seven digits, so it is rounded to 1.23457 and gets an exponent, while shorter
    // values are written without padding zeros.
    EXPECT_EQ(a->getScenePosAsString(), QStringLiteral("(1.23457e+06, 0.1)"));
    // Nothing shows the scene position on the item itself.
    EXPECT_EQ(partsOf(a).texts.size(), 1u);
}

TEST(TextItemTest, TakesTheRoomOfAGraphicsTextItemAndDrawsItsText)
{
    QFont bold;
    bold.setWeight(QFont::Bold);
    for(const QString& text : {QString(), QStringLiteral("A"), QStringLiteral("Spring Hill reservoir"),
                               QStringLiteral("two\nlines"), QStringLiteral("Zürich Hbf → Genève")})
        for(const QFont& font : {QFont(), bold})
        {
            detail::TextItem item(text);
            item.setFont(font);
            QGraphicsTextItem reference;
            reference.setFont(font);
            reference.setPlainText(text);
            // (A text document may give a line with a break opportunity one more pixel, room for its
            // cursor.)
            const QRectF ours = item.boundingRect();
            const QRectF theirs = reference.boundingRect();
            EXPECT_EQ(ours.topLeft(), theirs.topLeft()) << text.toStdString();
            EXPECT_EQ(ours.height(), theirs.height()) << text.toStdString();
            EXPECT_NEAR(ours.width(), theirs.width(), 1.0) << text.toStdString();
        }

    detail::TextItem item(QStringLiteral("Reservoir"));
    item.setColour(Qt::darkGreen);
    // The image is exactly as large as the item's box, and the painter is not translated, so the
    // box has to start at the origin for the margin check to hold.
    QImage image(item.boundingRect().size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        item.paint(&painter, nullptr, nullptr);
    }
    int green = 0;
    int margin = 0;
    for(int y = 0; y < image.height(); ++y)
        for(int x = 0; x < image.width(); ++x)
        {
            const QRgb pixel = image.pixel(x, y);
            const bool inked = pixel != qRgb(255, 255, 255);
            // Counts pixels that are clearly green. Full dark green is (0, 128, 0) and passes, as
            // 128 > 20; a faint edge pixel such as (240, 248, 240) does not, as 248 is below 260.
            green += inked && qGreen(pixel) > qRed(pixel) + 20 ? 1 : 0;
            margin += inked && (x < 2 || y < 2 || x >= image.width() - 2 || y >= image.height() - 2) ? 1 : 0;
        }
    EXPECT_GT(green, 40) << "no text drawn";
    EXPECT_EQ(margin, 0) << "the text reaches into the margin";
}

/// A scene printed or exported to PDF is painted on a device of 1200 dpi: the text keeps its
/// size against its box there (a point size resolved for that device would be 12.5 times larger).
TEST(TextItemTest, TextKeepsItsSizeOnADeviceOfHigherResolution)
{
    detail::TextItem item(QStringLiteral("Reservoir"));
    const QRectF box = item.boundingRect();
    const auto inkedRows = [&](int dotsPerInch) {
        // At 96 dpi one item unit is one pixel; at 1200 dpi the scale is 12.5, and the image grows
        // with it.
        const qreal scale = dotsPerInch / 96.0;
        QImage image((box.size() * scale).toSize(), QImage::Format_RGB32);
        // QImage takes its resolution in dots per metre, and an inch is 0.0254 m: 96 dpi becomes
        // 3780 and 1200 dpi becomes 47244.
        image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
        image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.scale(scale, scale);
            item.paint(&painter, nullptr, nullptr);
        }
        // Start values for an image without ink: the result is then minus the image height over
        // the scale, a negative number that fails the check for more than 5 rows.
        int top = image.height(), bottom = -1;
        for(int y = 0; y < image.height(); ++y)
            for(int x = 0; x < image.width(); ++x)
                if(image.pixel(x, y) != qRgb(255, 255, 255))
                {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // Dividing by the scale gives the height in item units, so 150 rows at 1200 dpi count as
        // 12 and compare directly with the screen.
        return (bottom - top + 1) / scale;
    };
    const qreal onScreen = inkedRows(96);
    ASSERT_GT(onScreen, 5);
    EXPECT_NEAR(inkedRows(1200), onScreen, 1.5);
}

TEST(VertexItemSizeHintTest, LayoutSizesAndOtherKindsPassTheConstraint)
{
    test::BoxVertexItem item(nullptr, std::make_shared<Vertex>("a"));
    // Differs from the item's own sizes, so a returned constraint cannot be mistaken for one of
    // them.
    const QSizeF constraint(7, 9);
    EXPECT_EQ(item.sizeHint(Qt::MinimumSize, constraint), QSizeF(30, 30));
    EXPECT_EQ(item.sizeHint(Qt::PreferredSize, constraint), QSizeF(30, 30));
    EXPECT_EQ(item.sizeHint(Qt::MaximumSize, constraint), QSizeF(1000, 1000));
    EXPECT_EQ(item.sizeHint(Qt::MinimumDescent, constraint), constraint);

    // A layout places the item by its top-left corner.
    item.setGeometry(QRectF(40, 60, 30, 30));
    EXPECT_EQ(item.pos(), QPointF(40, 60));
    EXPECT_EQ(item.graphicsItem(), &item);
}

TEST_F(VertexItemTest, DestroyingAnItemRemovesItsVertexEvenWhenANewerItemReplacedIt)
{
    VertexItemBase* newer = a->createNewItem(&view, g.vertex["A"], nullptr);
    view.scene()->addItem(newer);
    EXPECT_EQ(view.itemOf(g.vertex["A"]), newer);
    // The entry is removed by vertex, whichever item it points to. The newer item's entry for A
    // therefore goes as well, and only B remains in the map.
    delete a;
    a = nullptr;
    EXPECT_EQ(view.vertexItems().count(g.vertex["A"]), 0u);
    EXPECT_EQ(view.vertexItems().size(), 1u);
}

TEST_F(VertexItemTest, DropOnAnotherVertexSetsTheTargetAndIsAccepted)
{
    Vertex::Ptr source = g.vertex["A"];
    Vertex::Ptr target = source;
    // The mime data writes through to the caller's target variable: the drop further down changes
    // the local target from A to B without any return value.
    EdgeMimeData data(source, target);
    EXPECT_TRUE(data.sourceVertexIsSameAs(g.vertex["A"]));
    EXPECT_FALSE(data.sourceVertexIsSameAs(g.vertex["B"]));
    // No format is offered, so the receiver has to recognise the data by its C++ type.
    EXPECT_TRUE(data.formats().isEmpty());

    QGraphicsRectItem* frame = partsOf(b).frame;
    EXPECT_TRUE(sendDrag(QEvent::GraphicsSceneDragEnter, b, &data));
    EXPECT_EQ(frame->brush(), QBrush(Qt::green, Qt::SolidPattern));
    EXPECT_TRUE(sendDrag(QEvent::GraphicsSceneDrop, b, &data));
    EXPECT_EQ(target, g.vertex["B"]);
    EXPECT_EQ(source, g.vertex["A"]);
    EXPECT_EQ(frame->brush().style(), Qt::NoBrush);

    // A second enter colours the frame again, which lets the leave show that it clears the brush
    // without a drop.
    sendDrag(QEvent::GraphicsSceneDragEnter, b, &data);
    sendDrag(QEvent::GraphicsSceneDragLeave, b, &data);
    EXPECT_EQ(frame->brush().style(), Qt::NoBrush);
}

TEST_F(VertexItemTest, DropOnTheStartVertexIsRefused)
{
    Vertex::Ptr source = g.vertex["A"];
    Vertex::Ptr target = source;
    EdgeMimeData data(source, target);
    ScopedCapture capture;
    EXPECT_FALSE(sendDrag(QEvent::GraphicsSceneDragEnter, a, &data));
    EXPECT_EQ(partsOf(a).frame->brush().style(), Qt::NoBrush);
    EXPECT_FALSE(sendDrag(QEvent::GraphicsSceneDrop, a, &data));
    EXPECT_EQ(target, g.vertex["A"]);
    // Enter and drop are both refused, yet together they log a single message.
    EXPECT_EQ(capture.texts(Priority::Info), std::vector<std::string>{"source and target are the same?"});
}

TEST_F(VertexItemTest, OtherMimeDataIsRefusedAndLogged)
{
    QMimeData text;
    text.setText(QStringLiteral("A"));
    ScopedCapture capture;
    EXPECT_FALSE(sendDrag(QEvent::GraphicsSceneDragEnter, b, &text));
    EXPECT_FALSE(sendDrag(QEvent::GraphicsSceneDrop, b, &text));
    // One error for each of the two events. The extra parentheses keep the comma between the
    // strings from splitting the macro's argument.
    EXPECT_EQ(capture.texts(Priority::Error),
              (std::vector<std::string>{"unexpected pointer type for mimedata?", "unexpected pointer type for mimedata?"}));
    EXPECT_EQ(partsOf(b).frame->brush().style(), Qt::NoBrush);
}

TEST_F(VertexItemTest, DoubleClickWithoutADropAddsNothingAndAsksNothing)
{
    // Without a window system the drag ends at once without a drop: no add-edge dialog opens (the
    // guard of the test main would fail the test) and the graph stays as it is.
    view.show();
    // A graphics view gets its mouse events through the viewport, so the item's centre is mapped
    // from scene to viewport coordinates and the click is sent there.
    const QPoint onA = view.mapFromScene(a->sceneBoundingRect().center());
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, onA);
    EXPECT_TRUE(g.graph->getAllEdges().empty());
    EXPECT_EQ(view.vertexItems().size(), 2u);
}

} // namespace
} // namespace gui
} // namespace tessal
