// What the filter panel's tests share: a panel with its check-box column, the layout it keeps,
// popup menus and dialogs answered as a user would.
#ifndef TESSAL_TESTS_GUI_FILTER_PANEL_TEST_SUPPORT_HPP
#define TESSAL_TESTS_GUI_FILTER_PANEL_TEST_SUPPORT_HPP

#include <tessal/gui/FilterItem.hpp>
#include <tessal/gui/FilterManager.hpp>

#include "IconTestSupport.hpp"
#include "support/ModalDialogDriver.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace tessal {
namespace test {

/// A panel and its check-box column in one host widget (not shown unless a test shows it).
class FilterPanelFixture : public ::testing::Test
{
protected:
    FilterPanelFixture()
        : column(new QWidget(&host))
        , panel(new gui::FilterManager(column, &host))
    {
        useBuildTreeIcons();
        host.resize(400, 300);
        panel->setGeometry(40, 0, 300, 300);
        column->setGeometry(0, 0, 30, 0);
    }

    /// The rows' texts in index order.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> result;
        for(const gui::FilterItem* item : panel->getFilterItems())
            result.push_back(item->getLabel().toStdString());
        return result;
    }

    QCheckBox* box(size_t index) const { return panel->getCheckBoxes().at(index); }
    gui::FilterItem* row(size_t index) const { return panel->getFilterItems().at(index); }
    std::string boxTip(size_t index) const { return box(index)->toolTip().toStdString(); }
    std::string rowTip(size_t index) const { return row(index)->toolTip().toStdString(); }

    /// Every row i has index i, lies at (0, 30·i) and has its check box at (0, 30·i, 30, 30) in the
    /// column, whose fixed height is 30 per row.
    ::testing::AssertionResult laidOut() const
    {
        const auto& rows = panel->getFilterItems();
        const auto& boxes = panel->getCheckBoxes();
        if(rows.size() != boxes.size())
            return ::testing::AssertionFailure() << rows.size() << " rows, " << boxes.size() << " boxes";
        for(size_t i = 0; i < rows.size(); ++i)
        {
            if(rows[i]->getIndex() != i)
                return ::testing::AssertionFailure() << "row " << i << " has index " << rows[i]->getIndex();
            if(rows[i]->pos() != QPointF(0, 30.0 * static_cast<double>(i)))
                return ::testing::AssertionFailure() << "row " << i << " at " << rows[i]->pos().y();
            if(boxes[i]->geometry() != QRect(0, 30 * static_cast<int>(i), 30, 30) || boxes[i]->parentWidget() != column)
                return ::testing::AssertionFailure() << "box " << i << " at " << boxes[i]->geometry().y();
        }
        const int height = 30 * static_cast<int>(rows.size());
        if(column->minimumHeight() != height || column->maximumHeight() != height)
            return ::testing::AssertionFailure() << "column " << column->minimumHeight() << " high";
        return ::testing::AssertionSuccess();
    }

    /// Toggling each box updates the tool tip of its own row (so each box knows its row); every
    /// box is left as it was.
    ::testing::AssertionResult boxesKnowTheirRows() const
    {
        for(size_t i = 0; i < panel->getCheckBoxes().size(); ++i)
        {
            for(int round = 0; round < 2; ++round)
            {
                box(i)->toggle();
                const std::string expected =
                    (box(i)->isChecked() ? "uncheck to disable filter '" : "check to enable filter '") +
                    row(i)->getLabel().toStdString() + "'";
                if(boxTip(i) != expected)
                    return ::testing::AssertionFailure() << "box " << i << ": " << boxTip(i) << ", not " << expected;
            }
        }
        return ::testing::AssertionSuccess();
    }

    /// Sends a mouse event with scene coordinates straight to the panel's scene.
    void sendSceneMouse(QEvent::Type type, QPointF scenePos, Qt::MouseButtons buttons,
                        Qt::MouseButton button = Qt::NoButton)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(scenePos);
        event.setScreenPos(scenePos.toPoint());
        event.setLastScenePos(mLastScenePos);
        event.setLastScreenPos(mLastScenePos.toPoint());
        event.setButtons(buttons);
        event.setButton(button);
        event.setAccepted(false);
        QApplication::sendEvent(panel->scene(), &event);
        mLastScenePos = scenePos;
    }

    /// The pointer moves to `scenePos` without a button (hover).
    void hoverTo(QPointF scenePos) { sendSceneMouse(QEvent::GraphicsSceneMouseMove, scenePos, Qt::NoButton); }

    QWidget host;
    QWidget* column;
    gui::FilterManager* panel;

private:
    QPointF mLastScenePos;
};

/// The entries of a popup menu: action texts, "---" for a separator.
struct MenuRecord
{
    bool shown = false;
    QString title;
    QObject* parent = nullptr;
    std::vector<std::string> entries;
    std::vector<QAction*> actions;
};

/// Calls `open`, which runs a popup menu; once it shows, records it and runs `step` on it (which
/// must close it, for instance by choosing an entry). A menu that never shows fails the test
/// after `open` returns.
inline MenuRecord withPopupMenu(const std::function<void()>& open, const std::function<void(QMenu*)>& step)
{
    MenuRecord record;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if(!menu || record.shown)
            return;
        record.shown = true;
        poll.stop();
        record.title = menu->title();
        record.parent = menu->parent();
        for(QAction* action : menu->actions())
        {
            record.entries.push_back(action->isSeparator() ? std::string("---") : action->text().toStdString());
            record.actions.push_back(action);
        }
        step(menu);
    });
    poll.start();
    open();
    EXPECT_TRUE(record.shown) << "no popup menu showed";
    return record;
}

/// Chooses the menu entry with that text as the keyboard would (Return on the active entry).
inline std::function<void(QMenu*)> choose(const QString& text)
{
    return [text](QMenu* menu) {
        for(QAction* action : menu->actions())
            if(action->text() == text)
            {
                menu->setActiveAction(action);
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(menu, &press);
                return;
            }
        ADD_FAILURE() << "no menu entry " << text.toStdString();
        menu->close();
    };
}

inline std::function<void(QMenu*)> closeMenu()
{
    return [](QMenu* menu) { menu->close(); };
}

/// A dialog step: clicks the dialog's OK button.
inline void clickOk(QWidget* dialog)
{
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Ok)->click();
}

/// A dialog step: clicks the dialog's Cancel button.
inline void clickCancel(QWidget* dialog)
{
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Cancel)->click();
}

} // namespace test
} // namespace tessal

#endif
