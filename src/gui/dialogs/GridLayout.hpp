// The dialog that edits the scalings and offsets of the registered grid layout.
#ifndef TESSAL_GUI_DIALOGS_GRID_LAYOUT_HPP
#define TESSAL_GUI_DIALOGS_GRID_LAYOUT_HPP

#include <tessal/gui/layouts/GridLayout.hpp>

#include <QDialog>

class Ui_GridLayoutDialog;

namespace tessal {
namespace gui {
namespace dialogs {

/// "GridLayout": the column and row scaling factors and the column and row offsets of the grid
/// layout registered as "grid-layout-default". Every change of a box is written into the layout at
/// once and takes effect at its next update; the layout is the only state, so closing the dialog
/// undoes nothing. Scalings range over 0.01 to 10 in steps of 0.1, offsets over the whole numbers
/// 0 to 1000. OK accepts; closing through the window frame rejects. GUI thread only.
class GridLayout : public QDialog
{
    Q_OBJECT

public:
    /// Builds the form, shows the dialog and sets the boxes to the layout's values, which the
    /// layout then takes back as the boxes hold them (an offset truncated toward zero, a value
    /// outside a box's range clamped). Without a registered grid layout the boxes keep their
    /// defaults (scalings 1, offsets 0) and changing them does nothing.
    explicit GridLayout(QWidget* parent = nullptr);
    ~GridLayout() override;

    GridLayout(const GridLayout&) = delete;
    GridLayout& operator=(const GridLayout&) = delete;

    /// Runs a dialog without parent modally (application-modal: the constructor's non-modal showing
    /// is undone first) and returns the result of `exec()`.
    static int execute();

public slots:
    /// Each sets one number of the registered grid layout, if there is one.
    void updateColumnScaling(double value);
    void updateRowScaling(double value);
    void updateColumnOffset(int value);
    void updateRowOffset(int value);
    /// The layout registered as "grid-layout-default", or null when it is of another class.
    layouts::GridLayout::Ptr getGridLayout() const;

private:
    Ui_GridLayoutDialog* mpUi;
};

} // namespace dialogs
} // namespace gui
} // namespace tessal

#endif
