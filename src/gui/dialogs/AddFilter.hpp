// The dialog that asks for the regular-expression text of a new filter row and whether it starts
// enabled.
#ifndef TESSAL_GUI_DIALOGS_ADD_FILTER_HPP
#define TESSAL_GUI_DIALOGS_ADD_FILTER_HPP

#include <QDialog>
#include <QString>

class Ui_Dialog;

namespace tessal {
namespace gui {
namespace dialogs {

/// "Create New Regexp Filter": a line edit for the text and the check box "enable filter". It
/// shows itself when made; run it with `exec()` and read the answer when it was accepted.
class AddFilter : public QDialog
{
    Q_OBJECT

public:
    /// Builds the form (empty text, box unticked) as a child of `parent` and shows the dialog.
    explicit AddFilter(QWidget* parent);
    ~AddFilter() override;

    AddFilter(const AddFilter&) = delete;
    AddFilter& operator=(const AddFilter&) = delete;

    /// Runs the dialog modally and returns its result (`QDialog::Accepted` for OK).
    int exec() override;

    /// The typed text.
    QString getFilterRegexp() const;
    /// Whether "enable filter" is ticked.
    bool isEnabled() const;

private:
    Ui_Dialog* mpUi;
};

} // namespace dialogs
} // namespace gui
} // namespace tessal

#endif
