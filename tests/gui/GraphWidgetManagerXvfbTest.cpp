// The graph widget manager's window on a real X server: the View menu opened and its Shuffle
// entry chosen with the mouse moves the current page's vertices; screenshots of the window.
#include <tessal/gui/GraphWidgetManager.hpp>

#include "GraphViewFixture.hpp"
#include "IconTestSupport.hpp"
#include "support/ModalDialogDriver.hpp"
#include "support/Pixels.hpp"
#include "support/XvfbDisplay.hpp"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <cmath>

namespace tessal {
namespace gui {
namespace {

using test::XvfbDisplay;

/// Dark: text, lines, icons' rims.
bool isDark(QRgb pixel)
{
    // qGray weighs the three channels into 0 to 255, so a mid grey of 128 is not counted while
    // black text and dark outlines are.
    return qGray(pixel) < 100;
}

TEST(GraphWidgetManagerXvfbTest, ShuffleChosenFromTheViewMenuMovesTheVertices)
{
    if(!XvfbDisplay::available())
        GTEST_SKIP() << "needs an X server (run through tests/support/run-gui-test)";
    test::useBuildTreeIcons();

    GraphWidgetManager manager;
    QMainWindow* window = manager.mainWindow();
    test::SmallGraph graph({"Spring_Hill", "Mill_lane", "Weir"}, {{"Spring_Hill", "Mill_lane"}, {"Mill_lane", "Weir"}});
    auto* page = new test::RegistryGraphView(graph.graph);
    manager.addGraphWidget(page);
    // Apart, so that the first screenshot shows each vertex.
    page->vertexItems().at(graph.vertex.at("Mill_lane"))->setPos(160, 90);
    // Both placed vertices also lie beyond the 37.5 limit checked at the end, so a Shuffle that
    // did nothing would fail there too.
    page->vertexItems().at(graph.vertex.at("Weir"))->setPos(320, 180);
    ASSERT_TRUE(XvfbDisplay::showAndWait(window));

    const QString shot = QString::fromStdString(TESSAL_BINARY_DIR) + "/graph-widget-manager.png";
    XvfbDisplay::saveScreenshot(shot, window);
    const QImage image(shot);
    // Equal sizes mean one image pixel per window coordinate. The rectangles below are in window
    // coordinates and would cover the wrong pixels on a scaled image.
    ASSERT_EQ(image.size(), window->size());
    QToolBar* toolBar = window->findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    const QRect pageArea(page->mapTo(window, QPoint(0, 0)), page->size());
    const QRect barArea(window->menuBar()->mapTo(window, QPoint(0, 0)), window->menuBar()->size());
    EXPECT_GT(test::countPixels(image, pageArea, isDark), 200) << "no graph drawn";
    EXPECT_GT(test::countPixels(image, barArea, isDark), 50) << "no menu titles drawn";

    // Held as an object of its own, so the shuffle cannot change it before the two layouts are
    // compared.
    const GraphWidget::VertexItemCoordinateCache before = page->getCurrentLayout();
    QMenuBar* bar = window->menuBar();
    // Menu and entry are found by position, third title and second entry. The text check below
    // stops the test before a wrong entry is clicked if the order changes.
    QAction* view = bar->actions().at(2);
    QMenu* menu = view->menu();
    QAction* shuffle = menu->actions().at(1);
    ASSERT_EQ(shuffle->text(), QStringLiteral("Shuffle"));

    XvfbDisplay::clickOn(bar, bar->actionGeometry(view).center());
    // The click goes through the X server, so the popup opens only once events are handled. The
    // next click needs the menu on screen to hit its entry.
    ASSERT_TRUE(test::waitUntil([&] { return QApplication::activePopupWidget() == menu; }));
    XvfbDisplay::saveScreenshot(QString::fromStdString(TESSAL_BINARY_DIR) + "/graph-widget-manager-menu.png", window);
    XvfbDisplay::clickOn(menu, menu->actionGeometry(shuffle).center());
    ASSERT_TRUE(test::waitUntil([&] { return !menu->isVisible(); }));

    const GraphWidget::VertexItemCoordinateCache after = page->getCurrentLayout();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_NE(after, before);
    // Within the square of side 25 per vertex item around the origin.
    for(const auto& entry : after)
    {
        // Three vertices give a side of 3 x 25 = 75, so no coordinate is further than 75 / 2 =
        // 37.5 from the origin.
        EXPECT_LE(std::abs(entry.second.x()), 37.5);
        EXPECT_LE(std::abs(entry.second.y()), 37.5);
    }
    XvfbDisplay::saveScreenshot(QString::fromStdString(TESSAL_BINARY_DIR) + "/graph-widget-manager-shuffled.png",
                                window);
}

} // namespace
} // namespace gui
} // namespace tessal
