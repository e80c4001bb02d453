// The element dialog (a label and a type chosen from the caller's list) and the dock widget that
// closes itself, or quits the application, on a few keys.
#include <tessal/gui/dialogs/AddGraphElement.hpp>
#include <tessal/gui/dialogs/CustomDialog.hpp>

#include "support/ModalDialogDriver.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <string>

namespace tessal {
namespace gui {
namespace dialogs {
namespace {

using test::ModalDialogDriver;

TEST(AddGraphElementTest, FormIsBuiltAndShownWithTheTypesInTheirOrder)
{
    AddGraphElement dialog({QStringLiteral("tessal::Vertex"), QStringLiteral("MultiCommodityVertex")}, nullptr);
    // The constructor already shows the dialog, without making it modal; exec() further down then
    // runs it a second way.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.objectName(), QStringLiteral("AddGraphElement"));
    EXPECT_EQ(dialog.size(), QSize(422, 225));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add graph element"));

    struct Part
    {
        const char* name;
        QRect geometry;
    };
    for(const Part& part : {Part{"buttonBox", QRect(50, 170, 341, 32)}, Part{"labelLineEdit", QRect(140, 40, 171, 27)},
                            Part{"label", QRect(30, 40, 66, 17)}, Part{"typeComboBox", QRect(140, 110, 171, 27)},
                            Part{"label_2", QRect(30, 110, 66, 17)}})
    {
        // The parts are found by object name, so renaming one in the form breaks this lookup. Each
        // geometry is relative to the widget's parent.
        auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(part.name));
        ASSERT_NE(widget, nullptr) << part.name;
        EXPECT_EQ(widget->geometry(), part.geometry) << part.name;
    }
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Label"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("label_2"))->text(), QStringLiteral("Types"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons->orientation(), Qt::Horizontal);

    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("typeComboBox"));
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(1), QStringLiteral("MultiCommodityVertex"));
    // The first type in the list is preselected, so a type is available before the user picks one.
    EXPECT_EQ(dialog.getType(), QStringLiteral("tessal::Vertex"));
    EXPECT_EQ(dialog.getLabel(), QString());

    // The steps have to be queued before exec(), which does not return until its dialog is closed.
    // They are used in order, one for each dialog run: the first fills in and accepts this dialog,
    // the second cancels the other one.
    ModalDialogDriver driver;
    driver.then([](QWidget* shown) {
        shown->findChild<QLineEdit*>(QStringLiteral("labelLineEdit"))->setText(QStringLiteral("Spring Hill"));
        shown->findChild<QComboBox*>(QStringLiteral("typeComboBox"))->setCurrentIndex(1);
        shown->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    driver.then(
        [](QWidget* shown) { shown->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // The entries can still be read after the dialog has closed.
    EXPECT_EQ(dialog.getLabel(), QStringLiteral("Spring Hill"));
    EXPECT_EQ(dialog.getType(), QStringLiteral("MultiCommodityVertex"));
    AddGraphElement cancelled({QStringLiteral("tessal::Vertex")}, nullptr);
    EXPECT_EQ(cancelled.exec(), QDialog::Rejected);
    EXPECT_EQ(driver.records().size(), 2u);
}

TEST(AddGraphElementTest, WithoutTypesTheTypeIsEmpty)
{
    AddGraphElement dialog({}, nullptr);
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("typeComboBox"))->count(), 0);
    // An empty list leaves the combo box with no current entry, and the type comes back as an
    // empty string instead of failing.
    EXPECT_EQ(dialog.getType(), QString());
}

/// Counts the key presses that reach it from its children.
class KeyCatcher : public QWidget
{
public:
    int keys = 0;

protected:
    // Does not call the base class, so a key that arrives here is counted and goes no further up.
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

struct KeyCase
{
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    // When false the dock stays open, but it still has to swallow the key.
    bool closes;
};

TEST(CustomDialogTest, ClosingKeysCloseItAndNoKeyGoesFurther)
{
    // F4 and Escape close the dock with or without the modifiers tried here, while W does so with
    // Control but not with Alt or alone.
    const KeyCase cases[] = {
        {"Control+W", Qt::Key_W, Qt::ControlModifier, true},
        {"Alt+F4", Qt::Key_F4, Qt::AltModifier, true},
        {"F4", Qt::Key_F4, Qt::NoModifier, true},
        {"Control+F4", Qt::Key_F4, Qt::ControlModifier, true},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, true},
        {"Shift+Escape", Qt::Key_Escape, Qt::ShiftModifier, true},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, true},
        {"W", Qt::Key_W, Qt::NoModifier, false},
        {"Alt+W", Qt::Key_W, Qt::AltModifier, false},
        {"Q", Qt::Key_Q, Qt::NoModifier, false},
        {"Control+A", Qt::Key_A, Qt::ControlModifier, false},
        {"Return", Qt::Key_Return, Qt::NoModifier, false},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, false},
    };
    // Lives outside the loop, so its count runs over all cases, and each dock is destroyed before
    // its parent.
    KeyCatcher window;
    window.show();
    for(const KeyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CustomDialog dock;
        EXPECT_EQ(dock.features(),
                  QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
        EXPECT_EQ(dock.parentWidget(), nullptr);
        // Qt hands an ignored key press on to the parent widget. Without this parent the count
        // would stay at zero whatever the dock did.
        dock.setParent(&window);
        dock.show();
        ASSERT_TRUE(dock.isVisible());
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(&dock, &press);
        EXPECT_EQ(dock.isVisible(), !c.closes);
        EXPECT_EQ(window.keys, 0);
        EXPECT_TRUE(press.isAccepted());
    }
}

TEST(CustomDialogTest, ControlQQuitsTheApplication)
{
    CustomDialog dock;
    dock.show();
    // Quitting has no effect before the event loop runs, so the key is sent from a timer that
    // fires once exec() has started.
    QTimer::singleShot(0, &dock, [&dock] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier);
        QApplication::sendEvent(&dock, &press);
    });
    // Should the key not quit, the loop ends with 1 after a while.
    QTimer::singleShot(10000, [] { QApplication::exit(1); });
    // The exit code tells the two ways out apart: 0 from the key, 1 from the timeout of ten
    // seconds.
    EXPECT_EQ(QApplication::exec(), 0);
    // Control+Q ends the loop without closing the dock, unlike the closing keys above.
    EXPECT_TRUE(dock.isVisible());
}

} // namespace
} // namespace dialogs
} // namespace gui
} // namespace tessal
