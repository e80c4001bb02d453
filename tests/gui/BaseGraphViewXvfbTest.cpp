// The base graph view and the grid layout dialog on a real X server: a graph laid out by dot as
// the screen shows it, and the dialog's boxes.
#include <tessal/gui/BaseGraphView.hpp>
#include <tessal/gui/EdgeItemSimple.hpp>
#include <tessal/gui/VertexItemBase.hpp>
#include <tessal/gui/dialogs/GridLayout.hpp>

#include "GraphViewFixture.hpp"
#include "support/Pixels.hpp"
#include "support/TestSupport.hpp"
#include "support/XvfbDisplay.hpp"

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QImage>
#include <QSpinBox>

namespace tessal {
namespace gui {
namespace {

using test::countPixels;
using test::inWindow;
using test::isBlack;
using test::isBlue;
using test::screenshotPath;
using test::SmallGraph;
using test::XvfbDisplay;

/// A base graph view that lets the test read its maps.
class OpenView : public BaseGraphView
{
public:
    using BaseGraphView::BaseGraphView;
    const VertexItemMap& vertexItems() const { return mVertexItemMap; }
    const EdgeItemMap& edgeItems() const { return mEdgeItemMap; }
};

TEST(BaseGraphViewXvfbTest, DotLaysATreeOutTopDownWithoutOverlaps)
{
    if(!XvfbDisplay::available())
        GTEST_SKIP() << "needs an X server (run through tests/support/run-gui-test)";

    // The tree has three ranks: Source on top, Left and Right below it, and Leaf below Left only.
    // The position checks further down rest on this shape, so a changed edge here changes what
    // they must expect.
    SmallGraph g({"Source", "Left", "Right", "Leaf"}, {{"Source", "Left"}, {"Source", "Right"}, {"Left", "Leaf"}});
    OpenView view(g.graph);
    view.resize(560, 420);
    view.updateVisualization();
    view.applyLayout("dot");
    view.updateVisualization();
    ASSERT_TRUE(XvfbDisplay::showAndWait(&view));

    const QString path = screenshotPath("base-graph-view-dot.png");
    XvfbDisplay::saveScreenshot(path, &view);
    // The picture is read back from the saved file, so a screenshot that was not written gives a
    // null image and the test stops before any pixel is counted.
    const QImage image(path);
    ASSERT_FALSE(image.isNull());

    // Frames are keyed by label, so two vertices with one label would fall together and the size
    // check after the loop would find fewer than four.
    std::map<std::string, QRect> frames;
    for(const auto& entry : view.vertexItems())
    {
        const QRect frame = inWindow(view, entry.second->sceneBoundingRect());
        frames[entry.first->getLabel()] = frame;
        EXPECT_TRUE(view.viewport()->geometry().contains(frame)) << entry.first->getLabel() << " is off the view";
        // The frame is widened by one pixel so that the outline lies inside the counted area. The
        // bound is half the perimeter: a frame of 60 by 20 needs more than 80 blue pixels.
        EXPECT_GT(countPixels(image, frame.adjusted(-1, -1, 1, 1), isBlue), frame.width() + frame.height())
            << entry.first->getLabel();
        // Three pixels are cut from each side, which leaves the inside of the frame, where the
        // label's black text has to show.
        EXPECT_GT(countPixels(image, frame.adjusted(3, 3, -3, -3), isBlack), 20) << entry.first->getLabel();
    }
    ASSERT_EQ(frames.size(), 4u);
    // Comparing the labels takes each pair once and skips a frame against itself: four frames give
    // six comparisons.
    for(const auto& a : frames)
        for(const auto& b : frames)
            if(a.first < b.first)
            {
                EXPECT_FALSE(a.second.intersects(b.second)) << a.first << " overlaps " << b.first;
            }
    // The y axis points down, so a smaller y is higher on the screen.
    EXPECT_LT(frames["Source"].bottom(), frames["Left"].top());
    EXPECT_LT(frames["Left"].bottom(), frames["Leaf"].top());
    EXPECT_EQ(frames["Left"].center().y(), frames["Right"].center().y()) << "one rank";
    for(const auto& entry : view.edgeItems())
    {
        // The cast is not checked at run time; it holds only while the view makes its edge items
        // of this kind.
        const auto* head = static_cast<EdgeItemSimple*>(entry.second)->getArrowHead();
        EXPECT_GT(countPixels(image, inWindow(view, head->sceneBoundingRect()), isBlack), 25)
            << entry.first->getLabel();
    }
}

TEST(BaseGraphViewXvfbTest, GridLayoutDialogShowsItsTwoGroups)
{
    if(!XvfbDisplay::available())
        GTEST_SKIP() << "needs an X server (run through tests/support/run-gui-test)";

    dialogs::GridLayout dialog;
    ASSERT_TRUE(XvfbDisplay::showAndWait(&dialog));
    const QString path = screenshotPath("grid-layout-dialog.png");
    XvfbDisplay::saveScreenshot(path, &dialog);
    const QImage image(path);
    ASSERT_FALSE(image.isNull());

    const auto groups = dialog.findChildren<QGroupBox*>();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_LT(groups[0]->geometry().bottom(), groups[1]->geometry().top()) << "one group above the other";
    // The boxes have different types, so the list names their common base. A name that is not
    // found gives null, which the assertion in the loop catches before the pointer is used.
    for(QWidget* box : std::initializer_list<QWidget*>{dialog.findChild<QDoubleSpinBox*>("columnScalingSpinBox"),
                                                      dialog.findChild<QSpinBox*>("rowOffsetSpinBox")})
    {
        ASSERT_TRUE(box);
        // A widget's own geometry is relative to its parent, here possibly a group, so the corner
        // is mapped to the dialog, whose coordinates the screenshot shares.
        const QRect inDialog(box->mapTo(&dialog, QPoint(0, 0)), box->size());
        EXPECT_TRUE(dialog.rect().contains(inDialog));
        // The box shows its number in dark text.
        EXPECT_GT(countPixels(image, inDialog, isBlack), 5) << box->objectName().toStdString();
    }
}

} // namespace
} // namespace gui
} // namespace tessal
