// Filter rows in their panel: dragging them up and down reorders the rows, the outline follows
// the pointer, and a double-click edits the text in place.
#include <tessal/gui/FilterItem.hpp>
#include <tessal/gui/items/Label.hpp>

#include "FilterPanelTestSupport.hpp"

#include <vardek/logging/Logger.hpp>

#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTextCursor>

#include <string>
#include <vector>

namespace tessal {
namespace gui {
namespace {

using vardek::logging::ScopedCapture;
using Strings = std::vector<std::string>;

class FilterItemTest : public test::FilterPanelFixture
{
protected:
    void SetUp() override
    {
        for(const char* text : {"alpha", "beta", "gamma"})
            panel->addFilter(text);
    }

    /// Presses the left button inside row `index`.
    void grab(size_t index)
    {
        mGripTop = row(index)->pos().y();
        mGrip = row(index)->sceneBoundingRect().topLeft() + QPointF(10, 8);
        mPointer = mGrip;
        sendSceneMouse(QEvent::GraphicsSceneMousePress, mGrip, Qt::LeftButton, Qt::LeftButton);
    }
    /// Moves the pointer, button held, so far that the grabbed row's top edge would be at `y`
    /// (and its left edge at `x`).
    void dragTo(double y, double x = 0)
    {
        mPointer = mGrip + QPointF(x, y - mGripTop);
        sendSceneMouse(QEvent::GraphicsSceneMouseMove, mPointer, Qt::LeftButton);
    }
    /// Releases the button where the pointer is.
    void release() { sendSceneMouse(QEvent::GraphicsSceneMouseRelease, mPointer, Qt::NoButton, Qt::LeftButton); }

