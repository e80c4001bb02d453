// Label items: a text that is shown until a double-click starts editing it in place, and that
// stops editing when it is deselected.
#include <tessal/gui/items/Label.hpp>

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QTextCursor>

namespace tessal {
namespace gui {
namespace items {
namespace {

// Drives a Label through its public switch, through synthetic mouse events and through its
// selection, and reads the state from the text interaction flags, the focus, the selection and the
// text cursor. The fixture holds a scene with a rectangle whose child is the label, and activates
// the scene first, because the focus checks depend on it. The tests keep two things apart: showing
// and editing, between which the label switches by itself, and any other interaction mode, which
// it leaves alone.
class LabelTest : public ::testing::Test
{
protected:
    LabelTest()
    {
        // Focus goes to items of an active scene only.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&scene, &activate);
        // The label comes into the scene along with its parent. The scene then owns the rectangle
        // and the rectangle owns the label, so nothing is deleted by hand.
        scene.addItem(parent);
    }

    void doubleClick(const QPointF& scenePos)
    {
        // Sends the sequence Qt delivers for a real double-click, in which the second press
        // arrives as the double-click event.
        for(QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease,
                                 QEvent::GraphicsSceneMouseDoubleClick, QEvent::GraphicsSceneMouseRelease})
        {
            QGraphicsSceneMouseEvent event(type);
            event.setScenePos(scenePos);
            event.setButton(Qt::LeftButton);
            // buttons() tells what is still held down, so it is empty on a release, while button()
            // names the one that caused the event.
            event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
            QApplication::sendEvent(&scene, &event);
        }
    }

    QGraphicsScene scene;
    QGraphicsRectItem* parent = new QGraphicsRectItem(0, 0, 300, 40);
    Label* label = new Label("Zürich|Genève", parent);
};

TEST_F(LabelTest, ShowsItsTextAsASelectableFocusableChild)
{
    EXPECT_EQ(label->toPlainText(), QStringLiteral("Zürich|Genève"));
    EXPECT_EQ(label->parentItem(), parent);
    EXPECT_EQ(label->flags(), QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable);
    EXPECT_EQ(label->textInteractionFlags(), Qt::NoTextInteraction);
    EXPECT_FALSE(label->acceptHoverEvents());
    EXPECT_FALSE(label->acceptDrops());
    // Without parent and scene the label is owned by this block alone.
    Label orphan("", nullptr);
    EXPECT_EQ(orphan.scene(), nullptr);
    EXPECT_EQ(orphan.toPlainText(), QString());
}

TEST_F(LabelTest, TextInteractionSwitchesOnlyBetweenShowingAndEditing)
{
    // The first argument switches editing on or off, the second asks for the whole text to be
    // selected when editing starts.
    label->setTextInteraction(true, false);
    EXPECT_EQ(label->textInteractionFlags(), Qt::TextEditorInteraction);
    EXPECT_TRUE(label->hasFocus());
    EXPECT_TRUE(label->isSelected());
    EXPECT_FALSE(label->textCursor().hasSelection());
    // Already editing: switching on again selects nothing.
    label->setTextInteraction(true, true);
    EXPECT_FALSE(label->textCursor().hasSelection());

    label->setTextInteraction(false, false);
    EXPECT_EQ(label->textInteractionFlags(), Qt::NoTextInteraction);
    EXPECT_FALSE(label->hasFocus());

    label->setTextInteraction(true, true);
    EXPECT_EQ(label->textCursor().selectedText(), QStringLiteral("Zürich|Genève"));
    label->setTextInteraction(false, false);
    // Ending the editing also drops the text selection, so no marked text stays behind in a label
    // that is only shown.
    EXPECT_FALSE(label->textCursor().hasSelection());

    // Another interaction than editing is left alone by switching off.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setTextInteraction(false, false);
    EXPECT_EQ(label->textInteractionFlags(), Qt::TextSelectableByMouse);
    label->setTextInteraction(true, true);
    // Switching on is ignored too: only a label without any interaction goes into editing.
    EXPECT_EQ(label->textInteractionFlags(), Qt::TextSelectableByMouse);
}

TEST_F(LabelTest, DoubleClickStartsEditingAndDeselectingEndsIt)
{
    doubleClick(label->sceneBoundingRect().center());
    EXPECT_EQ(label->textInteractionFlags(), Qt::TextEditorInteraction);
    EXPECT_TRUE(label->isSelected());
    EXPECT_TRUE(label->hasFocus());

    // Any interaction ends with the selection.
    label->setSelected(false);
    EXPECT_EQ(label->textInteractionFlags(), Qt::NoTextInteraction);
    EXPECT_FALSE(label->hasFocus());
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setSelected(true);
    // The same deselection that ended the editing above leaves selection by mouse as it was.
    label->setSelected(false);
    EXPECT_EQ(label->textInteractionFlags(), Qt::TextSelectableByMouse);
}

} // namespace
} // namespace items
} // namespace gui
} // namespace tessal
