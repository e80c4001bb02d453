// The filter dialogs: the add-filter form, and the rename and swap dialogs that run modally while
// they are constructed and keep the answer given with OK.
#include <tessal/gui/FilterManager.hpp>
#include <tessal/gui/dialogs/AddFilter.hpp>
#include <tessal/gui/dialogs/RenameFilterDialog.hpp>
#include <tessal/gui/dialogs/SwapFiltersDialog.hpp>

#include "support/ModalDialogDriver.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace tessal {
namespace gui {
namespace dialogs {
namespace {

using test::ModalDialogDriver;

/// A child widget's class, geometry and text as the form makes it.
struct Part
{
    // Object name the form gives the widget; expectParts looks the widget up by it and also uses
    // it to label failures.
    const char* name;
    // Compared with the class name in the widget's meta-object, so it must be the exact Qt class;
    // a subclass with its own Q_OBJECT would not match.
    const char* className;
    // Relative to the dialog, because expectParts also requires each widget to be a direct child
    // of it.
    QRect geometry;
    const char* text; ///< label and check-box texts; null for others
};

// Checks every listed part against the dialog. The list need not be complete: extra widgets go
// unnoticed here, which is why the order check, comparing whole name lists, complements it.
void expectParts(QWidget* dialog, const std::vector<Part>& parts)
{
    for(const Part& part : parts)
    {
        SCOPED_TRACE(part.name);
        // The search covers all descendants, so the parent is checked separately below; a widget
        // nested in a container would be found but fail there.
        auto* widget = dialog->findChild<QWidget*>(QString::fromLatin1(part.name));
        // Ends only this helper, since ASSERT returns from the function it stands in. Later parts
        // are then skipped, while the calling test goes on.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(), dialog);
        EXPECT_STREQ(widget->metaObject()->className(), part.className);
        EXPECT_EQ(widget->geometry(), part.geometry);
        // The casts choose which extra checks apply. A label or check box listed with null text is
        // compared with an empty string, as fromUtf8 turns null into a null QString.
        if(auto* label = qobject_cast<QLabel*>(widget))
        {
            EXPECT_EQ(label->text(), QString::fromUtf8(part.text));
        }
        if(auto* box = qobject_cast<QCheckBox*>(widget))
        {
            EXPECT_EQ(box->text(), QString::fromUtf8(part.text));
        }
        if(auto* buttons = qobject_cast<QDialogButtonBox*>(widget))
        {
            EXPECT_EQ(buttons->orientation(), Qt::Horizontal);
            EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        }
    }
}

/// The dialog's own widgets (its direct children) in the order they were made and in the order
/// the focus chain (Tab) visits them: both must be `names`.
void expectCreationAndTabOrder(QWidget* dialog, const QStringList& names)
{
    QStringList created;
    for(QObject* child : dialog->children())
    {
        // Children that are not widgets, such as layouts, are left out. QObject appends children
        // as they are parented, so the list follows creation as long as no widget is raised or
        // lowered.
        if(child->isWidgetType())
            created << child->objectName();
    }
    EXPECT_EQ(created, names);
    QStringList tabbed;
    // The focus chain is a ring through the whole window, so the walk ends when it comes back to
    // the dialog itself.
    for(QWidget* widget = dialog->nextInFocusChain(); widget != dialog; widget = widget->nextInFocusChain())
    {
        // The chain also runs through inner widgets, such as the push buttons inside the button
        // box; only direct children belong in the comparison.
        if(widget->parentWidget() == dialog)
            tabbed << widget->objectName();
    }
    EXPECT_EQ(tabbed, names);
}

// Needs a button box in the dialog that holds the requested button, as neither pointer is checked.
// The click is synchronous: whatever the dialog does on accept or reject has started when this
// returns.
void clickButton(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    dialog->findChild<QDialogButtonBox*>()->button(which)->click();
}

void pressEscape(QWidget* dialog)
{
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    // QDialog answers an Escape key press with reject().
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog, &escape);
}

/// The ways to leave a dialog without OK.
struct Dismissal
{
    const char* name;
    // Run on the open dialog from inside a driver step; it has to close the dialog, or the modal
    // constructor would not return.
    ModalDialogDriver::Step step;
};

// Covers three separate routes: the button box's Cancel, the key handler and the window's close
// event. Tests loop over the returned temporary, which lives until the loop ends, so their lambdas
// may hold references to its elements.
std::vector<Dismissal> dismissals()
{
    return {{"Cancel", [](QWidget* dialog) { clickButton(dialog, QDialogButtonBox::Cancel); }},
            {"Escape", pressEscape},
            {"close button", [](QWidget* dialog) { dialog->close(); }}};
}

// Unlike the rename and swap dialogs, this form appears without blocking, so its initial state can
// be read directly. The same object is then run with exec() to obtain an answer.
TEST(AddFilterTest, FormIsBuiltAndShownAndAnswersWithTextAndBox)
{
    AddFilter dialog(nullptr);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.objectName(), QStringLiteral("Dialog"));
    EXPECT_EQ(dialog.size(), QSize(441, 169));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create New Regexp Filter"));
    expectParts(&dialog, {{"buttonBox", "QDialogButtonBox", QRect(230, 120, 181, 32), nullptr},
                          {"label", "QLabel", QRect(20, 16, 91, 31), "Filter regexp:"},
                          {"lineEdit", "QLineEdit", QRect(120, 20, 291, 27), nullptr},
                          {"checkBox", "QCheckBox", QRect(120, 70, 111, 22), "enable filter"}});
    EXPECT_EQ(dialog.getFilterRegexp(), QString());
    // Expected to report the form's check box: false while it is untouched, true after the click
    // made in the step below.
    EXPECT_FALSE(dialog.isEnabled());

