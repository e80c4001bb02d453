// Input of the graph widget without a window system: wheel zoom, the Ctrl keys, panning, the
// double-click that adds a vertex, shuffle, and the margin bands.
#include <tessal/VertexTypeManager.hpp>
#include <tessal/gui/AddVertexDialog.hpp>
#include <tessal/gui/GraphWidget.hpp>
#include <tessal/gui/MarginArea.hpp>
#include <tessal/gui/VertexItemSimple.hpp>

#include "GraphViewFixture.hpp"
#include "support/ModalDialogDriver.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>
#include <vardek/logging/Logger.hpp>

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

namespace tessal {
namespace gui {
namespace {

using test::ModalDialogDriver;
using test::RegistryGraphView;
using test::SmallGraph;
using vardek::logging::Priority;
using vardek::logging::ScopedCapture;

/// A shown view of a small graph with its items placed, and a spy on its status texts.
class InteractionTest : public ::testing::Test
{
protected:
    // The graph, the view over it and the spy on the view are built in that order, which is the
    // order the members are declared in, so each one finds what it needs already there.
    InteractionTest()
        : g({"a", "b", "c", "d"}, {{"a", "b"}, {"b", "c"}})
        , view(g.graph)
        , status(&view, &GraphWidget::currentStatus)
    {
        view.resize(400, 300);
        // The items have to exist before they are placed, because itemOf() looks them up with
        // at(), which throws for a vertex that has no item yet.
        view.updateVisualization();
        view.itemOf(g.vertex["a"])->setPos(20, 20);
        view.itemOf(g.vertex["b"])->setPos(200, 40);
        view.itemOf(g.vertex["c"])->setPos(60, 180);
        view.itemOf(g.vertex["d"])->setPos(250, 200);
        view.show();
        // Whatever the view reported while it was built and shown is dropped, so the tests can
        // compare whole lists of texts and exact counts.
        status.clear();
    }

    // Only the first argument of each emission is taken. The second one, a number, is checked by
    // the tests that care about it.
    QStringList statusTexts() const
    {
        QStringList texts;
        for(const QList<QVariant>& arguments : status)
            texts << arguments.at(0).toString();
        return texts;
    }

