// The filter panel: named regular-expression filters as rows, each with an enable check box in a
// column beside the panel, added, renamed, swapped and removed through a context menu.
#ifndef TESSAL_GUI_FILTER_MANAGER_HPP
#define TESSAL_GUI_FILTER_MANAGER_HPP

#include <tessal/gui/FilterItem.hpp>

#include <QGraphicsView>
#include <QPoint>
#include <QString>

#include <map>
#include <string>
#include <vector>

class QCheckBox;
class QWidget;

namespace tessal {
namespace gui {

/// A graphics view with a scene of its own whose rows (`FilterItem`) hold a filter text and,
/// through the row's check box, an enabled state, for display and editing only: the panel creates
/// or applies no filter of the graph model and emits no signal. Row i has index i and lies at
/// (0, 30·i); its check box has the geometry (0, 30·i, 30, 30) in the check-box column, which the
/// application supplies and lays out beside the panel, and whose height the panel keeps at 30 per
/// row. Rows are reordered by dragging and edited in place by a double-click.
///
/// The public operations throw as documented; the slots (the context-menu commands) catch every
/// failure, log it at priority 2 and show it in a critical message box. GUI thread only.
class FilterManager : public QGraphicsView
{
    Q_OBJECT

    // The rows set the hover state.
    friend class FilterItem;

public:
    typedef FilterItem::filter_index_t filter_index_t;

    /// An empty panel, a child of `parent`, whose check boxes go into `checkBoxColumn` (not owned).
    /// \throws std::invalid_argument when `checkBoxColumn` is null
    FilterManager(QWidget* checkBoxColumn, QWidget* parent);
    ~FilterManager() override;

    FilterManager(const FilterManager&) = delete;
    FilterManager& operator=(const FilterManager&) = delete;

    /// Adds a row with the text (UTF-8; "CustomRegexpFilter" when empty) and an unchecked check box
    /// without tool tip; returns the row's index.
    filter_index_t createFilter(const std::string& regexp);
    /// Adds a row whose check box is checked when `enable`, with its tool tip.
    void addFilter(const std::string& regexp, bool enable);
    /// Adds a row with an unchecked check box and its tool tip.
    void addFilter(const std::string& regexp);

    /// Removes the row and its check box and moves the rows below it up; the view's scene
    /// rectangle loses one row's height. A null row is reported (logged at priority 2 and shown).
    void removeFilter(FilterItem* item);
    /// Removes the row with that index.
    /// \throws std::runtime_error (see `dieOnIndex`) when there is no such row
    void removeFilter(filter_index_t index);

    /// Gives the row a new text (also an empty one) and refreshes the tool tips. A null row is
    /// reported (logged at priority 2 and shown).
    void renameFilter(FilterItem* item, QString regexp);
    /// Gives the row with that index a new text (also an empty one) and refreshes the tool tips.
    /// \throws std::runtime_error (see `dieOnIndex`) when there is no such row
    void renameFilter(filter_index_t index, QString regexp);

    /// Exchanges the rows a and b with their check boxes: each takes the other's index; the row
    /// now at a moves to its slot, the row now at b stays where it is (while dragged it stays under
    /// the pointer) until it is placed.
    /// \throws std::runtime_error (see `dieOnIndex`) when a or b names no row; nothing changes
    void swapFilters(filter_index_t a, filter_index_t b);

    /// The check box's tool tip becomes "uncheck to disable filter '<text>'" when `checked`,
    /// otherwise "check to enable filter '<text>'". The last flag has no effect.
    /// \throws std::runtime_error (see `dieOnIndex`) when there is no such row
    void updateToolTip(filter_index_t index, bool checked, bool);
    /// `updateToolTip` with the check box's current state.
    /// \throws std::runtime_error (see `dieOnIndex`) when there is no such row
    void refreshToolTip(filter_index_t index, bool);
    /// Called after a row's text changed; has no effect.
    void refreshView(bool);

    /// Returns when `index` names a row.
    /// \throws std::runtime_error "tessal::gui::FilterManager::<caller>: the supplied index:
    ///         <index> is out of bounds [0, <rows - 1>]" ("dieOnIndex" for an empty caller; the
    ///         bound is -1 without rows), also logged at priority 2
    void dieOnIndex(filter_index_t index, const std::string& caller) const;

    /// The number of rows.
    filter_index_t filterCount() const { return static_cast<filter_index_t>(mFilterItems.size()); }
    /// The rows in index order.
    const std::vector<FilterItem*>& getFilterItems() const { return mFilterItems; }
    /// The check box of each row, in index order.
    const std::vector<QCheckBox*>& getCheckBoxes() const { return mCheckBoxes; }
    /// The row the pointer entered last (null when none, or when that row was removed).
    FilterItem* getHoveredFilterItem() const { return mpHoveredFilterItem; }
    /// True while the pointer is over a row.
    bool isHovering() const { return mHovering; }

public slots:
    /// Asks for a new filter in the add-filter dialog and adds it.
    void addFilter();
    /// Asks for two rows in the swap dialog and exchanges them (at least two rows needed).
    void swapFilters();
    /// Asks for a row and its new text in the rename dialog (an empty text is refused).
    void renameFilter();
    /// Asks for the row to remove in a list.
    void removeFilter();
    /// Asks whether every row is to go, and removes them all on Yes.
    void removeFilters();
    /// Asks for a new text of the row entered last (an empty text is refused).
    void renameSelectedFilter();
    /// Removes the row entered last.
    void removeSelectedFilter();
    /// Updates the tool tip of the sending check box (connected to each one's `stateChanged`).
    void updateToolTip(int state);
    /// The context menu at `pos` (panel coordinates): "Rename Selected Filter" and "Remove
    /// Selected Filter" while the pointer is over a row, then always "Add Regexp Filter", "Rename
    /// one Filter", "Swap Filters", "Remove one Filter" and "Remove All Filters". Each call makes
    /// the seven actions anew, owned by the panel.
    void showContextMenu(QPoint pos);

private:
    /// Shows a reported failure: a critical box with the panel as parent, the title and text
    /// translated, and the button OK.
    void showFailure(const char* title, const char* text);
    /// Runs a slot's work; a failure is logged at priority 2 ("cannot <what> - <message>") and
    /// shown in a critical box under `title` with the message.
    template <typename Work>
    void guarded(const char* what, const char* title, Work work);
    /// Gives check box `index` the geometry of its slot.
    void placeCheckBox(filter_index_t index);

    std::vector<FilterItem*> mFilterItems;
    QWidget* mpCheckBoxColumn;
    std::vector<QCheckBox*> mCheckBoxes;
    std::map<QCheckBox*, filter_index_t> mCheckBoxIndices;
    FilterItem* mpHoveredFilterItem;
    bool mHovering;
};

} // namespace gui
} // namespace tessal

#endif
