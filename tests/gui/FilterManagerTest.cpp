// The filter panel: rows and their check boxes in step, tool tips, the index check, the
// commands of the context menu with their dialogs and reports, and the menu itself.
#include <tessal/gui/FilterManager.hpp>

#include "FilterPanelTestSupport.hpp"
#include "support/ScopedEnvironment.hpp"
#include "support/TestSupport.hpp"

#include <vardek/logging/Logger.hpp>

#include <gtest/gtest.h>

#include <QAction>
#include <QInputDialog>
#include <QMessageBox>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessal {
namespace gui {
namespace {

using test::ModalDialogDriver;
using vardek::logging::ScopedCapture;

using FilterManagerTest = test::FilterPanelFixture;

using Strings = std::vector<std::string>;

/// What a report showed: a critical box with the panel as parent and the single button OK.
void expectReport(const test::DialogRecord& record, const char* title, const char* text)
{
    EXPECT_EQ(record.className, QStringLiteral("QMessageBox"));
    EXPECT_EQ(record.title, QString::fromUtf8(title));
    EXPECT_EQ(record.text, QString::fromUtf8(text));
    EXPECT_EQ(record.icon, QMessageBox::Critical);
    EXPECT_EQ(record.buttons, QMessageBox::Ok);
}

/// A step on the add-filter dialog: types the text, sets the box, clicks OK.
ModalDialogDriver::Step fillAddFilter(const QString& text, bool enable)
{
    // The text and the flag are captured by value, because the step runs later, when the dialog is
    // open, and the caller's temporary string is gone by then.
    return [text, enable](QWidget* dialog) {
        // The children are found by object name and used without a null check, so these names have
        // to match those in the dialog.
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(text);
        dialog->findChild<QCheckBox*>(QStringLiteral("checkBox"))->setChecked(enable);
        test::clickOk(dialog);
    };
}

TEST_F(FilterManagerTest, NewPanelHasNoRowsAndTheGeneralCommandsOnly)
{
    EXPECT_EQ(panel->filterCount(), 0u);
    EXPECT_TRUE(column->findChildren<QCheckBox*>().isEmpty());
    EXPECT_EQ(panel->getHoveredFilterItem(), nullptr);
    EXPECT_FALSE(panel->isHovering());
    EXPECT_TRUE(panel->scene()->items().isEmpty());
    EXPECT_EQ(panel->scene()->parent(), panel);
    // Without an index the scene keeps no search tree that would need updating whenever a row is
    // moved.
    EXPECT_EQ(panel->scene()->itemIndexMethod(), QGraphicsScene::NoIndex);
    EXPECT_EQ(panel->toolTip(), QStringLiteral("Custom Filters Manager Box"));
    EXPECT_EQ(panel->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(panel->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    EXPECT_EQ(panel->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(panel->alignment(), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(panel->minimumWidth(), 110);
    EXPECT_TRUE(panel->renderHints() & QPainter::Antialiasing);
    EXPECT_EQ(panel->cacheMode(), QGraphicsView::CacheBackground);
    EXPECT_EQ(panel->viewportUpdateMode(), QGraphicsView::BoundingRectViewportUpdate);
    EXPECT_EQ(panel->transformationAnchor(), QGraphicsView::AnchorUnderMouse);

    // Asked for by the panel itself (a right click), in the coordinates of its viewport.
    const test::MenuRecord menu =
        test::withPopupMenu([&] { emit panel->customContextMenuRequested(QPoint(20, 20)); }, test::closeMenu());
    EXPECT_EQ(menu.title, QStringLiteral("Context menu"));
    EXPECT_EQ(menu.parent, panel);
    // No row is under the pointer, so the two commands for the selected row and their separator
    // are absent.
    EXPECT_EQ(menu.entries, (Strings{"Add Regexp Filter", "Rename one Filter", "Swap Filters", "Remove one Filter",
                                     "Remove All Filters"}));
}

TEST_F(FilterManagerTest, NullCheckBoxColumnIsRefused)
{
    // The check is in the constructor, so no panel can exist without a column to put its boxes in.
    EXPECT_EQ(test::thrownText<std::invalid_argument>([] { FilterManager(nullptr, nullptr); }),
              "tessal::gui::FilterManager: the check-box column must not be null");
}

TEST_F(FilterManagerTest, RowsAndBoxesGoInStepWithTheirToolTips)
{
    // createFilter alone: an unchecked box without tool tip.
    EXPECT_EQ(panel->createFilter("^a.*"), 0u);
    // The new row's index is returned, 0 for the first. The tool tip of the box is not set by
    // createFilter but by addFilter, so a row made this way starts without one.
    EXPECT_TRUE(box(0)->toolTip().isEmpty());
    EXPECT_FALSE(box(0)->isChecked());
    // The text alone: unchecked, and the tool tip says how to enable it.
    panel->addFilter("");
    // With the flag.
    panel->addFilter("Mill.*lane", true);
    panel->addFilter("Zürich|Genève", false);

    // An empty text passed to addFilter is replaced by the default name, so the second row is not
    // blank. Special characters and non-ASCII letters are kept as they were given.
    EXPECT_EQ(texts(), (Strings{"^a.*", "CustomRegexpFilter", "Mill.*lane", "Zürich|Genève"}));
    EXPECT_TRUE(laidOut());
    EXPECT_EQ(rowTip(1), "Custom Filter 'CustomRegexpFilter'");
    EXPECT_EQ(boxTip(1), "check to enable filter 'CustomRegexpFilter'");
    EXPECT_FALSE(box(1)->isChecked());
    EXPECT_TRUE(box(2)->isChecked());
    EXPECT_EQ(boxTip(2), "uncheck to disable filter 'Mill.*lane'");
    EXPECT_EQ(boxTip(3), "check to enable filter 'Zürich|Genève'");
    for(size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(row(i)->scene(), panel->scene());
        // This asks whether the box would be visible if the column were shown, so the test does
        // not have to open a window.
        EXPECT_TRUE(box(i)->isVisibleTo(column));
    }

    // The user unticks and ticks the boxes.
    box(2)->click();
    // A click toggles the box as a user would, and the tool tip follows the new state: box 2 was
    // ticked, so its text turns from disabling to enabling.
    EXPECT_EQ(boxTip(2), "check to enable filter 'Mill.*lane'");
    box(1)->click();
    EXPECT_EQ(boxTip(1), "uncheck to disable filter 'CustomRegexpFilter'");
    EXPECT_TRUE(boxesKnowTheirRows());
}

TEST_F(FilterManagerTest, RemovingARowMovesTheRowsBelowUpWithTheirBoxes)
{
    for(const char* text : {"a", "b", "c"})
        panel->addFilter(text);
    // Only the last box is ticked, so that its state can be followed when the row moves from index
    // 2 to index 1.
    box(2)->setChecked(true);
    // The rectangle is taken before the removal and later compared with one that is lower by a
    // row's height of 30.
    const QRectF sceneRect = panel->sceneRect();
    QCheckBox* secondBox = box(1);
    QCheckBox* thirdBox = box(2);

    panel->removeFilter(FilterManager::filter_index_t(0));
    EXPECT_EQ(texts(), (Strings{"b", "c"}));
    // The remaining boxes are the same objects as before, moved up by one and not made anew; that
    // is why the tick survives.
    EXPECT_EQ(box(0), secondBox);
    EXPECT_EQ(box(1), thirdBox);
    EXPECT_TRUE(laidOut());
    EXPECT_EQ(column->findChildren<QCheckBox*>().size(), 2);
    EXPECT_EQ(panel->scene()->items().size(), 4); // two rows and their labels
    // Removing one row takes 30 off the bottom of the scene rectangle. The command that removes
    // all rows leaves the rectangle alone.
    EXPECT_EQ(panel->sceneRect(), sceneRect.adjusted(0, 0, 0, -30));
    EXPECT_TRUE(thirdBox->isChecked());
    // The boxes that moved up tell the rows they now stand beside.
    EXPECT_TRUE(boxesKnowTheirRows());

    // The rows go from the bottom up here, so row 0 still has its index when its turn comes.
    panel->removeFilter(row(1));
    panel->removeFilter(row(0));
    EXPECT_EQ(panel->filterCount(), 0u);
    EXPECT_TRUE(laidOut());
    EXPECT_EQ(column->height(), 0);
    // Each removal lowers the rectangle, and this makes sure that removing the last row does not
    // push its height below zero.
    EXPECT_GE(panel->sceneRect().height(), 0.0);
}

struct OutOfBounds
{
    // The method's name as it appears in the message, which tells the reader of the log which call
    // got the bad index.
    const char* caller;
    unsigned index;
    // The index is passed in separately, so the call and the expected message use the same number.
    std::function<void(FilterManager&, unsigned)> call;
};

TEST_F(FilterManagerTest, AnIndexPastTheRowsIsLoggedAndThrownBeforeAnythingChanges)
{
    // The first row is ticked, so its tool tip differs from that of an unticked one and a wrongly
    // refreshed tip would show.
    panel->addFilter("a", true);
    panel->addFilter("b");
    // With two rows the valid indices are 0 and 1. The value 2 is the first one past the end, and
    // 4294967295 is the largest 32-bit unsigned number, what -1 turns into. For swapFilters the
    // bad index stands once in the first place and once in the second, since both have to be
    // checked.
    const std::vector<OutOfBounds> calls = {
        {"removeFilter", 5, [](FilterManager& p, unsigned i) { p.removeFilter(FilterManager::filter_index_t(i)); }},
        {"renameFilter", 2,
         [](FilterManager& p, unsigned i) { p.renameFilter(FilterManager::filter_index_t(i), "x"); }},
        {"swapFilters", 7, [](FilterManager& p, unsigned i) { p.swapFilters(i, 0); }},
        {"swapFilters", 3, [](FilterManager& p, unsigned i) { p.swapFilters(1, i); }},
        {"updateToolTip", 2, [](FilterManager& p, unsigned i) { p.updateToolTip(i, true, true); }},
        {"refreshToolTip", 4294967295u, [](FilterManager& p, unsigned i) { p.refreshToolTip(i, false); }},
        {"dieOnIndex", 2, [](FilterManager& p, unsigned i) { p.dieOnIndex(i, ""); }},
    };
    for(const OutOfBounds& call : calls)
    {
        SCOPED_TRACE(call.caller);
        const std::string expected = std::string("tessal::gui::FilterManager::") + call.caller +
                                     ": the supplied index: " + std::to_string(call.index) + " is out of bounds [0, 1]";
        // The capture is made anew in each round, so the comparison below sees the messages of
        // this call alone.
        ScopedCapture capture;
        EXPECT_EQ(test::thrownText<std::runtime_error>([&] { call.call(*panel, call.index); }), expected);
        // Exactly one error is logged, with the same text as the exception, even for methods that
        // take two indices.
        EXPECT_EQ(capture.texts(vardek::logging::Error), Strings{expected});
        // The check comes before any change, so after a refused call the rows, their places and
        // the tool tips are as they were.
        EXPECT_EQ(texts(), (Strings{"a", "b"}));
        EXPECT_TRUE(laidOut());
        EXPECT_EQ(boxTip(0), "uncheck to disable filter 'a'");
    }
}

TEST_F(FilterManagerTest, WithoutRowsTheIndexRangeIsEmpty)
{
    // The upper bound is the number of rows less one. With no rows it is printed as -1 and not as
    // a huge unsigned number, and even index 0 is refused.
    EXPECT_EQ(test::thrownText<std::runtime_error>([&] { panel->removeFilter(FilterManager::filter_index_t(0)); }),
              "tessal::gui::FilterManager::removeFilter: the supplied index: 0 is out of bounds [0, -1]");
}

TEST_F(FilterManagerTest, SwappingExchangesRowsAndBoxesAndLeavesTheSecondRowWhereItIs)
{
    for(const char* text : {"a", "b", "c"})
        panel->addFilter(text);
    box(0)->setChecked(true);

    // Swapping a row with itself is allowed and changes nothing, neither the order nor the places.
    panel->swapFilters(0, 0);
    EXPECT_EQ(texts(), (Strings{"a", "b", "c"}));
    EXPECT_TRUE(laidOut());

    FilterItem* first = row(0);
    FilterItem* last = row(2);
    QCheckBox* firstBox = box(0);
    // The order of the arguments matters: the row at the first index gets its new index but is not
    // moved, while the row at the second index goes to its new slot at once.
    panel->swapFilters(2, 0);
    EXPECT_EQ(texts(), (Strings{"c", "b", "a"}));
    // The former row 0 is at once in slot 2; the former row 2 has index 0 but is still at y 60.
    EXPECT_EQ(first->getIndex(), 2u);
    // Both rows are at y 60 for now: one because 2 * 30 = 60 is its new slot, the other because it
    // has not left its old one.
    EXPECT_EQ(first->pos(), QPointF(0, 60));
    EXPECT_EQ(last->getIndex(), 0u);
    EXPECT_EQ(last->pos(), QPointF(0, 60));
    EXPECT_EQ(box(2), firstBox);
    // Unlike the rows, both boxes are moved at once. A box is 30 by 30 and has its top at 30 times
    // its index.
    EXPECT_EQ(firstBox->geometry(), QRect(0, 60, 30, 30));
    EXPECT_EQ(box(0)->geometry(), QRect(0, 0, 30, 30));

    // This moves the row into the slot of its index, 0 * 30 = 0. Until it is called, the row and
    // the box beside its slot are apart.
    last->updatePos();
    EXPECT_TRUE(laidOut());
    EXPECT_TRUE(boxesKnowTheirRows());
}

TEST_F(FilterManagerTest, RenamingByRowOrIndexTakesAnyTextAndRefreshesTheToolTips)
{
    panel->addFilter("a", true);
    panel->addFilter("b");

    panel->renameFilter(row(0), QStringLiteral("^a+$"));
    EXPECT_EQ(rowTip(0), "Custom Filter '^a+$'");
    // The row was added ticked, and renaming keeps that: the tip has the new text but still offers
    // to disable the filter.
    EXPECT_EQ(boxTip(0), "uncheck to disable filter '^a+$'");

    // An empty text is accepted as it is, without the default name that addFilter puts in its
    // place. The refusal of empty texts is in the rename commands that open a dialog, not in this
    // method.
    panel->renameFilter(FilterManager::filter_index_t(1), QString());
    EXPECT_EQ(texts(), (Strings{"^a+$", ""}));
    EXPECT_EQ(rowTip(1), "Custom Filter ''");
    EXPECT_EQ(boxTip(1), "check to enable filter ''");
}

TEST_F(FilterManagerTest, NullRowsAreReportedAndChangeNothing)
{
    panel->addFilter("a");
    ScopedCapture capture;
    ModalDialogDriver driver;
    // Both answers are queued before the calls, because a modal dialog does not let its caller go
    // on until it is closed. Each call opens one report.
    driver.then(ModalDialogDriver::press(QMessageBox::Ok)).then(ModalDialogDriver::press(QMessageBox::Ok));
    // The cast chooses the overload that takes a row, as opposed to the one that takes an index.
    panel->removeFilter(static_cast<FilterItem*>(nullptr));
    panel->renameFilter(static_cast<FilterItem*>(nullptr), QStringLiteral("x"));

    ASSERT_EQ(driver.records().size(), 2u);
    expectReport(driver.records()[0], "Cannot Remove Regexp Filter", "An invalid (null) filter pointer was provided!");
    expectReport(driver.records()[1], "Cannot Rename Regexp Filter", "An invalid (null) filter pointer was provided!");
    // The log has its own wording, in lower case and with the action in front, so it is compared
    // separately from the text of the box.
    EXPECT_EQ(capture.texts(vardek::logging::Error),
              (Strings{"cannot remove regexp filter - an invalid (null) filter pointer was provided",
                       "cannot rename regexp filter - an invalid (null) filter pointer was provided"}));
    EXPECT_EQ(texts(), Strings{"a"});
}

// --- commands ------------------------------------------------------------------------------

struct AddCase
{
    const char* typed;
    bool enable;
    // The text the row must end up with, which differs from what was typed when that was empty.
    const char* row;
};

TEST_F(FilterManagerTest, AddCommandTakesTheDialogsTextAndBox)
{
    // The last case leaves the line empty and accepts the dialog: the row is still made, under the
    // default name. An empty text is no reason to refuse a new filter, only a renaming.
    const AddCase cases[] = {{"^Mill", true, "^Mill"}, {"lane$", false, "lane$"}, {"", false, "CustomRegexpFilter"}};
    ModalDialogDriver driver;
    for(const AddCase& c : cases)
        driver.then(fillAddFilter(QString::fromUtf8(c.typed), c.enable));
    // The fourth dialog is cancelled, so four calls leave four dialog records but three rows.
    driver.then(test::clickCancel);
    for(size_t i = 0; i < 4; ++i)
        panel->addFilter();

    ASSERT_EQ(driver.records().size(), 4u);
    EXPECT_EQ(driver.records()[0].title, QStringLiteral("Create New Regexp Filter"));
    ASSERT_EQ(panel->filterCount(), 3u);
    for(size_t i = 0; i < 3; ++i)
    {
        // The trace names the case in a failure message, since the checks below are the same for
        // each.
        SCOPED_TRACE(i);
        EXPECT_EQ(texts()[i], cases[i].row);
        EXPECT_EQ(box(i)->isChecked(), cases[i].enable);
        EXPECT_EQ(boxTip(i), std::string(cases[i].enable ? "uncheck to disable filter '" : "check to enable filter '") +
                                 cases[i].row + "'");
    }
    EXPECT_TRUE(laidOut());
}

TEST_F(FilterManagerTest, SwapCommandNeedsTwoRowsAndExchangesTheChosenOnes)
{
    panel->addFilter("a");
    {
        // The block ends the life of this capture and driver before the next driver is set up for
        // the dialogs that follow.
        ScopedCapture capture;
        ModalDialogDriver driver;
        driver.then(ModalDialogDriver::press(QMessageBox::Ok));
        panel->swapFilters();
        // One record means that the report was the only dialog: with a single row the command
        // stops before it offers a choice.
        ASSERT_EQ(driver.records().size(), 1u);
        expectReport(driver.records()[0], "Cannot Swap Filters", "There are no two custom regexp filters!");
        EXPECT_TRUE(capture.contains(vardek::logging::Warning,
                                     "cannot swap regexp filters - there have to be at least two filters"));
    }

    panel->addFilter("b");
    panel->addFilter("c");
    ModalDialogDriver driver;
    driver.then([](QWidget* dialog) {
        // The second combo box is not touched and stands at the first row, so this swaps rows 2
        // and 0.
        dialog->findChild<QComboBox*>(QStringLiteral("mpComboBox1"))->setCurrentIndex(2);
        test::clickOk(dialog);
    });
    // Accepting at once chooses the first row twice; Cancel chooses nothing.
    driver.then(test::clickOk);
    // The boxes now name rows 0 and 1, so the order would change if the command read them after
    // Cancel.
    driver.then([](QWidget* dialog) {
        dialog->findChild<QComboBox*>(QStringLiteral("mpComboBox2"))->setCurrentIndex(1);
        test::clickCancel(dialog);
    });
    panel->swapFilters();
    EXPECT_EQ(texts(), (Strings{"c", "b", "a"}));
    // Unlike a bare swapFilters(a, b), the command puts both rows into their slots.
    EXPECT_TRUE(laidOut());
    // Each box has to act on the row it now stands beside, not on the one it was made for.
    EXPECT_TRUE(boxesKnowTheirRows());
    // These two calls use up the remaining steps: the first swaps a row with itself, the second is
    // cancelled. Neither may change the order.
    panel->swapFilters();
    panel->swapFilters();
    EXPECT_EQ(texts(), (Strings{"c", "b", "a"}));
    ASSERT_EQ(driver.records().size(), 3u);
    EXPECT_EQ(driver.records()[0].title, QStringLiteral("Swap Regexp Filters"));
}

TEST_F(FilterManagerTest, RenameCommandRenamesTheChosenRowAndRefusesAnEmptyText)
{
    {
        ScopedCapture capture;
        ModalDialogDriver driver;
        driver.then(ModalDialogDriver::press(QMessageBox::Ok));
        panel->renameFilter();
        // With no rows the report is the only dialog, and the rename dialog is not opened.
        ASSERT_EQ(driver.records().size(), 1u);
        expectReport(driver.records()[0], "Cannot Rename a Filter", "There are no custom regexp filters!");
        EXPECT_TRUE(capture.contains(vardek::logging::Warning, "cannot rename a regexp filter - there are no filters"));
    }

    panel->addFilter("a");
    panel->addFilter("b", true);
    ScopedCapture capture;
    ModalDialogDriver driver;
    // Three calls follow but four dialogs open: the rename that works, the one accepted without a
    // text, the report on it, and the cancelled one. The steps must be queued in this order.
    driver.then([](QWidget* dialog) {
        dialog->findChild<QComboBox*>(QStringLiteral("mpComboBox"))->setCurrentIndex(1);
        dialog->findChild<QLineEdit*>(QStringLiteral("mpLineEdit"))->setText(QStringLiteral("b|B"));
        test::clickOk(dialog);
    });
    driver.then(test::clickOk); // no new text
    driver.then(ModalDialogDriver::press(QMessageBox::Ok));
    // A text is typed before Cancel, so the row would change if the command read the line
    // regardless of how the dialog was closed.
    driver.then([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("mpLineEdit"))->setText(QStringLiteral("never"));
        test::clickCancel(dialog);
    });
    panel->renameFilter();
    EXPECT_EQ(texts(), (Strings{"a", "b|B"}));
    // The renamed row was added ticked, so its tip still speaks of disabling.
    EXPECT_EQ(boxTip(1), "uncheck to disable filter 'b|B'");
    EXPECT_EQ(rowTip(1), "Custom Filter 'b|B'");
    panel->renameFilter();
    panel->renameFilter();
    EXPECT_EQ(texts(), (Strings{"a", "b|B"}));

    ASSERT_EQ(driver.records().size(), 4u);
    EXPECT_EQ(driver.records()[0].title, QStringLiteral("Rename Filter"));
    // Index 2 is the third dialog, the report that follows the second rename dialog.
    expectReport(driver.records()[2], "Cannot Rename the Filter", "The provided new regexp is an empty string!");
    // The list holds a single warning: cancelling is an ordinary choice and is not logged.
    EXPECT_EQ(capture.texts(vardek::logging::Warning),
              Strings{"cannot rename a regexp filter - the provided new regexp is an empty string!"});
}

TEST_F(FilterManagerTest, RemoveCommandOffersTheRowsInAListAndRemovesTheChosenOne)
{
    {
        ScopedCapture capture;
        ModalDialogDriver driver;
        driver.then(ModalDialogDriver::press(QMessageBox::Ok));
        panel->removeFilter();
        ASSERT_EQ(driver.records().size(), 1u);
        expectReport(driver.records()[0], "Cannot Remove a Filter", "There are no custom regexp filters!");
        EXPECT_TRUE(capture.contains(vardek::logging::Warning, "cannot remove a regexp filter - there are no filters"));
    }

    for(const char* text : {"a", "b", "c"})
        panel->addFilter(text);
    // The step below writes to these variables by reference. That is sound because it runs while
    // removeFilter is waiting for the dialog, within their lifetime.
    QStringList offered;
    QString preselected;
    ModalDialogDriver driver;
    driver.then([&](QWidget* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        // Inside a lambda the assertion leaves only the lambda and not the test, but it keeps the
        // null pointer from being used.
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->labelText(), QStringLiteral("Filter:"));
        // The list cannot be edited, so the answer is one of the offered entries and needs no
        // check for free text.
        EXPECT_FALSE(input->isComboBoxEditable());
        offered = input->comboBoxItems();
        preselected = input->textValue();
        // An entry is the row's index, a colon and its text, so this chooses the row at index 1.
        input->setTextValue(QStringLiteral("1: b"));
        input->accept();
    });
    driver.then(ModalDialogDriver::cancel());
    panel->removeFilter();
    // The index in front keeps two rows with the same text apart in the list.
    EXPECT_EQ(offered, (QStringList{"0: a", "1: b", "2: c"}));
    EXPECT_EQ(preselected, QStringLiteral("0: a"));
    EXPECT_EQ(texts(), (Strings{"a", "c"}));
    EXPECT_TRUE(laidOut());
    // The second dialog is cancelled, and both remaining rows stay.
    panel->removeFilter();
    EXPECT_EQ(texts(), (Strings{"a", "c"}));
    ASSERT_EQ(driver.records().size(), 2u);
    EXPECT_EQ(driver.records()[0].title, QStringLiteral("Remove a Filter"));
}

TEST_F(FilterManagerTest, RemoveAllCommandAsksFirstAndKeepsTheSceneRectangle)
{
    {
        ScopedCapture capture;
        ModalDialogDriver driver;
        driver.then(ModalDialogDriver::press(QMessageBox::Ok));
        panel->removeFilters();
        ASSERT_EQ(driver.records().size(), 1u);
        expectReport(driver.records()[0], "Cannot Remove Regexp Filters",
                     "The custom regexp filters manager holds no filter whatsoever!");
        EXPECT_TRUE(capture.contains(vardek::logging::Warning,
                                     "cannot remove regexp filters - there are no filters to remove"));
    }

    for(const char* text : {"a", "b", "c"})
        panel->addFilter(text);
    // A row is made the selected one first, because the panel would otherwise keep a pointer to a
    // row that no longer exists once all are removed.
    hoverTo(row(1)->sceneBoundingRect().center());
    ASSERT_EQ(panel->getHoveredFilterItem(), row(1));
    const QRectF sceneRect = panel->sceneRect();

    ModalDialogDriver driver;
    // The first question is answered with No and must leave the rows alone; the second, answered
    // with Yes, removes them.
    driver.then(ModalDialogDriver::press(QMessageBox::No)).then(ModalDialogDriver::press(QMessageBox::Yes));
    panel->removeFilters();
    EXPECT_EQ(texts(), (Strings{"a", "b", "c"}));
    panel->removeFilters();
    EXPECT_EQ(panel->filterCount(), 0u);
    EXPECT_TRUE(panel->scene()->items().isEmpty());
    EXPECT_TRUE(column->findChildren<QCheckBox*>().isEmpty());
    EXPECT_EQ(column->height(), 0);
    // Both the selected row and the hovering state have to be reset, although no leave event was
    // sent.
    EXPECT_EQ(panel->getHoveredFilterItem(), nullptr);
    EXPECT_FALSE(panel->isHovering());
    // Here the rectangle keeps the height it had with three rows, whereas removing a single row
    // lowers it by 30.
    EXPECT_EQ(panel->sceneRect(), sceneRect);

    ASSERT_EQ(driver.records().size(), 2u);
    const test::DialogRecord& question = driver.records()[0];
    EXPECT_EQ(question.title, QStringLiteral("Confirm Deletion of All Regexp Filters"));
    EXPECT_EQ(question.text, QStringLiteral("All Custom Regexp Filters in the Filters Manager will be completely "
                                            "erased! Are you sure you want to continue?"));
    EXPECT_EQ(question.icon, QMessageBox::Question);
    // The question has two buttons, unlike the reports with their single OK, which only inform.
    EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
}

TEST_F(FilterManagerTest, SelectedCommandsActOnTheRowEnteredLast)
{
    for(const char* text : {"a", "b", "c"})
        panel->addFilter(text);
    // The pointer enters row 1 and leaves it again: the row stays the selected one.
    hoverTo(row(1)->sceneBoundingRect().center());
    EXPECT_TRUE(panel->isHovering());
    // The three rows end at y 3 * 30 = 90, so this point is well away from them and sends the
    // leave event.
    hoverTo(QPointF(250, 250));
    EXPECT_FALSE(panel->isHovering());
    // Hovering and selection are separate: the first ends with the leave event, the second lasts
    // until another row is entered or the row is removed.
    EXPECT_EQ(panel->getHoveredFilterItem(), row(1));

    QString offered;
    ScopedCapture capture;
    ModalDialogDriver driver;
    // Four steps serve three calls: a new text, an empty text, the report on the empty text, and a
    // cancelled dialog.
    driver.then([&](QWidget* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->labelText(), QStringLiteral("New Regexp:"));
        EXPECT_EQ(input->textEchoMode(), QLineEdit::Normal);
        offered = input->textValue();
        input->setTextValue(QStringLiteral("b+"));
        input->accept();
    });
    driver.then([](QWidget* dialog) {
        qobject_cast<QInputDialog*>(dialog)->setTextValue(QString());
        qobject_cast<QInputDialog*>(dialog)->accept();
    });
    driver.then(ModalDialogDriver::press(QMessageBox::Ok));
    driver.then(ModalDialogDriver::cancel());
    panel->renameSelectedFilter();
    // The dialog starts with the row's present text, so the user can edit it and need not type it
    // again.
    EXPECT_EQ(offered, QStringLiteral("b"));
    EXPECT_EQ(texts(), (Strings{"a", "b+", "c"}));
    panel->renameSelectedFilter();
    panel->renameSelectedFilter();
    EXPECT_EQ(texts(), (Strings{"a", "b+", "c"}));
    ASSERT_EQ(driver.records().size(), 4u);
    EXPECT_EQ(driver.records()[0].title, QStringLiteral("Input Filter Regexp"));
    // An empty text is refused here just as in the command that lets the user choose a row, with
    // the same report.
    expectReport(driver.records()[2], "Cannot Rename the Filter", "The provided new regexp is an empty string!");
    EXPECT_TRUE(capture.contains(vardek::logging::Warning,
                                 "cannot rename a regexp filter - the provided new regexp is an empty string!"));

    // Removing the selected row clears the selection.
    panel->removeSelectedFilter();
    EXPECT_EQ(texts(), (Strings{"a", "c"}));
    // The pointer has to be cleared together with the row, or the next selected command would work
    // on a deleted object.
    EXPECT_EQ(panel->getHoveredFilterItem(), nullptr);
    EXPECT_TRUE(laidOut());
}

TEST_F(FilterManagerTest, AfterTheSelectedRowIsGoneTheMenuHasNoSelectedCommandsAndTheyReport)
{
    for(const char* text : {"a", "b"})
        panel->addFilter(text);
    hoverTo(row(0)->sceneBoundingRect().center());
    // The pointer is over a row, so the menu starts with the two commands for it and a separator,
    // written as three dashes in the record. Choosing the second one removes that row while the
    // menu call is still running.
    const test::MenuRecord hovering = test::withPopupMenu([&] { panel->showContextMenu(QPoint(5, 5)); },
                                                          test::choose(QStringLiteral("Remove Selected Filter")));
    EXPECT_EQ(hovering.entries,
              (Strings{"Rename Selected Filter", "Remove Selected Filter", "---", "Add Regexp Filter",
                       "Rename one Filter", "Swap Filters", "Remove one Filter", "Remove All Filters"}));
    EXPECT_EQ(texts(), Strings{"b"});
    // The removal ends the hovering state itself, without a leave event from the row that is gone.
    EXPECT_FALSE(panel->isHovering());

    // Away from the rows: the general commands only.
    hoverTo(QPointF(250, 250));
    const test::MenuRecord away =
        test::withPopupMenu([&] { panel->showContextMenu(QPoint(250, 250)); }, test::closeMenu());
    // The separator and the two selected commands are gone, which takes the eight entries down to
    // five.
    EXPECT_EQ(away.entries.size(), 5u);

    ScopedCapture capture;
    ModalDialogDriver driver;
    // The two commands treat a missing selection differently: removing shows a report, which needs
    // OK, while renaming opens its input dialog, which is cancelled here.
    driver.then(ModalDialogDriver::press(QMessageBox::Ok)).then(ModalDialogDriver::cancel());
    panel->removeSelectedFilter();
    ASSERT_EQ(driver.records().size(), 1u);
    // This is the report that removeFilter gives for a null row, reached here through the command
    // for the selected row.
    expectReport(driver.records()[0], "Cannot Remove Regexp Filter", "An invalid (null) filter pointer was provided!");
    EXPECT_TRUE(capture.contains(vardek::logging::Error,
                                 "cannot remove regexp filter - an invalid (null) filter pointer was provided"));
    // Renaming the selected row offers an empty text; cancelled, nothing happens.
    panel->renameSelectedFilter();
    EXPECT_EQ(driver.records().size(), 2u);
    EXPECT_EQ(texts(), Strings{"b"});
}

TEST_F(FilterManagerTest, EachMenuMakesItsSevenActionsAnewWithTheirIcons)
{
    // Only direct children are counted, so actions that belong to widgets inside the panel do not
    // disturb the number.
    auto ownActions = [&] { return panel->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly); };
    // Counting from what is there at the start keeps the test independent of actions the panel may
    // already have.
    const int before = ownActions().size();
    const test::MenuRecord first =
        test::withPopupMenu([&] { panel->showContextMenu(QPoint(5, 5)); }, test::closeMenu());
    // Seven are made although no row is hovered and the menu shows five: the two for the selected
    // row are created either way.
    EXPECT_EQ(ownActions().size(), before + 7);
    const test::MenuRecord second =
        test::withPopupMenu([&] { panel->showContextMenu(QPoint(5, 5)); }, test::closeMenu());
    // The actions belong to the panel and not to the menu, so those of the first menu are still
    // there and the count grows by seven with each call.
    EXPECT_EQ(ownActions().size(), before + 14);

    for(size_t i = 0; i < second.actions.size(); ++i)
    {
        QAction* action = second.actions[i];
        // The first menu's actions are still alive, so their addresses cannot have been given to
        // new ones and the comparison of pointers is meaningful.
        EXPECT_NE(action, first.actions[i]);
        EXPECT_EQ(action->parent(), panel);
        EXPECT_FALSE(action->icon().isNull()) << second.entries[i];
        EXPECT_TRUE(action->isIconVisibleInMenu());
    }
    // The menu itself goes with the call.
    EXPECT_TRUE(panel->findChildren<QMenu*>().isEmpty());

    // Its entries run the commands.
    ModalDialogDriver driver;
    // The step for the dialog is queued before the menu opens, because choosing the entry leads
    // straight into the add-filter dialog.
    driver.then(fillAddFilter(QStringLiteral("via menu"), true));
    test::withPopupMenu([&] { panel->showContextMenu(QPoint(5, 5)); },
                        test::choose(QStringLiteral("Add Regexp Filter")));
    EXPECT_EQ(texts(), Strings{"via menu"});
    EXPECT_TRUE(box(0)->isChecked());
}

TEST_F(FilterManagerTest, WithoutIconsTheMenuIsNotShownAndTheFailureIs)
{
    test::TemporaryDirectory nowhere;
    // PKG_CONFIG_LIBDIR replaces the default search path of pkg-config and PKG_CONFIG_PATH adds to
    // it, so both have to point to the empty directory for an installed package not to be found.
    test::ScopedEnvironment environment({{"PKG_CONFIG_PATH", nowhere.path()}, {"PKG_CONFIG_LIBDIR", nowhere.path()}});
    const char* const notInstalled = "tessal::gui::IconManager: tessal is not installed - failed to find icon dir";

    ScopedCapture capture;
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::press(QMessageBox::Ok));
    // The menu is called for directly, without the popup helper, because no menu is going to open.
    // The failure ends in a report, and no exception reaches the caller.
    panel->showContextMenu(QPoint(5, 5));
    ASSERT_EQ(driver.records().size(), 1u);
    // The reason is shown word for word in the box, and the log has the same words after a prefix
    // of its own.
    expectReport(driver.records()[0], "Cannot Show the Context Menu", notInstalled);
    EXPECT_TRUE(
        capture.contains(vardek::logging::Error, std::string("cannot show the context menu - ") + notInstalled));
}

} // namespace
} // namespace gui
} // namespace tessal
