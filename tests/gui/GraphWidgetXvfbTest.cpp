// The graph widget on a real X server: a small graph as the screen shows it, and drag-to-connect
// with the real mouse (the drag runs its own event loop inside the double-click handler).
#include <tessal/BaseGraphObserver.hpp>
#include <tessal/gui/EdgeItemSimple.hpp>
#include <tessal/gui/GraphWidget.hpp>
#include <tessal/gui/VertexItemSimple.hpp>

#include "GraphViewFixture.hpp"
#include "support/ModalDialogDriver.hpp"
#include "support/Pixels.hpp"
#include "support/TestSupport.hpp"
#include "support/XvfbDisplay.hpp"

#include <gtest/gtest.h>
#include <vardek/logging/Logger.hpp>
#include <vardek/util/Process.hpp>

#include <QDrag>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>

namespace tessal {
namespace gui {
namespace {

using test::countPixels;
using test::inWindow;
using test::isBlack;
using test::isBlue;
using test::ModalDialogDriver;
using test::RegistryGraphView;
using test::screenshotPath;
using test::SmallGraph;
using test::XvfbDisplay;

/// The gray of the class name text, also where it is blended into the white canvas.
bool isGray(QRgb pixel)
{
    return qGray(pixel) < 200 && std::abs(qRed(pixel) - qGreen(pixel)) < 12 && std::abs(qGreen(pixel) - qBlue(pixel)) < 12 &&
           qGray(pixel) > 60;
}

bool isGreen(QRgb pixel)
{
    return qGreen(pixel) > 180 && qRed(pixel) < 90 && qBlue(pixel) < 90;
}

TEST(GraphWidgetXvfbTest, ScreenShowsTheVerticesInTheirFramesAndTheArrowHeads)
{
    if(!XvfbDisplay::available())
        GTEST_SKIP() << "needs an X server (run through tests/support/run-gui-test)";

    SmallGraph g({"Spring Hill", "Mill lane", "Reservoir"},
                 {{"Spring Hill", "Mill lane"}, {"Mill lane", "Reservoir"}, {"Spring Hill", "Reservoir"}});
    RegistryGraphView view(g.graph);
    view.resize(520, 360);
    view.updateVisualization();
    view.itemOf(g.vertex["Spring Hill"])->setPos(30, 30);
    view.itemOf(g.vertex["Mill lane"])->setPos(330, 60);
    view.itemOf(g.vertex["Reservoir"])->setPos(160, 250);
    ASSERT_TRUE(XvfbDisplay::showAndWait(&view));

    const QString path = screenshotPath("graph-widget.png");
    XvfbDisplay::saveScreenshot(path, &view);
    const QImage image(path);
    ASSERT_FALSE(image.isNull());

    for(const auto& entry : view.vertexItems())
    {
        const QRect frame = inWindow(view, entry.second->sceneBoundingRect());
        // The blue frame runs round the label: its four sides are blue.
        EXPECT_GT(countPixels(image, frame.adjusted(-1, -1, 1, 1), isBlue), frame.width() + frame.height())
            << entry.first->getLabel();
        EXPECT_GT(countPixels(image, frame.adjusted(3, 3, -3, -3), isBlack), 20)
            << "no label in " << entry.first->getLabel();
    }
    for(const auto& entry : view.edgeItems())
    {
        const auto* head = static_cast<EdgeItemSimple*>(entry.second)->getArrowHead();
        const QRect arrow = inWindow(view, head->sceneBoundingRect());
        ASSERT_FALSE(head->polygon().isEmpty()) << entry.first->getLabel();
        // A solid black triangle of side 10 covers about 40 pixels.
        EXPECT_GT(countPixels(image, arrow, isBlack), 25) << entry.first->getLabel();
    }
    // Away from the items the canvas is empty, and no margin band stands in the corner.
    EXPECT_EQ(countPixels(image, QRect(image.width() - 40, image.height() - 40, 30, 30), isBlack), 0);
    EXPECT_EQ(countPixels(image, QRect(0, 0, 100, 30), isGreen), 0);

    // With the pointer over a vertex its class name shows in gray under the label, in the frame.
    const VertexItemBase* mill = view.itemOf(g.vertex["Mill lane"]);
    const QRect frame = inWindow(view, mill->sceneBoundingRect());
    const QRect lowerHalf = QRect(frame.x(), frame.center().y(), frame.width(), frame.height() / 2).adjusted(2, 0, -2, -3);
    EXPECT_EQ(countPixels(image, lowerHalf, isGray), 0);
    XvfbDisplay::moveTo(view.viewport(), view.mapFromScene(mill->sceneBoundingRect().center()));
    const QString hovered = screenshotPath("graph-widget-hover.png");
    ASSERT_TRUE(test::waitUntil([&] {
        XvfbDisplay::saveScreenshot(hovered, &view);
        return countPixels(QImage(hovered), lowerHalf, isGray) > 20;
    }, std::chrono::seconds(5))) << "no class name under the label";
}

/// Where the drag tests move the pointer first, a point where no test leaves it: a move with
/// xdotool's --sync onto where the pointer already is waits for a motion that never comes.
QPoint parking()
{
    return QPoint(3, 330);
}

/// Rebuilds the view whenever the graph changes, as the main window does: the rebuild deletes the
/// vertex item whose double-click handler is adding the edge.
class RebuildOnChange : public BaseGraphObserver
{
public:
    explicit RebuildOnChange(GraphWidget* view)
        : mpView(view)
    {}
    void notify(const Vertex::Ptr&, const EventType&, const unsigned int&) override { mpView->updateVisualization(); }
    void notify(const Edge::Ptr&, const EventType&, const unsigned int&) override
    {
        ++rebuilds;
        mpView->updateVisualization();
    }
    int rebuilds = 0;

private:
    GraphWidget* mpView;
};

TEST(GraphWidgetXvfbTest, RealDragFromOneVertexOntoAnotherAddsOneEdge)
{
    if(!XvfbDisplay::available())
        GTEST_SKIP() << "needs an X server (run through tests/support/run-gui-test)";

    SmallGraph g({"A", "B"});
    RegistryGraphView view(g.graph);
    auto rebuild = std::make_shared<RebuildOnChange>(&view);
    g.graph->addObserver(rebuild);
    view.resize(500, 360);
    view.updateVisualization();
    view.itemOf(g.vertex["A"])->setPos(40, 40);
    view.itemOf(g.vertex["B"])->setPos(320, 220);
    ASSERT_TRUE(XvfbDisplay::showAndWait(&view));
    const QPoint onA = view.mapFromScene(view.itemOf(g.vertex["A"])->sceneBoundingRect().center());
    const QPoint onB = view.mapFromScene(view.itemOf(g.vertex["B"])->sceneBoundingRect().center());
    QWidget* canvas = view.viewport();

    ModalDialogDriver driver(std::chrono::seconds(30));
    driver.then([](QWidget* dialog) {
        dialog->findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_className"))->setText(QStringLiteral("tessal::Edge"));
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_label"))->setText(QStringLiteral("A to B"));
        static_cast<QDialog*>(dialog)->accept();
    });

    // Once the drag runs (its event loop inside the double-click handler), move onto B and let go.
    bool dragged = false;
    bool greenUnderTheDrag = false;
    QTimer whileDragging;
    whileDragging.setInterval(50);
    QObject::connect(&whileDragging, &QTimer::timeout, [&] {
        if(!view.findChild<QDrag*>())
            return;
        whileDragging.stop();
        dragged = true;
        XvfbDisplay::moveTo(canvas, (onA + onB) / 2);
        XvfbDisplay::moveTo(canvas, onB + QPoint(2, 1));
        XvfbDisplay::moveTo(canvas, onB);
        const QString path = screenshotPath("graph-widget-drag.png");
        XvfbDisplay::saveScreenshot(path, &view);
        const QImage image(path);
        const QRect overB = inWindow(view, view.itemOf(g.vertex["B"])->sceneBoundingRect());
        greenUnderTheDrag = countPixels(image, overB, isGreen) > overB.width() * overB.height() / 4;
        // Let go without waiting here: the test helpers' waiting also runs deferred deletions,
        // which would take the finished drag away before its exec() returns.
        vardek::util::runProcess({"xdotool", "mouseup", "1"});
    });
    whileDragging.start();

    // A double-click: the second press starts the drag.
    XvfbDisplay::moveTo(canvas, parking());
    XvfbDisplay::moveTo(canvas, onA);
    XvfbDisplay::click(1);
    XvfbDisplay::press(1);
    ASSERT_TRUE(test::waitUntil([&] { return !g.graph->getAllEdges().empty(); }, std::chrono::seconds(20)));
    whileDragging.stop();

    EXPECT_TRUE(dragged);
    EXPECT_TRUE(greenUnderTheDrag) << "the target vertex was not marked during the drag";
    ASSERT_EQ(driver.records().size(), 1u);
    EXPECT_EQ(driver.records()[0].className, QStringLiteral("tessal::gui::AddEdgeDialog"));
    const Edge::PtrList edges = g.graph->getAllEdges();
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_EQ(edges[0]->getSourceVertex(), g.vertex["A"]);
    EXPECT_EQ(edges[0]->getTargetVertex(), g.vertex["B"]);
    EXPECT_EQ(edges[0]->getLabel(), "A to B");
    EXPECT_EQ(edges[0]->getClassName(), "tessal::Edge");
    EXPECT_EQ(rebuild->rebuilds, 1);
    // The rebuilt scene shows the new edge between the vertices where they were.
    EXPECT_EQ(view.edgeItems().size(), 1u);
    EXPECT_EQ(test::itemsOfKind<VertexItemBase>(view.scene()).size(), 2u);
    EXPECT_EQ(view.itemOf(g.vertex["B"])->pos(), QPointF(320, 220));

    // On the screen the new edge ends in its arrow head at B.
    QTest::qWait(100);
    const QString path = screenshotPath("graph-widget-connected.png");
    XvfbDisplay::saveScreenshot(path, &view);
    const QImage image(path);
    const auto* edgeItem = static_cast<EdgeItemSimple*>(view.edgeItems().begin()->second);
    EXPECT_GT(countPixels(image, inWindow(view, edgeItem->getArrowHead()->sceneBoundingRect()), isBlack), 25);
    EXPECT_EQ(countPixels(image, inWindow(view, view.itemOf(g.vertex["B"])->sceneBoundingRect()), isGreen), 0);
    g.graph->removeObserver(rebuild);
}

/// An observer that refuses every new edge, as an observer that fails would.
class RefuseEdges : public BaseGraphObserver
{
public:
    void notify(const Vertex::Ptr&, const EventType&, const unsigned int&) override {}
    void notify(const Edge::Ptr&, const EventType& event, const unsigned int&) override
    {
        if(event == ELEMENT_ADDED)
            throw std::runtime_error("no new edges today");
    }
};

/// How a drag-to-connect gesture that adds no edge ends.
struct UnfinishedDrag
{
    const char* name;
    enum Release
    {
        OnB,
        OnEmptyCanvas,
        BackOnA
    } release;
    enum Dialog
    {
        NoDialog,
        Cancel,
        AcceptButRefuse
    } dialog;
};

class UnfinishedDragTest : public ::testing::TestWithParam<UnfinishedDrag>
{};

TEST_P(UnfinishedDragTest, AddsNoEdge)
{
    if(!XvfbDisplay::available())
        GTEST_SKIP() << "needs an X server (run through tests/support/run-gui-test)";
    const UnfinishedDrag& c = GetParam();

    SmallGraph g({"A", "B"});
    RegistryGraphView view(g.graph);
    auto refuse = std::make_shared<RefuseEdges>();
    if(c.dialog == UnfinishedDrag::AcceptButRefuse)
        g.graph->addObserver(refuse);
    QSignalSpy status(&view, &GraphWidget::currentStatus);
    view.resize(500, 360);
    view.updateVisualization();
    view.itemOf(g.vertex["A"])->setPos(40, 40);
    view.itemOf(g.vertex["B"])->setPos(320, 220);
    ASSERT_TRUE(XvfbDisplay::showAndWait(&view));
    const QPoint onA = view.mapFromScene(view.itemOf(g.vertex["A"])->sceneBoundingRect().center());
    const QPoint onB = view.mapFromScene(view.itemOf(g.vertex["B"])->sceneBoundingRect().center());
    const QPoint empty = view.mapFromScene(QPointF(200, 300));
    ASSERT_EQ(view.itemAt(empty), nullptr);
    QWidget* canvas = view.viewport();

    ModalDialogDriver driver(std::chrono::seconds(30));
    if(c.dialog == UnfinishedDrag::Cancel)
        driver.then(ModalDialogDriver::cancel());
    if(c.dialog == UnfinishedDrag::AcceptButRefuse)
        driver.then(ModalDialogDriver::accept());

    bool released = false;
    QTimer whileDragging;
    whileDragging.setInterval(50);
    QObject::connect(&whileDragging, &QTimer::timeout, [&] {
        if(!view.findChild<QDrag*>())
            return;
        whileDragging.stop();
        XvfbDisplay::moveTo(canvas, (onA + onB) / 2);
        XvfbDisplay::moveTo(canvas, onB);
        const QPoint releaseAt = c.release == UnfinishedDrag::OnB ? onB : c.release == UnfinishedDrag::BackOnA ? onA : empty;
        XvfbDisplay::moveTo(canvas, releaseAt + QPoint(1, 1));
        XvfbDisplay::moveTo(canvas, releaseAt);
        vardek::util::runProcess({"xdotool", "mouseup", "1"});
        released = true;
    });
    whileDragging.start();

    vardek::logging::ScopedCapture capture;
    XvfbDisplay::moveTo(canvas, parking());
    XvfbDisplay::moveTo(canvas, onA);
    XvfbDisplay::click(1);
    XvfbDisplay::press(1);
    ASSERT_TRUE(test::waitUntil([&] { return released && driver.pending() == 0; }, std::chrono::seconds(20)));
    QTest::qWait(300);

    EXPECT_TRUE(g.graph->getAllEdges().empty());
    EXPECT_EQ(g.graph->getAllVertices().size(), 2u);
    EXPECT_EQ(driver.records().size(), c.dialog == UnfinishedDrag::NoDialog ? 0u : 1u);
    const std::vector<std::string> errors = capture.texts(vardek::logging::Priority::Error);
    if(c.dialog == UnfinishedDrag::AcceptButRefuse)
    {
        const std::string reported = "tessal::gui::VertexItemSimple::mouseDoubleClickEvent: no new edges today";
        EXPECT_EQ(errors, std::vector<std::string>{reported});
        ASSERT_FALSE(status.isEmpty());
        EXPECT_EQ(status.last().at(0).toString().toStdString(), reported);
    }
    else
        EXPECT_TRUE(errors.empty());
    g.graph->removeObserver(refuse);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, UnfinishedDragTest,
    ::testing::Values(UnfinishedDrag{"CancelledInTheDialog", UnfinishedDrag::OnB, UnfinishedDrag::Cancel},
                      UnfinishedDrag{"ReleasedOverEmptyCanvas", UnfinishedDrag::OnEmptyCanvas, UnfinishedDrag::NoDialog},
                      UnfinishedDrag{"ReleasedBackOnTheStartVertex", UnfinishedDrag::BackOnA, UnfinishedDrag::NoDialog},
                      UnfinishedDrag{"RefusedByTheGraph", UnfinishedDrag::OnB, UnfinishedDrag::AcceptButRefuse}),
    [](const ::testing::TestParamInfo<UnfinishedDrag>& info) { return info.param.name; });

} // namespace
} // namespace gui
} // namespace tessal