    // Steps are queued before exec(), which blocks until the dialog closes. The first step answers
    // `dialog`, the second `cancelled`.
    ModalDialogDriver driver;
    driver.then([](QWidget* shown) {
        shown->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(QStringLiteral("^Genève$"));
        shown->findChild<QCheckBox*>(QStringLiteral("checkBox"))->click();
        clickButton(shown, QDialogButtonBox::Ok);
    });
    driver.then([](QWidget* shown) { clickButton(shown, QDialogButtonBox::Cancel); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.getFilterRegexp(), QStringLiteral("^Genève$"));
    EXPECT_TRUE(dialog.isEnabled());
    AddFilter cancelled(nullptr);
    EXPECT_EQ(cancelled.exec(), QDialog::Rejected);
    // Two records for two exec() calls: merely constructing and showing the forms used up no step.
    EXPECT_EQ(driver.records().size(), 2u);
}

/// Rows "a" and "b|c" in a panel of their own.
class FilterRowsTest : public ::testing::Test
{
protected:
    // The body runs after both members exist. Rows are listed with their index in front, so these
    // two appear as "0: a" and "1: b|c".
    FilterRowsTest()
    {
        panel.addFilter("a");
        panel.addFilter("b|c", true);
    }

    // Declared before `panel`, which receives its address: members are built in this order and
    // destroyed in reverse, so the column outlives the panel.
    QWidget column;
    FilterManager panel{&column, nullptr};
};

using RenameFilterDialogTest = FilterRowsTest;

// The step runs while the RenameFilterDialog constructor is still executing. Everything about the
// open form is therefore checked inside the step, and the kept answer after construction.
TEST_F(RenameFilterDialogTest, ListsTheRowsAndKeepsTheAnswerGivenWithOk)
{
    QStringList entries;
    // Starts at a value that no selected row has, so the later check for 0 also fails if the step
    // never ran.
    int current = -1;
    ModalDialogDriver driver;
    driver.then([&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("Dialog"));
        EXPECT_EQ(dialog->size(), QSize(441, 169));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Rename Filter"));
        expectParts(dialog, {{"mpButtonBox", "QDialogButtonBox", QRect(230, 120, 181, 32), nullptr},
                             {"mpNewRegexp", "QLabel", QRect(20, 16, 91, 31), "New regexp:"},
                             {"mpFilterLabel", "QLabel", QRect(20, 70, 91, 31), "Filter:"},
                             {"mpLineEdit", "QLineEdit", QRect(120, 20, 291, 27), nullptr},
                             {"mpComboBox", "QComboBox", QRect(117, 70, 291, 27), nullptr}});
        // The line edit comes before the filter label here, so Tab goes through the upper row
        // before the lower one.
        expectCreationAndTabOrder(dialog, {"mpButtonBox", "mpNewRegexp", "mpLineEdit", "mpFilterLabel", "mpComboBox"});
        auto* list = dialog->findChild<QComboBox*>(QStringLiteral("mpComboBox"));
        for(int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        // Read before the step selects row 1; otherwise the initial selection would be lost.
        current = list->currentIndex();
        list->setCurrentIndex(1);
        dialog->findChild<QLineEdit*>(QStringLiteral("mpLineEdit"))->setText(QStringLiteral("Zürich"));
        clickButton(dialog, QDialogButtonBox::Ok);
    });
    RenameFilterDialog dialog(panel.getFilterItems());
    // The constructor returned after the dialog closed.
    EXPECT_EQ(driver.pending(), 0u);
    // The index prefix is added to the regexp, and the "|" in the second one does not split the
    // entry.
    EXPECT_EQ(entries, (QStringList{"0: a", "1: b|c"}));
    EXPECT_EQ(current, 0);
    EXPECT_TRUE(dialog.isAccepted());
    EXPECT_EQ(dialog.getNewRegexp(), QStringLiteral("Zürich"));
    // The answer is the whole entry, index included, not just the regexp "b|c".
    EXPECT_EQ(dialog.getSelectedFilter(), "1: b|c");
    // The answer stands in the members the caller reads.
    EXPECT_TRUE(dialog.mAccepted);
    EXPECT_EQ(dialog.mNewRegexp, QStringLiteral("Zürich"));
    EXPECT_EQ(dialog.mSelectedFilter, "1: b|c");
}

// Text is typed before each dismissal, so the empty answers afterwards show that input is dropped
// and not merely absent.
TEST_F(RenameFilterDialogTest, LeftWithoutOkItKeepsNoAnswer)
{
    for(const Dismissal& dismissal : dismissals())
    {
        SCOPED_TRACE(dismissal.name);
        // A new driver for each round keeps the record count at one per dialog.
        ModalDialogDriver driver;
        driver.then([&](QWidget* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("mpLineEdit"))->setText(QStringLiteral("typed"));
            dismissal.step(dialog);
        });
        RenameFilterDialog dialog(panel.getFilterItems());
        EXPECT_FALSE(dialog.isAccepted());
        EXPECT_EQ(dialog.getNewRegexp(), QString());
        EXPECT_EQ(dialog.getSelectedFilter(), "");
        EXPECT_FALSE(dialog.mAccepted);
        EXPECT_EQ(dialog.mNewRegexp, QString());
        EXPECT_EQ(dialog.mSelectedFilter, "");
        EXPECT_EQ(driver.records().size(), 1u);
    }
}

using SwapFiltersDialogTest = FilterRowsTest;

// Two dialogs are built in turn, each taking one queued step: the first is accepted untouched, the
// second after one list has moved.
TEST_F(SwapFiltersDialogTest, BothListsStartAtTheFirstRowAndOkKeepsTheChoice)
{
    ModalDialogDriver driver;
    driver.then([&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("Dialog"));
        EXPECT_EQ(dialog->size(), QSize(441, 169));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Swap Regexp Filters"));
        expectParts(dialog, {{"mpButtonBox", "QDialogButtonBox", QRect(230, 120, 181, 32), nullptr},
                             {"mpFilter1Label", "QLabel", QRect(20, 16, 91, 31), "Filter Index:"},
                             {"mpFilter2Label", "QLabel", QRect(20, 70, 91, 31), "Filter Index:"},
                             {"mpComboBox1", "QComboBox", QRect(117, 16, 291, 27), nullptr},
                             {"mpComboBox2", "QComboBox", QRect(117, 70, 291, 27), nullptr}});
        expectCreationAndTabOrder(dialog,
                                  {"mpButtonBox", "mpFilter1Label", "mpFilter2Label", "mpComboBox1", "mpComboBox2"});
        for(const char* name : {"mpComboBox1", "mpComboBox2"})
        {
            auto* list = dialog->findChild<QComboBox*>(QString::fromLatin1(name));
            EXPECT_EQ(list->count(), 2) << name;
            EXPECT_EQ(list->currentText(), QStringLiteral("0: a")) << name;
            EXPECT_EQ(list->itemText(1), QStringLiteral("1: b|c")) << name;
        }
        // Accepted at once: the same row twice.
        clickButton(dialog, QDialogButtonBox::Ok);
    });
    driver.then([](QWidget* dialog) {
        // Only the first list moves. The answers "1: b|c" and "0: a" then differ, so swapped
        // getters would be noticed.
        dialog->findChild<QComboBox*>(QStringLiteral("mpComboBox1"))->setCurrentIndex(1);
        clickButton(dialog, QDialogButtonBox::Ok);
    });