    items::Label* labelOf(size_t index) const { return dynamic_cast<items::Label*>(row(index)->childItems().at(0)); }

private:
    QPointF mGrip;
    QPointF mPointer;
    double mGripTop = 0;
};

TEST_F(FilterItemTest, RowIsAMovableHoverableGroupAroundItsLabel)
{
    FilterItem* item = row(1);
    EXPECT_TRUE(item->flags() & QGraphicsItem::ItemIsMovable);
    EXPECT_TRUE(item->flags() & QGraphicsItem::ItemSendsGeometryChanges);
    EXPECT_TRUE(item->acceptHoverEvents());
    EXPECT_EQ(item->cacheMode(), QGraphicsItem::DeviceCoordinateCache);
    EXPECT_EQ(item->zValue(), -1);
    EXPECT_EQ(item->toolTip(), QStringLiteral("Custom Filter 'beta'"));
    ASSERT_EQ(item->childItems().size(), 1);
    items::Label* label = labelOf(1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->pos(), QPointF(0, 0));
    EXPECT_EQ(item->boundingRect(), item->childrenBoundingRect());
    EXPECT_FALSE(item->boundingRect().isEmpty());
    EXPECT_EQ(item->shape().boundingRect(), item->boundingRect());
    EXPECT_EQ(FilterItem::sHeight, 30);
    EXPECT_DOUBLE_EQ(FilterItem::sDisplacementThreshold, 5.07);
    EXPECT_DOUBLE_EQ(FilterItem::sDisplacementWeight, 0.169);
}

TEST_F(FilterItemTest, RowDraggedDownTakesTheNextSlotOnceItsTopEdgeIsCloseEnough)
{
    FilterItem* dragged = row(0);
    FilterItem* second = row(1);
    ScopedCapture capture;
    grab(0);
    EXPECT_EQ(dragged->zValue(), 0);
    // Each move decides on where the row was before it: up to y 24.93 nothing happens.
    for(double y : {5.0, 12.0, 20.0, 24.9, 24.93})
    {
        dragTo(y);
        EXPECT_EQ(texts(), (Strings{"alpha", "beta", "gamma"})) << y;
    }
    EXPECT_DOUBLE_EQ(dragged->pos().y(), 24.93);
    dragTo(24.95); // decided at 24.93: 30 - 24.93 = 5.07 is not below the threshold
    EXPECT_EQ(texts(), (Strings{"alpha", "beta", "gamma"}));
    dragTo(25.5); // decided at 24.95
    EXPECT_EQ(texts(), (Strings{"beta", "alpha", "gamma"}));
    EXPECT_EQ(dragged->getIndex(), 1u);
    EXPECT_EQ(second->getIndex(), 0u);
    EXPECT_EQ(second->pos(), QPointF(0, 0));
    EXPECT_DOUBLE_EQ(dragged->pos().y(), 25.5);

    release();
    EXPECT_EQ(dragged->pos(), QPointF(0, 30));
    EXPECT_EQ(dragged->zValue(), -1);
    EXPECT_TRUE(laidOut());
    EXPECT_TRUE(boxesKnowTheirRows());
    EXPECT_TRUE(capture.contains(vardek::logging::Debug, "Mouse RESOURCE: press"));
    EXPECT_TRUE(capture.contains(vardek::logging::Debug, "Mouse move"));
    EXPECT_TRUE(capture.contains(vardek::logging::Debug, "Mouse RESOURCE: release"));
}

TEST_F(FilterItemTest, RowDraggedUpTakesTheSlotAboveAndTheOtherRowMovesDown)
{
    FilterItem* dragged = row(2);
    FilterItem* second = row(1);
    grab(2);
    dragTo(35);
    EXPECT_EQ(texts(), (Strings{"alpha", "beta", "gamma"}));
    dragTo(34); // decided at 35: 35 - 30 < 5.07
    EXPECT_EQ(texts(), (Strings{"alpha", "gamma", "beta"}));
    EXPECT_EQ(dragged->getIndex(), 1u);
    EXPECT_EQ(second->getIndex(), 2u);
    EXPECT_EQ(second->pos(), QPointF(0, 60));

    // Further up past slot 0, released between slots: it returns to the slot of its index.
    dragTo(12);
    dragTo(3);
    dragTo(3);
    EXPECT_EQ(texts(), (Strings{"gamma", "alpha", "beta"}));
    dragTo(14);
    release();
    EXPECT_EQ(dragged->pos(), QPointF(0, 0));
    EXPECT_TRUE(laidOut());
}

TEST_F(FilterItemTest, RowsStayInTheColumnOfSlots)
{
    FilterItem* dragged = row(1);
    grab(1);
    dragTo(-50, 40);
    EXPECT_EQ(dragged->pos(), QPointF(0, 0));
    dragTo(500, -20);
    EXPECT_EQ(dragged->pos(), QPointF(0, 60));
    release();
    EXPECT_TRUE(laidOut());

    // A panel with one row: the row cannot move at all.
    panel->removeFilter(FilterItem::filter_index_t(2));
    panel->removeFilter(FilterItem::filter_index_t(1));
    grab(0);
    dragTo(40);
    dragTo(80);
    EXPECT_EQ(row(0)->pos(), QPointF(0, 0));
    release();
    EXPECT_TRUE(laidOut());
}

/// The colour of the outline's top edge, rendered from the panel's scene.
QColor outlineColour(FilterManager& panel, FilterItem* item)
{
    const QRectF bounds = item->sceneBoundingRect();
    QImage image(200, 120, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    panel.scene()->render(&painter, QRectF(0, 0, 200, 120), QRectF(0, 0, 200, 120));
    painter.end();
    return image.pixelColor(static_cast<int>(bounds.center().x()), static_cast<int>(bounds.top()));
}

TEST_F(FilterItemTest, OutlineIsGreenWhileThePointerIsOverTheRow)
{
    ScopedCapture capture;
    EXPECT_EQ(outlineColour(*panel, row(1)), QColor(Qt::black));
    hoverTo(row(1)->sceneBoundingRect().center());
    EXPECT_EQ(outlineColour(*panel, row(1)), QColor(Qt::green));
    EXPECT_EQ(outlineColour(*panel, row(0)), QColor(Qt::black));
    EXPECT_EQ(panel->getHoveredFilterItem(), row(1));
    EXPECT_TRUE(panel->isHovering());

    // Straight into the next row: leave one, enter the other.
    hoverTo(row(2)->sceneBoundingRect().center());
    EXPECT_EQ(outlineColour(*panel, row(1)), QColor(Qt::black));
    EXPECT_EQ(outlineColour(*panel, row(2)), QColor(Qt::green));
    EXPECT_EQ(panel->getHoveredFilterItem(), row(2));
    hoverTo(QPointF(190, 110));
    EXPECT_EQ(outlineColour(*panel, row(2)), QColor(Qt::black));
    EXPECT_FALSE(panel->isHovering());
    EXPECT_EQ(panel->getHoveredFilterItem(), row(2));

    EXPECT_EQ(capture.texts(vardek::logging::Debug),
              (Strings{"Hover ENTER event for filter beta", "Hover LEAVE event for filter beta",
                       "Hover ENTER event for filter gamma", "Hover LEAVE event for filter gamma"}));
}

TEST_F(FilterItemTest, DoubleClickEditsTheTextInPlaceUntilTheLabelIsDeselected)
{
    // Keys reach the focused item of an active scene only (as in an active window).
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(panel->scene(), &activate);
    ASSERT_TRUE(panel->scene()->isActive());
    FilterItem* item = row(1);
    items::Label* label = labelOf(1);
    const QPointF inside = item->sceneBoundingRect().topLeft() + QPointF(12, 8);
    sendSceneMouse(QEvent::GraphicsSceneMousePress, inside, Qt::LeftButton, Qt::LeftButton);
    sendSceneMouse(QEvent::GraphicsSceneMouseRelease, inside, Qt::NoButton, Qt::LeftButton);
    sendSceneMouse(QEvent::GraphicsSceneMouseDoubleClick, inside, Qt::LeftButton, Qt::LeftButton);
    sendSceneMouse(QEvent::GraphicsSceneMouseRelease, inside, Qt::NoButton, Qt::LeftButton);

    EXPECT_EQ(label->textInteractionFlags(), Qt::TextEditorInteraction);
    EXPECT_TRUE(label->isSelected());
    EXPECT_TRUE(label->hasFocus());
    EXPECT_EQ(label->textCursor().selectedText(), QStringLiteral("beta"));
    EXPECT_FALSE(item->handlesChildEvents());

    // Typing replaces the selected text; the tool tips keep the former text.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("B"));
    QApplication::sendEvent(panel->scene(), &key);
    EXPECT_EQ(item->getLabel(), QStringLiteral("B"));
    EXPECT_EQ(texts(), (Strings{"alpha", "B", "gamma"}));
    EXPECT_EQ(rowTip(1), "Custom Filter 'beta'");
    EXPECT_EQ(boxTip(1), "check to enable filter 'beta'");

    // A second double-click is a press inside the text: no new selection of everything.
    sendSceneMouse(QEvent::GraphicsSceneMouseDoubleClick, label->sceneBoundingRect().topLeft() + QPointF(6, 8),
                   Qt::LeftButton, Qt::LeftButton);
    sendSceneMouse(QEvent::GraphicsSceneMouseRelease, label->sceneBoundingRect().topLeft() + QPointF(6, 8),
                   Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(label->textCursor().selectedText(), QString());
    EXPECT_EQ(label->textInteractionFlags(), Qt::TextEditorInteraction);

    // Deselected (the user clicks elsewhere): editing ends.
    panel->scene()->clearSelection();
    EXPECT_EQ(label->textInteractionFlags(), Qt::NoTextInteraction);
    EXPECT_FALSE(label->hasFocus());
    EXPECT_EQ(item->getLabel(), QStringLiteral("B"));
}

} // namespace
} // namespace gui
} // namespace tessal
