/*
 * Keeps a panel of filter rows and a column of check boxes in step: two parallel lists hold row i
 * and box i, and a map leads from a box back to its row. Operations that add, remove or swap rows
 * update the lists, the map, the row indices and the geometry together, since a toggled box finds
 * its row through the map. Menu commands run inside `guarded`, ask the user through a dialog, turn
 * the chosen entry into an index and call the throwing overloads, where `dieOnIndex` refuses bad
 * indices. The hovered row links pointer movement to the commands on the selected filter.
 */
#include <tessal/gui/FilterManager.hpp>

#include <tessal/Log.hpp>
#include <tessal/gui/ActionCommander.hpp>
#include <tessal/gui/IconManager.hpp>
#include <tessal/gui/detail/FilterEntries.hpp>
#include <tessal/gui/dialogs/AddFilter.hpp>
#include <tessal/gui/dialogs/RenameFilterDialog.hpp>
#include <tessal/gui/dialogs/SwapFiltersDialog.hpp>

#include <QAction>
#include <QCheckBox>
#include <QGraphicsScene>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRectF>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace tessal {
namespace gui {

namespace {

// Row positions, check-box geometry and the column height are all computed from this one value,
// which keeps a box level with its row.
constexpr int Height = FilterItem::sHeight;

using filter_index_t = FilterItem::filter_index_t;
// Stands for "no such row": `dieOnIndex` refuses it, because an index has to be below the number
// of rows.
constexpr filter_index_t NoIndex = std::numeric_limits<filter_index_t>::max();

/// The decimal number at the start of a list entry "<index>: <text>", with an optional sign when
/// `isSigned`. A number that no row index can have (negative, too large, or none at all) gives
/// `NoIndex`, which the index check then refuses.
filter_index_t leadingNumber(const std::string& entry, bool isSigned)
{
    // "12: abc" gives 1, then 12, and stops at the colon. With `isSigned`, "+3: x" gives 3, "-0:
    // x" gives 0 and "-3: x" gives `NoIndex`.
    size_t position = 0;
    bool negative = false;
    // Without `isSigned` a sign is not skipped, so the digit loop stops at once and the result is
    // `NoIndex`.
    if(isSigned && position < entry.size() && (entry[position] == '-' || entry[position] == '+'))
        negative = entry[position++] == '-';
    const size_t firstDigit = position;
    unsigned long long value = 0;
    // The cast is required: `std::isdigit` is undefined for negative values, which bytes of UTF-8
    // text can have where `char` is signed.
    for(; position < entry.size() && std::isdigit(static_cast<unsigned char>(entry[position])); ++position)
    {
        value = value * 10 + static_cast<unsigned>(entry[position] - '0');
        // Checked after each digit, so `value` is below 2^32 before the next multiplication and a
        // long run of digits cannot overflow it. "4294967295" already gives `NoIndex`.
        if(value >= NoIndex)
            return NoIndex;
    }
    if(position == firstDigit || (negative && value != 0))
        return NoIndex;
    return static_cast<filter_index_t>(value);
}

// The text is joined by concatenation and not through `QString::arg`, so a sequence such as "%1"
// in a regular expression stays as typed.
QString checkBoxToolTip(bool checked, const QString& text)
{
    return (checked ? QStringLiteral("uncheck to disable filter '") : QStringLiteral("check to enable filter '")) +
           text + QStringLiteral("'");
}

} // namespace

FilterManager::FilterManager(QWidget* checkBoxColumn, QWidget* parent)
    : QGraphicsView(parent)
    , mpCheckBoxColumn(checkBoxColumn)
    , mpHoveredFilterItem(nullptr)
    , mHovering(false)
{
    // Refused here because the column becomes the parent of the check boxes and its height is set
    // on each addition and removal.
    if(!checkBoxColumn)
        throw std::invalid_argument("tessal::gui::FilterManager: the check-box column must not be null");

    // A view does not own the scene it is given; making the scene a child of the view ties their
    // lifetimes together.
    auto* scene = new QGraphicsScene(this);
    // The scene's own enumerator, not the row constant above: items are then not kept in a search
    // tree, which spares updating one while rows are dragged.
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(scene);

    setToolTip(QStringLiteral("Custom Filters Manager Box"));
    setCacheMode(QGraphicsView::CacheBackground);
    // With this policy Qt emits `customContextMenuRequested` for a context-menu request, the
    // signal connected below; under the default policy `showContextMenu` would not be called.
    setContextMenuPolicy(Qt::CustomContextMenu);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    // A scene smaller than the viewport is centred by default, which would shift the rows away
    // from their check boxes; here row 0 starts at the top left.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHint(QPainter::Antialiasing, true);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setMinimumWidth(110);

    connect(this, SIGNAL(customContextMenuRequested(const QPoint&)), this, SLOT(showContextMenu(QPoint)));
}

// The scene is destroyed with the view and deletes the rows still in it. The check boxes are
// children of the column and live until it goes, while Qt drops their connections to the panel.
FilterManager::~FilterManager() = default;

// --- rows ----------------------------------------------------------------------------------

FilterManager::filter_index_t FilterManager::createFilter(const std::string& regexp)
{
    // Taken before the row is appended, so it is the new row's index: with two rows present, n is
    // 2 and the row goes to y 60.
    const filter_index_t n = filterCount();
    auto* item = new FilterItem(this, n, regexp.empty() ? std::string("CustomRegexpFilter") : regexp);
    // Listed before it is placed: a row is kept between the first and last slot of its panel, and
    // the last slot has to be its own by then.
    mFilterItems.push_back(item);
    scene()->addItem(item);
    item->setPos(0, Height * static_cast<double>(n));

    const auto m = static_cast<filter_index_t>(mCheckBoxes.size());
    auto* checkBox = new QCheckBox(mpCheckBoxColumn);
    // For m = 2 the column grows to 90 and the new box takes y 60 to 90, the last slot.
    mpCheckBoxColumn->setFixedHeight(Height * static_cast<int>(m + 1));
    checkBox->setGeometry(0, Height * static_cast<int>(m), Height, Height);
    // A child widget added to a parent that is already visible stays hidden until it is shown.
    checkBox->show();
    mCheckBoxes.push_back(checkBox);
    mCheckBoxIndices[checkBox] = m;
    // Connected once the box is in the list and the map, so the first toggle already finds its
    // row.
    connect(checkBox, SIGNAL(stateChanged(int)), this, SLOT(updateToolTip(int)));
    return m;
}

void FilterManager::addFilter(const std::string& regexp, bool enable)
{
    const filter_index_t index = createFilter(regexp);
    // Checking the box runs updateToolTip(int) through its stateChanged.
    mCheckBoxes[index]->setChecked(enable);
    // Needed for `enable` false: the new box is unchecked already, so `setChecked` changes
    // nothing, no signal comes and the tool tip would stay empty.
    updateToolTip(index, enable, enable);
}

void FilterManager::addFilter(const std::string& regexp)
{
    refreshToolTip(createFilter(regexp), false);
}

void FilterManager::removeFilter(FilterItem* item)
{
    // `removeSelectedFilter` passes null when no row has been entered, so this case is reported to
    // the user and not thrown.
    if(!item)
    {
        TESSAL_LOG_TEXT(Error, "cannot remove regexp filter - an invalid (null) filter pointer was provided");
        showFailure(QT_TR_NOOP("Cannot Remove Regexp Filter"),
                    QT_TR_NOOP("An invalid (null) filter pointer was provided!"));
        return;
    }
    // Read before the row is deleted; it is the only link to the matching check box and list
    // positions.
    const filter_index_t index = item->getIndex();
    // The menu commands and the hover getter use this pointer later, so it must not outlive the
    // row.
    if(item == mpHoveredFilterItem)
    {
        mpHoveredFilterItem = nullptr;
        mHovering = false;
    }
    // The destructor of a graphics item takes it out of its scene, so no separate removal is
    // needed.
    delete item;
    mFilterItems.erase(mFilterItems.begin() + index);

    QCheckBox* checkBox = mCheckBoxes[index];
    // The entry goes together with its box, so the map holds no key for a deleted widget.
    mCheckBoxIndices.erase(checkBox);
    delete checkBox;
    mCheckBoxes.erase(mCheckBoxes.begin() + index);

    // Both lists are already shorter here. Removing row 1 of three leaves j = 1 alone: the former
    // row 2 gets index 1 and moves, with its box, from y 60 to y 30.
    for(filter_index_t j = index; j < filterCount(); ++j)
    {
        mFilterItems[j]->setIndex(j);
        mFilterItems[j]->updatePos();
        placeCheckBox(j);
        // The boxes below moved up a row: their recorded rows follow, so that each still names
        // its own row when it is toggled.
        mCheckBoxIndices[mCheckBoxes[j]] = j;
    }
    mpCheckBoxColumn->setFixedHeight(Height * static_cast<int>(filterCount()));

    QRectF rect = sceneRect();
    // Clamped so that a rectangle lower than one row ends at height 0 and not at a negative
    // height.
    rect.setHeight(std::max(0.0, rect.height() - Height));
    setSceneRect(rect);
}

void FilterManager::removeFilter(filter_index_t index)
{
    dieOnIndex(index, "removeFilter");
    removeFilter(mFilterItems[index]);
}

void FilterManager::renameFilter(FilterItem* item, QString regexp)
{
    if(!item)
    {
        TESSAL_LOG_TEXT(Error, "cannot rename regexp filter - an invalid (null) filter pointer was provided");
        showFailure(QT_TR_NOOP("Cannot Rename Regexp Filter"),
                    QT_TR_NOOP("An invalid (null) filter pointer was provided!"));
        return;
    }
    const filter_index_t index = item->getIndex();
    item->setLabel(std::move(regexp));
    // The size test only keeps the subscript in range. The flag has no effect on the tool tip, as
    // `refreshToolTip` reads the box's state itself, and an index without a row is refused there.
    refreshToolTip(index, index < mCheckBoxes.size() && mCheckBoxes[index]->isChecked());
}

void FilterManager::renameFilter(filter_index_t index, QString regexp)
{
    // Checked first, so a bad index throws before any text changes.
    dieOnIndex(index, "renameFilter");
    mFilterItems[index]->setLabel(std::move(regexp));
    refreshToolTip(index, mCheckBoxes[index]->isChecked());
}

void FilterManager::swapFilters(filter_index_t a, filter_index_t b)
{
    // Both indices are checked before the first exchange, so a failure leaves the panel as it was.
    dieOnIndex(a, "swapFilters");
    dieOnIndex(b, "swapFilters");

    // `swapFilters(0, 1)` on rows X, Y gives Y, X: Y moves to y 0, while X gets index 1 but keeps
    // its position. A caller that is dragging a row therefore passes that row's index as `a`.
    std::swap(mFilterItems[a], mFilterItems[b]);
    mFilterItems[b]->setIndex(b);
    mFilterItems[a]->setIndex(a);
    // The row now at b stays where it is: while it is dragged, it stays under the pointer.
    mFilterItems[a]->updatePos();

    // The boxes travel with their rows, so a filter keeps its enabled state and tool tip. No box
    // is toggled, hence no `stateChanged` is emitted.
    std::swap(mCheckBoxes[a], mCheckBoxes[b]);
    mCheckBoxIndices[mCheckBoxes[a]] = a;
    mCheckBoxIndices[mCheckBoxes[b]] = b;
    placeCheckBox(a);
    placeCheckBox(b);
}

void FilterManager::placeCheckBox(filter_index_t index)
{
    mCheckBoxes[index]->setGeometry(0, Height * static_cast<int>(index), Height, Height);
}

// --- tool tips and index check -------------------------------------------------------------

void FilterManager::updateToolTip(filter_index_t index, bool checked, bool)
{
    dieOnIndex(index, "updateToolTip");
    mCheckBoxes[index]->setToolTip(checkBoxToolTip(checked, mFilterItems[index]->getLabel()));
}

void FilterManager::refreshToolTip(filter_index_t index, bool flag)
{
    dieOnIndex(index, "refreshToolTip");
    updateToolTip(index, mCheckBoxes[index]->isChecked(), flag);
}

void FilterManager::refreshView(bool) {}

void FilterManager::dieOnIndex(filter_index_t index, const std::string& caller) const
{
    const size_t n = mFilterItems.size();
    if(index < n)
        return;
    // Without rows the range is empty: its upper bound is shown as -1.
    const std::string bound = n == 0 ? std::string("-1") : std::to_string(n - 1);
    // Index 5 with three rows reads "the supplied index: 5 is out of bounds [0, 2]".
    const std::string message = "tessal::gui::FilterManager::" + (caller.empty() ? std::string("dieOnIndex") : caller) +
                                ": the supplied index: " + std::to_string(index) + " is out of bounds [0, " + bound +
                                "]";
    // Logged here for direct callers; when thrown inside a slot, `guarded` logs the message again
    // with the name of the command.
    TESSAL_LOG_TEXT(Error, message);
    throw std::runtime_error(message);
}

// --- reports -------------------------------------------------------------------------------

void FilterManager::showFailure(const char* title, const char* text)
{
    // `tr` looks the strings up at run time; callers wrap their literals in `QT_TR_NOOP` so that
    // the translation tools can collect them.
    QMessageBox::critical(this, tr(title), tr(text), QMessageBox::Ok);
}

template <typename Work>
void FilterManager::guarded(const char* what, const char* title, Work work)
{
    // The slots are called from Qt's event handling, through which an exception must not
    // propagate, so it ends here as a log line and a message box.
    try
    {
        work();
    }
    catch(const std::exception& failure)
    {
        TESSAL_LOG_TEXT(Error, std::string("cannot ") + what + " - " + failure.what());
        QMessageBox::critical(this, tr(title), QString::fromStdString(failure.what()), QMessageBox::Ok);
    }
}

// --- slots ---------------------------------------------------------------------------------

void FilterManager::addFilter()
{
    guarded("add a regexp filter", QT_TR_NOOP("Cannot Add a Filter"), [this] {
        dialogs::AddFilter dialog(nullptr);
        if(dialog.exec() == QDialog::Accepted)
            addFilter(dialog.getFilterRegexp().toStdString(), dialog.isEnabled());
    });
}

void FilterManager::swapFilters()
{
    guarded("swap regexp filters", QT_TR_NOOP("Cannot Swap Filters"), [this] {
        if(mFilterItems.size() < 2)
        {
            TESSAL_LOG_TEXT(Warning, "cannot swap regexp filters - there have to be at least two filters");
            showFailure(QT_TR_NOOP("Cannot Swap Filters"), QT_TR_NOOP("There are no two custom regexp filters!"));
            return;
        }
        dialogs::SwapFiltersDialog dialog(mFilterItems);
        if(!dialog.isAccepted())
            return;
        // Entries start with the row's index, as in "2: abc", so the row is found by number even
        // when two filters have the same text.
        const filter_index_t a = leadingNumber(dialog.getFirstFilter(), false);
        const filter_index_t b = leadingNumber(dialog.getSecondFilter(), false);
        if(a == b)
            return;
        swapFilters(a, b);
        // `swapFilters(a, b)` leaves the row now at b where it was, for the sake of dragging.
        // Nothing is dragged here, so it is placed explicitly: after swapping 0 and 2, the former
        // row 0 moves to y 60.
        mFilterItems[b]->setIndex(b);
        mFilterItems[b]->updatePos();
    });
}

void FilterManager::renameFilter()
{
    guarded("rename a regexp filter", QT_TR_NOOP("Cannot Rename a Filter"), [this] {
        if(mFilterItems.empty())
        {
            TESSAL_LOG_TEXT(Warning, "cannot rename a regexp filter - there are no filters");
            showFailure(QT_TR_NOOP("Cannot Rename a Filter"), QT_TR_NOOP("There are no custom regexp filters!"));
            return;
        }
        dialogs::RenameFilterDialog dialog(mFilterItems);
        if(!dialog.isAccepted())
            return;
        // The empty text is refused in this command only; the `renameFilter` overloads that take a
        // row or an index accept it.
        if(dialog.getNewRegexp().isEmpty())
        {
            TESSAL_LOG_TEXT(Warning, "cannot rename a regexp filter - the provided new regexp is an empty string!");
            showFailure(QT_TR_NOOP("Cannot Rename the Filter"),
                        QT_TR_NOOP("The provided new regexp is an empty string!"));
            return;
        }
        // A number that names no row becomes `NoIndex`; the overload then throws and `guarded`
        // shows the message.
        renameFilter(leadingNumber(dialog.getSelectedFilter(), true), dialog.getNewRegexp());
    });
}

void FilterManager::removeFilter()
{
    guarded("remove a regexp filter", QT_TR_NOOP("Cannot Remove a Filter"), [this] {
        if(mFilterItems.empty())
        {
            TESSAL_LOG_TEXT(Warning, "cannot remove a regexp filter - there are no filters");
            showFailure(QT_TR_NOOP("Cannot Remove a Filter"), QT_TR_NOOP("There are no custom regexp filters!"));
            return;
        }
        bool accepted = false;
        // The list is not editable, so the answer is one of the offered entries; the first is
        // preselected.
        const QString chosen = QInputDialog::getItem(this, tr("Remove a Filter"), tr("Filter:"),
                                                     detail::filterEntries(mFilterItems), 0, false, &accepted);
        if(accepted && !chosen.isEmpty())
            removeFilter(leadingNumber(chosen.toStdString(), false));
    });
}

void FilterManager::removeFilters()
{
    guarded("remove the regexp filters", QT_TR_NOOP("Cannot Remove Regexp Filters"), [this] {
        if(mFilterItems.empty())
        {
            TESSAL_LOG_TEXT(Warning, "cannot remove regexp filters - there are no filters to remove");
            showFailure(QT_TR_NOOP("Cannot Remove Regexp Filters"),
                        QT_TR_NOOP("The custom regexp filters manager holds no filter whatsoever!"));
            return;
        }
        const QMessageBox::StandardButton answer = QMessageBox::question(
            this, tr("Confirm Deletion of All Regexp Filters"),
            tr("All Custom Regexp Filters in the Filters Manager will be completely erased! Are you sure you want to "
               "continue?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        // Closing the box without an answer counts as a refusal too.
        if(answer != QMessageBox::Yes)
            return;
        // Deletes directly, as renumbering and moving rows that are about to go would be wasted.
        // Until the lists are cleared below they hold pointers to deleted objects, so nothing that
        // reads them may come in between.
        for(FilterItem* item : mFilterItems)
            delete item;
        for(QCheckBox* checkBox : mCheckBoxes)
            delete checkBox;
        mFilterItems.clear();
        mCheckBoxes.clear();
        mCheckBoxIndices.clear();
        mpHoveredFilterItem = nullptr;
        mHovering = false;
        mpCheckBoxColumn->setFixedHeight(0);
    });
}

void FilterManager::renameSelectedFilter()
{
    guarded("rename the selected regexp filter", QT_TR_NOOP("Cannot Rename the Filter"), [this] {
        bool accepted = false;
        // The field starts with the current text of the row entered last, which stays recorded
        // after the pointer leaves the row. Without such a row it starts empty.
        const QString answer =
            QInputDialog::getText(this, tr("Input Filter Regexp"), tr("New Regexp:"), QLineEdit::Normal,
                                  mpHoveredFilterItem ? mpHoveredFilterItem->getLabel() : QString(), &accepted);
        if(!accepted)
            return;
        if(answer.isEmpty())
        {
            TESSAL_LOG_TEXT(Warning, "cannot rename a regexp filter - the provided new regexp is an empty string!");
            showFailure(QT_TR_NOOP("Cannot Rename the Filter"),
                        QT_TR_NOOP("The provided new regexp is an empty string!"));
            return;
        }
        // With no row entered yet the pointer is null, which the overload reports itself.
        renameFilter(mpHoveredFilterItem, answer);
    });
}

void FilterManager::removeSelectedFilter()
{
    guarded("remove the selected regexp filter", QT_TR_NOOP("Cannot Remove Regexp Filter"),
            [this] { removeFilter(mpHoveredFilterItem); });
}

void FilterManager::updateToolTip(int state)
{
    guarded("update a filter's tool tip", QT_TR_NOOP("Cannot Update the Tool Tip"), [this, state] {
        // `sender()` is valid only while the slot is running, which holds here because `guarded`
        // calls the work at once. A sender that is no check box casts to null, and null is not a
        // key of the map.
        auto found = mCheckBoxIndices.find(qobject_cast<QCheckBox*>(sender()));
        // Only the panel's own check boxes tell which row they belong to.
        if(found == mCheckBoxIndices.end())
            return;
        dieOnIndex(found->second, "updateToolTip(int)");
        // Qt's unchecked state is 0; the partial and the full check are both non-zero and count as
        // checked.
        updateToolTip(found->second, state != 0, true);
    });
}

void FilterManager::showContextMenu(QPoint pos)
{
    guarded("show the context menu", QT_TR_NOOP("Cannot Show the Context Menu"), [this, pos] {
        ActionCommander commander(this);
        QMenu menu(tr("Context menu"), this);
        const IconManager* icons = IconManager::getInstance();

        QAction* add = commander.addAction("Add Regexp Filter", SLOT(addFilter()), icons->getIcon("addFeature"));
        QAction* rename =
            commander.addAction("Rename one Filter", SLOT(renameFilter()), icons->getIcon("featureLabel"));
        QAction* swap = commander.addAction("Swap Filters", SLOT(swapFilters()), icons->getIcon("swap"));
        QAction* renameSelected =
            commander.addAction("Rename Selected Filter", SLOT(renameSelectedFilter()), icons->getIcon("featureLabel"));
        QAction* remove = commander.addAction("Remove one Filter", SLOT(removeFilter()), icons->getIcon("remove"));
        QAction* removeSelected =
            commander.addAction("Remove Selected Filter", SLOT(removeSelectedFilter()), icons->getIcon("remove"));
        QAction* removeAll =
            commander.addAction("Remove All Filters", SLOT(removeFilters()), icons->getIcon("removeAll"));

        // Tells whether the pointer is over a row now, unlike the row pointer, which outlasts the
        // hover; over empty space the two commands for the selected row are left out.
        if(mHovering)
        {
            menu.addAction(renameSelected);
            menu.addAction(removeSelected);
            menu.addSeparator();
        }
        // The order of these calls sets the order in the menu, independent of the order in which
        // the actions were made.
        menu.addAction(add);
        menu.addAction(rename);
        menu.addAction(swap);
        menu.addAction(remove);
        menu.addAction(removeAll);
        // The view hands the position over in the coordinates of its viewport.
        menu.exec(viewport()->mapToGlobal(pos));
    });
}

} // namespace gui
} // namespace tessal
