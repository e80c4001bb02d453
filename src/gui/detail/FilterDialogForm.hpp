// The steps by which the rename and swap filter dialogs build their forms by hand: the window, the
// OK/Cancel box, each widget with its object name and geometry, and the buttons' connections.
#ifndef TESSAL_GUI_DETAIL_FILTER_DIALOG_FORM_HPP
#define TESSAL_GUI_DETAIL_FILTER_DIALOG_FORM_HPP

#include <QDialog>
#include <QLatin1String>
#include <QRect>

class QDialogButtonBox;
class QObject;

namespace tessal {
namespace gui {
namespace detail {

/// Names `dialog` "Dialog" when it has no object name yet, and gives it the size 441 x 169.
void prepareFilterDialog(QDialog* dialog);

/// A new `Widget` with `dialog` as its parent, the object name `objectName` and the geometry
/// `geometry`. Widgets made one after the other are also visited by Tab in that order.
template <typename Widget>
Widget* addFormWidget(QDialog* dialog, const char* objectName, const QRect& geometry)
{
    auto* widget = new Widget(dialog);
    widget->setObjectName(QLatin1String(objectName));
    widget->setGeometry(geometry);
    return widget;
}

/// The dialogs' button box "mpButtonBox" at (230, 120, 181, 32): horizontal, with OK and Cancel.
QDialogButtonBox* addFilterButtonBox(QDialog* dialog);

/// Connects the box's `accepted()` first to `acceptSlot` of `receiver` and then to the dialog's
/// `accept()`, its `rejected()` first to `rejectSlot` and then to the dialog's `reject()` (so the
/// receiver stores the answer before the dialog closes); then the dialog's slots by name. The slots
/// are given as `SLOT(...)`.
void connectFilterDialogButtons(QDialogButtonBox* buttonBox, QObject* receiver, const char* acceptSlot,
                                const char* rejectSlot, QDialog* dialog);

} // namespace detail
} // namespace gui
} // namespace tessal

#endif