    SwapFiltersDialog same(panel.getFilterItems());
    EXPECT_TRUE(same.isAccepted());
    EXPECT_EQ(same.getFirstFilter(), "0: a");
    EXPECT_EQ(same.getSecondFilter(), "0: a");

    SwapFiltersDialog chosen(panel.getFilterItems());
    EXPECT_TRUE(chosen.isAccepted());
    EXPECT_EQ(chosen.getFirstFilter(), "1: b|c");
    EXPECT_EQ(chosen.getSecondFilter(), "0: a");
    // The answer stands in the members the caller reads.
    EXPECT_TRUE(chosen.mAccepted);
    EXPECT_EQ(chosen.mFirstFilter, "1: b|c");
    EXPECT_EQ(chosen.mSecondFilter, "0: a");
}

// The second list is moved to row 1 before leaving, so a choice that leaked through would show up
// as "1: b|c" instead of an empty string.
TEST_F(SwapFiltersDialogTest, LeftWithoutOkItKeepsNoAnswer)
{
    for(const Dismissal& dismissal : dismissals())
    {
        SCOPED_TRACE(dismissal.name);
        ModalDialogDriver driver;
        driver.then([&](QWidget* dialog) {
            dialog->findChild<QComboBox*>(QStringLiteral("mpComboBox2"))->setCurrentIndex(1);
            dismissal.step(dialog);
        });
        SwapFiltersDialog dialog(panel.getFilterItems());
        EXPECT_FALSE(dialog.isAccepted());
        EXPECT_EQ(dialog.getFirstFilter(), "");
        EXPECT_EQ(dialog.getSecondFilter(), "");
        EXPECT_FALSE(dialog.mAccepted);
        EXPECT_EQ(dialog.mFirstFilter, "");
        EXPECT_EQ(dialog.mSecondFilter, "");
    }
}

} // namespace
} // namespace dialogs
} // namespace gui
} // namespace tessal
