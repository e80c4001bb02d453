// The filter panel on a real X server in a window as an application would lay it out: the
// check-box column beside the panel. Real mouse input drags a row and opens the context menu;
// screenshots show the rows and their boxes, and the menu.
#include <tessal/gui/FilterManager.hpp>

#include "FilterPanelTestSupport.hpp"
#include "support/TestSupport.hpp"
#include "support/XvfbDisplay.hpp"

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QImage>
#include <QMenu>

#include <string>
#include <vector>

namespace tessal {
namespace gui {
namespace {

using test::XvfbDisplay;
using Strings = std::vector<std::string>;

/// A window with the check-box column to the left of the panel, lined up with its rows.
class FilterWindow : public QWidget
{
public:
    FilterWindow()
        : column(new QWidget)
        , panel(new FilterManager(column, this))
    {
        setWindowTitle(QStringLiteral("Filters"));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(8, 8, 8, 8);
        layout->setSpacing(2);
        // The boxes start where the panel's viewport does, below its frame.
        auto* columnHolder = new QVBoxLayout;
        columnHolder->setContentsMargins(0, panel->frameWidth(), 0, 0);
        column->setFixedWidth(FilterItem::sHeight);
        columnHolder->addWidget(column);
        columnHolder->addStretch();
        layout->addLayout(columnHolder);
        layout->addWidget(panel);
        layout->addStretch();
        resize(320, 200);
        move(40, 40);
    }

    /// The centre of row `index` in the panel's viewport.
    QPoint rowCentre(size_t index) const
    {
        return panel->mapFromScene(panel->getFilterItems().at(index)->sceneBoundingRect().center());
    }

    QWidget* column;
    FilterManager* panel;
};

std::vector<std::string> texts(const FilterManager& panel)
{
    std::vector<std::string> result;
    for(const FilterItem* item : panel.getFilterItems())
        result.push_back(item->getLabel().toStdString());
    return result;
}

/// The number of pixels in `area` of the image darker than `level`.
int darkPixels(const QImage& image, const QRect& area, int level = 100)
{
    int dark = 0;
    const QRect inside = area.intersected(image.rect());
    for(int y = inside.top(); y <= inside.bottom(); ++y)
        for(int x = inside.left(); x <= inside.right(); ++x)
            dark += qGray(image.pixel(x, y)) < level ? 1 : 0;
    return dark;
}

TEST(FilterManagerXvfbTest, RowsWithTheirBoxesAreShownAndADragReordersThem)
{
    if(!XvfbDisplay::available())
        GTEST_SKIP() << "needs an X server (run through tests/support/run-gui-test)";
    test::useBuildTreeIcons();

    FilterWindow window;
    window.panel->addFilter("^Mill.*lane$", true);
    window.panel->addFilter("Spring Hill");
    window.panel->addFilter("reservoir|weir", true);
    window.panel->addFilter("");
    ASSERT_TRUE(XvfbDisplay::showAndWait(&window));

    const QString shot = QString::fromStdString(TESSAL_BINARY_DIR) + "/filter-panel.png";
    XvfbDisplay::saveScreenshot(shot, &window);
    QImage image(shot);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), window.size());
    // Text in the panel, ticks in the column, and otherwise a light window.
    const QRect panelArea(window.panel->mapTo(&window, QPoint(0, 0)), window.panel->size());
    const QRect columnArea(window.column->mapTo(&window, QPoint(0, 0)), window.column->size());
    EXPECT_GT(darkPixels(image, panelArea), 300) << "no rows on the screenshot";
    EXPECT_LT(darkPixels(image, image.rect()), image.width() * image.height() / 4) << "mostly dark";
    for(size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const QRect boxArea(window.panel->getCheckBoxes()[i]->mapTo(&window, QPoint(0, 0)), QSize(30, 30));
        EXPECT_TRUE(columnArea.contains(boxArea));
        // A tick is drawn in the checked boxes only.
        const int ticked = darkPixels(image, boxArea, 90);
        if(window.panel->getCheckBoxes()[i]->isChecked())
            EXPECT_GT(ticked, 6);
        else
            EXPECT_LT(ticked, 6);
    }