    /// A wheel event on the viewport with the angle delta in eighths of a degree.
    void wheel(QPoint angleDelta)
    {
        const QPointF at(100, 100);
        QWheelEvent event(at, view.viewport()->mapToGlobal(at.toPoint()), QPoint(), angleDelta, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent() delivers the event before it returns and does not take ownership, so an
        // event on the stack will do and callers can read the new transform straight away.
        QApplication::sendEvent(view.viewport(), &event);
    }

    /// A point of empty canvas in viewport coordinates.
    QPoint emptyCanvas() const
    {
        // The scene point lies apart from the four positions set in the constructor. Should an
        // item come to cover it, the expectation below fails. It is not an ASSERT because those
        // can only return from void functions.
        const QPoint point = view.mapFromScene(QPointF(330, 120));
        EXPECT_EQ(view.itemAt(point), nullptr);
        return point;
    }
    // The point is worked out from the item's current place on each call, so it stays right after
    // the item has moved or the view has scrolled or zoomed.
    QPoint onItem(const std::string& label) const
    {
        return view.mapFromScene(view.itemOf(g.vertex.at(label))->sceneBoundingRect().center());
    }

    // Keep this order: members are destroyed in reverse, so the spy goes before the view it
    // listens to, and the view goes before this struct's hold on the graph.
    SmallGraph g;
    RegistryGraphView view;
    QSignalSpy status;
};

TEST_F(InteractionTest, AForwardWheelNotchZoomsOutAndABackwardOneZoomsIn)
{
    // A delta of 120 is one notch of 15 degrees. The scale is multiplied by 2 to the power of
    // -delta/240, so a single forward notch gives 2^-0.5, about 0.707, on both axes.
    wheel(QPoint(0, 120));
    EXPECT_NEAR(view.transform().m11(), std::pow(2.0, -0.5), 1e-12);
    EXPECT_NEAR(view.transform().m22(), std::pow(2.0, -0.5), 1e-12);
    wheel(QPoint(0, -120));
    // Two backward notches add 0.5 each to the exponent: -0.5 + 0.5 + 0.5 = 0.5, a scale of about
    // 1.414.
    wheel(QPoint(0, -120));
    EXPECT_NEAR(view.transform().m11(), std::pow(2.0, 0.5), 1e-12);
    // A wheel that only turns sideways zooms by its horizontal delta.
    wheel(QPoint(240, 0));
    // The sideways delta of 240 takes a whole 1 off the exponent, from 0.5 down to -0.5.
    EXPECT_NEAR(view.transform().m11(), std::pow(2.0, -0.5), 1e-12);
    EXPECT_EQ(statusTexts(), (QStringList{"Zoomed-out", "Zoomed-in", "Zoomed-in", "Zoomed-out"}));
    // Both zoom directions send 1000 with their text, where a shuffle sends 10 and a failed
    // double-click 5000.
    for(const QList<QVariant>& arguments : status)
        EXPECT_EQ(arguments.at(1).toInt(), 1000);
}

TEST_F(InteractionTest, ZoomStopsAtTheLimitsAndOnlyAppliedStepsAreReported)
{
    // Ten doublings are asked for and six are applied: 2, 4, 8, 16, 32, 64.
    for(int i = 0; i < 10; ++i)
        view.scaleView(2.0);
    // 2^6 = 64 is the last step within 100.
    EXPECT_DOUBLE_EQ(view.transform().m11(), 64);
    // A step that would reach 128 is dropped whole, not cut down to 100, and sends no status.
    EXPECT_EQ(status.size(), 6);
    // A factor of exactly 1 counts as an applied step although the scale stays at 64, and it is
    // reported as zooming out, so the zoom-in text needs a factor above 1.
    view.scaleView(1.0);
    EXPECT_EQ(statusTexts().last(), QStringLiteral("Zoomed-out"));
    status.clear();
    // Twenty halvings are asked for and nine are applied. The tenth would give 0.0625, below the
    // lower limit, so it and the ten after it change nothing and stay silent.
    for(int i = 0; i < 20; ++i)
        view.scaleView(0.5);
    // 64 / 2^9 = 0.125 is the last step not below 0.07.
    EXPECT_DOUBLE_EQ(view.transform().m11(), 0.125);
    EXPECT_EQ(status.size(), 9);
    EXPECT_EQ(statusTexts().first(), QStringLiteral("Zoomed-out"));
}

/// An item that takes the keyboard focus and records the keys it receives.
class KeyRecorder : public QGraphicsRectItem
{
public:
    KeyRecorder()
        : QGraphicsRectItem(0, 0, 5, 5)
    {
        // Without this flag setFocusItem() would leave the scene with no focus item, and no key
        // would arrive here.
        setFlag(QGraphicsItem::ItemIsFocusable);
    }
    // Keys in the order they arrived, without Ctrl and Shift themselves.
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // QTest::keyClick() also sends a press of each modifier key it is given. Those are left
        // out so that the list holds just the keys under test.
        if(event->key() != Qt::Key_Control && event->key() != Qt::Key_Shift)
            keys << event->key();
    }
};

TEST_F(InteractionTest, CtrlEIOSAreSwallowedAndOtherKeysReachTheScene)
{
    auto* recorder = new KeyRecorder;
    // The scene owns the recorder from here on and deletes it, which is why the test does not.
    view.scene()->addItem(recorder);
    // The view passes keys it does not handle itself to its scene, and the scene gives them to its
    // focus item. The recorder therefore sees exactly what the view let through.
    view.scene()->setFocusItem(recorder);
    view.setFocus();
    for(Qt::Key key : {Qt::Key_E, Qt::Key_I, Qt::Key_O, Qt::Key_S})
        QTest::keyClick(&view, key, Qt::ControlModifier);
    // Holding Shift as well does not turn Ctrl+S into a key for the scene.
    QTest::keyClick(&view, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(recorder->keys.isEmpty());
    // S without Ctrl and Ctrl with another letter both get through, so it takes the modifier and
    // one of the four letters together to swallow a key.
    QTest::keyClick(&view, Qt::Key_S);
    QTest::keyClick(&view, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(recorder->keys, (QList<int>{Qt::Key_S, Qt::Key_X}));
    EXPECT_EQ(g.graph->getAllVertices().size(), 4u);
}

TEST_F(InteractionTest, CtrlLRebuildsTheSceneAndCtrlRShuffles)
{
    const VertexItemBase* before = view.itemOf(g.vertex["a"]);
    QTest::keyClick(&view, Qt::Key_L, Qt::ControlModifier);
    EXPECT_NE(view.itemOf(g.vertex["a"]), before);
    // The old items must be gone from the scene as well: four vertices give four items, not eight.
    EXPECT_EQ(test::itemsOfKind<VertexItemBase>(view.scene()).size(), 4u);
    // The item is new, yet it stands where the constructor had put its predecessor, so a rebuild
    // keeps the layout.
    EXPECT_EQ(view.itemOf(g.vertex["b"])->pos(), QPointF(200, 40));

    QTest::keyClick(&view, Qt::Key_R, Qt::ControlModifier);
    // The rebuild by Ctrl+L sends no status, so the list holds the shuffle's text alone.
    EXPECT_EQ(statusTexts(), QStringList{"Shuffelled all nodes representing a 'Vertex' of basic GraphWidget"});
    EXPECT_EQ(status.last().at(1).toInt(), 10);
}

/// Runs the application's event loop, in which `key` with Ctrl is pressed on the view; true when
/// the key ended it (as QCoreApplication::quit() does), false when the loop ran out its time.
bool keyEndsTheEventLoop(QWidget& view, Qt::Key key)
{
    // The key has to be pressed while the loop runs, since quit() does nothing before exec() has
    // started. The timer of 0 ms fires once the loop is up, and the captured references stay valid
    // because exec() blocks this function.
    QTimer::singleShot(0, &view, [&] { QTest::keyClick(&view, key, Qt::ControlModifier); });
    QTimer timeout;
    timeout.setSingleShot(true);
    // The exit code tells the two endings apart: quit() makes exec() return 0, the timeout makes
    // it return 1.
    QObject::connect(&timeout, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    // The timer is a local object, so it is stopped when the function returns and cannot end the
    // loop of a later call.
    timeout.start(3000);
    return QApplication::exec() == 0;
}

TEST_F(InteractionTest, CtrlQAndCtrlWQuit)
{
    EXPECT_TRUE(keyEndsTheEventLoop(view, Qt::Key_Q));
    EXPECT_TRUE(keyEndsTheEventLoop(view, Qt::Key_W));
}

TEST_F(InteractionTest, ALeftPressOnEmptyCanvasPansAndOnAVertexMovesIt)
{
    // Hand dragging is switched on by the press and off again by the release, so the mode is
    // checked after each of them.
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, emptyCanvas());
    EXPECT_EQ(view.dragMode(), QGraphicsView::ScrollHandDrag);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, emptyCanvas());
    EXPECT_EQ(view.dragMode(), QGraphicsView::NoDrag);

    // The right button on the same spot must leave the drag mode alone.
    QTest::mousePress(view.viewport(), Qt::RightButton, Qt::NoModifier, emptyCanvas());
    EXPECT_EQ(view.dragMode(), QGraphicsView::NoDrag);
    QTest::mouseRelease(view.viewport(), Qt::RightButton, Qt::NoModifier, emptyCanvas());

    const QPoint start = onItem("d");
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, start);
    EXPECT_EQ(view.dragMode(), QGraphicsView::NoDrag);
    // The move is built by hand so that it carries the held left button. A movable item follows
    // the mouse only while that button is reported as down.
    QMouseEvent move(QEvent::MouseMove, start + QPoint(30, 10), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, start + QPoint(30, 10));
    // The view is not zoomed here, so 30 by 10 pixels are 30 by 10 scene units: (250, 200) becomes
    // (280, 210).
    EXPECT_EQ(view.itemOf(g.vertex["d"])->pos(), QPointF(280, 210));
    // Dragging also updates the remembered position, not just the item.
    EXPECT_EQ(view.coordinateCache().at(g.vertex["d"]), QPointF(280, 210));
}

TEST_F(InteractionTest, AConfirmedDoubleClickOnEmptyCanvasAddsOneVertex)
{
    ModalDialogDriver driver;
    // The answer is queued before the double-click, because the dialog opens and has to be closed
    // while the double-click is still being handled.
    driver.then([](QWidget* dialog) {
        auto* tabs = dialog->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
        tabs->setCurrentIndex(1);
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_className"))->setText(QStringLiteral("tessal::Unheard"));
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_label"))->setText(QStringLiteral("Zürich Hbf"));
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, emptyCanvas());
    ASSERT_EQ(driver.records().size(), 1u);
    EXPECT_EQ(driver.records()[0].className, QStringLiteral("tessal::gui::AddVertexDialog"));

    const Vertex::PtrList vertices = g.graph->getAllVertices();
    // The four vertices of the fixture and the new one. This is an ASSERT because front() below
    // needs a list that is not empty.
    ASSERT_EQ(vertices.size(), 5u);
    // The newest vertex comes first; an unregistered class name gives the default vertex type.
    EXPECT_EQ(vertices.front()->getLabel(), "Zürich Hbf");
    EXPECT_EQ(vertices.front()->getClassName(), "tessal::Vertex");
}

TEST_F(InteractionTest, ACancelledDoubleClickAddsNothingAndOneOnAnItemAsksNothing)
{
    {
        // The driver lives in this block only, so the two double-clicks after it run with no
        // answer waiting.
        ModalDialogDriver driver;
        driver.then(ModalDialogDriver::cancel());
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, emptyCanvas());
    }
    // The right button on empty canvas must not ask for a vertex either.
    QTest::mouseDClick(view.viewport(), Qt::RightButton, Qt::NoModifier, emptyCanvas());
    // On a vertex item the double-click starts a drag instead, which ends at once without a drop
    // here; the guard of the test main fails the test if any dialog opens.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, onItem("c"));
    EXPECT_EQ(g.graph->getAllVertices().size(), 4u);
    // The fixture links a to b and b to c, so an edge from c to a could only have come from the
    // drag.
    EXPECT_TRUE(g.graph->getEdges(g.vertex["c"], g.vertex["a"]).empty());
}

/// A vertex class whose clones come out as plain vertices, so that creating one fails.
class BrokenVertex : public Vertex
{
public:
    using Vertex::Vertex;
    // The same text is entered in the dialog below, and the error message names the type by it.
    std::string getClassName() const override { return "tessal::test::BrokenVertex"; }
    Vertex* getClone() const override { return new Vertex(getLabel()); }
};

TEST_F(InteractionTest, AVertexThatCannotBeMadeIsReportedAndTheGraphStaysAsItWas)
{
    // The type must be known by the time the dialog is accepted. An unregistered name falls back
    // to the default vertex type, and then nothing would fail.
    VertexTypeManager::getInstance()->registerType<BrokenVertex, Vertex>(false);
    ModalDialogDriver driver;
    driver.then([](QWidget* dialog) {
        dialog->findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_className"))
            ->setText(QStringLiteral("tessal::test::BrokenVertex"));
        static_cast<QDialog*>(dialog)->accept();
    });
    ScopedCapture capture;
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, emptyCanvas());
    EXPECT_EQ(g.graph->getAllVertices().size(), 4u);
    const std::vector<std::string> errors = capture.texts(Priority::Error);
    ASSERT_EQ(errors.size(), 1u);
    // With a start of 0, rfind() can match only at the very beginning, so a result of 0 means that
    // the message starts with this text. Whatever follows is left open.
    EXPECT_EQ(errors[0].rfind("tessal::gui::GraphWidget::mouseDoubleClickEvent: tessal::VertexTypeManager: cannot "
                              "create cloned vertex of type tessal::test::BrokenVertex",
                              0),
              0u)
        << errors[0];
    ASSERT_FALSE(status.isEmpty());
    // The status shows the same text that was logged, word for word.
    EXPECT_EQ(status.last().at(0).toString().toStdString(), errors[0]);
    EXPECT_EQ(status.last().at(1).toInt(), 5000);
}

TEST_F(InteractionTest, ShufflePlacesEveryVertexItemOnTheSquareOfItsSize)
{
    // One shuffle could land within the range by chance. Twenty rounds over four items check 80
    // positions.
    for(int round = 0; round < 20; ++round)
    {
        view.shuffle();
        for(const auto& entry : view.vertexItems())
        {
            const QPointF position = entry.second->pos();
            EXPECT_EQ(position.x(), std::floor(position.x()));
            EXPECT_EQ(position.y(), std::floor(position.y()));
            // Together with the whole numbers above, this allows the 100 values from -50 to 49 on
            // each axis.
            EXPECT_GE(position.x(), -50);
            EXPECT_LE(position.x(), 49);
            EXPECT_GE(position.y(), -50);
            EXPECT_LE(position.y(), 49);
            EXPECT_EQ(view.coordinateCache().at(entry.first), position);
        }
    }
}

TEST_F(InteractionTest, ShuffleWithVertexItemsButAnEmptyMapMovesNothing)
{
    // An older item of each vertex, destroyed after a newer one replaced it, takes the vertex's
    // entry with it: the scene keeps the newer items while the map is empty.
    view.update();
    // itemsOfKind() returns a list of its own, so deleting items inside the loop does not upset
    // the iteration. The count() test must come first, because itemOf() throws once a vertex has
    // lost its entry.
    for(VertexItemBase* item : test::itemsOfKind<VertexItemBase>(view.scene()))
        if(view.vertexItems().count(item->getVertex()) && view.itemOf(item->getVertex()) != item)
            delete item;
    ASSERT_TRUE(view.vertexItems().empty());
    std::vector<QPointF> before;
    // Nothing is added to or removed from the scene between the two passes, so the positions can
    // be compared one by one in the order the scene lists them.
    for(VertexItemBase* item : test::itemsOfKind<VertexItemBase>(view.scene()))
        before.push_back(item->pos());
    ASSERT_EQ(before.size(), 4u);

    view.shuffle();
    std::vector<QPointF> after;
    for(VertexItemBase* item : test::itemsOfKind<VertexItemBase>(view.scene()))
        after.push_back(item->pos());
    EXPECT_EQ(after, before);
    // The status is sent even though no item was moved.
    EXPECT_EQ(statusTexts(), QStringList{"Shuffelled all nodes representing a 'Vertex' of basic GraphWidget"});
}

TEST(GraphWidgetSetUpTest, AViewOfItsOwnSceneThatTakesDropsAndDrawsSmoothly)
{
    SmallGraph g({"a"});
    GraphWidget widget(g.graph);
    QGraphicsScene* scene = widget.scene();
    ASSERT_NE(scene, nullptr);
    // As a child of the widget, the scene is deleted together with it.
    EXPECT_EQ(scene->parent(), &widget);
    EXPECT_EQ(scene->itemIndexMethod(), QGraphicsScene::NoIndex);
    EXPECT_TRUE(widget.acceptDrops());
    // The comparison is for equality, so a further render hint would fail it just as a missing one
    // would.
    EXPECT_EQ(widget.renderHints(),
              QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    EXPECT_EQ(widget.alignment(), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(widget.dragMode(), QGraphicsView::NoDrag);
    // The four bands are the widget's own children (not the viewport's), LEFT, RIGHT, TOP, BOTTOM.
    QList<int> sides;
    // The search is limited to direct children because findChildren() otherwise descends through
    // the whole tree, and a band below the viewport would be found too.
    for(MarginArea* band : widget.findChildren<MarginArea*>(QString(), Qt::FindDirectChildrenOnly))
        sides << band->areaFlag();
    EXPECT_EQ(sides, (QList<int>{MarginArea::LEFT, MarginArea::RIGHT, MarginArea::TOP, MarginArea::BOTTOM}));

    auto other = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    widget.setGraph(other);
    EXPECT_EQ(widget.graph(), other);
}

TEST(GraphWidgetSetUpTest, SaveSceneAsksForAPictureFile)
{
    SmallGraph g({"a"});
    GraphWidget widget(g.graph);
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::cancel());
    widget.saveScene();
    ASSERT_EQ(driver.records().size(), 1u);
    EXPECT_EQ(driver.records()[0].className, QStringLiteral("QFileDialog"));
    // Open and save dialogs share the class name QFileDialog, and this field tells them apart.
    EXPECT_TRUE(driver.records()[0].saving);
}

TEST(MarginTest, ActiveSidesGetTheirMarginsAndBands)
{
    SmallGraph g({"a"});
    RegistryGraphView view(g.graph);
    view.resize(400, 300);
    view.show();
    auto bands = view.findChildren<MarginArea*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(bands.size(), 4);
    // Finds a band by its side, or gives nullptr when there is none.
    auto band = [&](int flag) -> MarginArea* {
        for(MarginArea* area : bands)
            if(area->areaFlag() == flag)
                return area;
        return nullptr;
    };
    for(MarginArea* area : bands)
        EXPECT_FALSE(area->isVisible()) << area->areaFlag();
    EXPECT_EQ(view.viewportMargins(), QMargins(0, 0, 0, 0));

    // The sides combine as bits, and an active side gets a margin of 50 unless told otherwise.
    view.activateViewportMargins(MarginArea::LEFT | MarginArea::RIGHT);
    EXPECT_EQ(view.viewportMargins(), QMargins(50, 0, 50, 0));
    view.resize(420, 320);
    QApplication::processEvents();
    // Taken after the resize and used to the end of the test, which holds because the view is not
    // resized again.
    const QRect contents = view.contentsRect();
    // The side bands leave 50 free at the top and at the bottom. For a contents rectangle of (0,
    // 0, 420, 320) the left band is (0, 50, 50, 220) and the right one (369, 50, 50, 220).
    EXPECT_EQ(band(MarginArea::LEFT)->geometry(), QRect(contents.x(), contents.y() + 50, 50, contents.height() - 100));
    EXPECT_EQ(band(MarginArea::RIGHT)->geometry(),
              QRect(contents.x() + contents.width() - 51, contents.y() + 50, 50, contents.height() - 100));
    EXPECT_TRUE(band(MarginArea::LEFT)->isVisible());
    EXPECT_TRUE(band(MarginArea::RIGHT)->isVisible());
    EXPECT_FALSE(band(MarginArea::TOP)->isVisible());

    // The left side is active, so its new margin applies at once. The band itself keeps its
    // thickness of 50.
    view.setLeftMarginWidth(80);
    EXPECT_EQ(view.viewportMargins(), QMargins(80, 0, 50, 0));
    EXPECT_EQ(band(MarginArea::LEFT)->width(), 50);

    // Top and bottom are not active yet, so these sizes are only remembered until the next
    // activation.
    view.setTopMarginHeight(30);
    view.setBottomMarginHeight(20);
    // An activation replaces the earlier set of sides and does not add to it: left and right drop
    // to 0 and their bands are hidden.
    view.activateViewportMargins(MarginArea::TOP | MarginArea::BOTTOM);
    EXPECT_EQ(view.viewportMargins(), QMargins(0, 30, 0, 20));
    // The top and bottom bands span the full width and stay 50 thick, whatever margin was set for
    // them.
    EXPECT_EQ(band(MarginArea::TOP)->geometry(), QRect(contents.x(), contents.y(), contents.width(), 50));
    EXPECT_EQ(band(MarginArea::BOTTOM)->geometry(),
              QRect(contents.x(), contents.y() + contents.height() - 51, contents.width(), 50));
    EXPECT_FALSE(band(MarginArea::LEFT)->isVisible());
}

TEST(MarginTest, BandsHintTheirThicknessAndPaintTheirSideColour)
{
    SmallGraph g({"a"});
    GraphWidget widget(g.graph);
    const struct
    {
        int flag;
        QSize hint;
        QColor colour;
    } sides[] = {
        {MarginArea::TOP, QSize(0, 50), Qt::yellow},
        {MarginArea::BOTTOM, QSize(0, 50), Qt::green},
        {MarginArea::LEFT, QSize(50, 0), Qt::red},
        {MarginArea::RIGHT, QSize(50, 0), Qt::blue},
    };
    for(const auto& side : sides)
    {
        MarginArea band(&widget, side.flag);
        // The hint fixes the thickness alone and leaves the length along the side at 0.
        EXPECT_EQ(band.sizeHint(), side.hint);
        band.resize(120, 120);
        QImage image(band.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        // render() paints the band into the image without it being shown. The colour is then read
        // near the lower right corner, away from the side's name.
        band.render(&image);
        EXPECT_EQ(QColor(image.pixel(110, 110)), side.colour) << side.flag;
        int dark = 0;
        for(int y = 0; y < 70; ++y)
            for(int x = 0; x < 100; ++x)
                dark += qGray(image.pixel(x, y)) < 40 ? 1 : 0;
        EXPECT_GT(dark, 10) << "no side name on the band " << side.flag;
    }
    // The flag 16 stands for none of the four sides. Asking for the size hint throws, while
    // painting works and shows the plain window colour.
    MarginArea other(&widget, 16);
    EXPECT_EQ(test::thrownText<std::runtime_error>([&] { other.sizeHint(); }),
              "tessal::gui::MarginArea::sizeHint: given MarginArea type is not supported");
    other.resize(40, 40);
    QImage image(other.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    other.render(&image);
    EXPECT_EQ(QColor(image.pixel(20, 20)), other.palette().color(QPalette::Window));
}

TEST(ResizeTest, AViewThatGrowsPastItsSceneNeedsNoScrollingAnyMore)
{
    SmallGraph g({"a"});
    RegistryGraphView view(g.graph);
    view.updateVisualization();
    // A fixed scene rectangle makes the scroll range depend on the size of the view and not on
    // where the item lies.
    view.scene()->setSceneRect(0, 0, 600, 400);
    view.resize(300, 200);
    view.show();
    QApplication::processEvents();
    EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);
    // The view now exceeds the scene of 600 by 400 in both directions, so both scroll ranges must
    // shrink to 0.
    view.resize(800, 600);
    QApplication::processEvents();
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
}

} // namespace
} // namespace gui
} // namespace tessal