    // Row 0 dragged down by the real mouse past the middle of row 1.
    QWidget* viewport = window.panel->viewport();
    const QPoint start = window.rowCentre(0);
    XvfbDisplay::moveTo(viewport, start);
    XvfbDisplay::press(1);
    for(int dy = 4; dy <= 40; dy += 4)
        XvfbDisplay::moveTo(viewport, start + QPoint(0, dy));
    XvfbDisplay::release(1);
    ASSERT_TRUE(test::waitUntil([&] { return texts(*window.panel)[1] == "^Mill.*lane$"; }))
        << texts(*window.panel)[0] << " is first";
    EXPECT_EQ(texts(*window.panel), (Strings{"Spring Hill", "^Mill.*lane$", "reservoir|weir", "CustomRegexpFilter"}));
    EXPECT_EQ(window.panel->getFilterItems()[1]->pos(), QPointF(0, 30));
    // The ticked box went down with its row.
    EXPECT_TRUE(window.panel->getCheckBoxes()[1]->isChecked());
    EXPECT_EQ(window.panel->getCheckBoxes()[1]->geometry(), QRect(0, 30, 30, 30));
    XvfbDisplay::saveScreenshot(QString::fromStdString(TESSAL_BINARY_DIR) + "/filter-panel-dragged.png", &window);
}

TEST(FilterManagerXvfbTest, RightClickOnARowOpensTheMenuWithTheSelectedCommands)
{
    if(!XvfbDisplay::available())
        GTEST_SKIP() << "needs an X server (run through tests/support/run-gui-test)";
    test::useBuildTreeIcons();

    FilterWindow window;
    window.panel->addFilter("^Mill.*lane$");
    window.panel->addFilter("Spring Hill", true);
    ASSERT_TRUE(XvfbDisplay::showAndWait(&window));

    XvfbDisplay::moveTo(window.panel->viewport(), window.rowCentre(1));
    ASSERT_TRUE(test::waitUntil([&] { return window.panel->isHovering(); }));
    const QPoint pointer = window.panel->viewport()->mapToGlobal(window.rowCentre(1));
    const QString shot = QString::fromStdString(TESSAL_BINARY_DIR) + "/filter-panel-menu.png";

    // The menu runs its own event loop until an entry is chosen: it is looked at from there.
    const test::MenuRecord menu =
        test::withPopupMenu([] { XvfbDisplay::click(3); },
                            [&](QMenu* shown) {
                                ASSERT_TRUE(test::waitUntil([&] { return shown->isVisible(); }));
                                // Opened where the pointer is.
                                EXPECT_LE((shown->geometry().topLeft() - pointer).manhattanLength(), 4);
                                test::waitUntil([] { return false; }, std::chrono::milliseconds(200)); // painted
                                // The screen around the window and the menu.
                                const QImage screen = XvfbDisplay::screenshot();
                                ASSERT_FALSE(screen.isNull());
                                EXPECT_GT(darkPixels(screen, shown->geometry(), 80), 400) << "no entries on the menu";
                                const QRect around =
                                    window.frameGeometry().united(shown->geometry()).adjusted(-10, -10, 10, 10);
                                EXPECT_TRUE(screen.copy(around).save(shot));
                                // "Remove Selected Filter", chosen with the real mouse.
                                XvfbDisplay::clickOn(shown, shown->actionGeometry(shown->actions()[1]).center());
                            });
    EXPECT_EQ(menu.entries, (Strings{"Rename Selected Filter", "Remove Selected Filter", "---", "Add Regexp Filter",
                                     "Rename one Filter", "Swap Filters", "Remove one Filter", "Remove All Filters"}));
    ASSERT_TRUE(test::waitUntil([&] { return window.panel->filterCount() == 1; }));
    EXPECT_EQ(texts(*window.panel), Strings{"^Mill.*lane$"});
}

} // namespace
} // namespace gui
} // namespace tessal
