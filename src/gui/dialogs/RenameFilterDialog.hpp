// The dialog that lets the user pick a filter row and type a new text for it; it runs modally
// while it is constructed.
#ifndef TESSAL_GUI_DIALOGS_RENAME_FILTER_DIALOG_HPP
#define TESSAL_GUI_DIALOGS_RENAME_FILTER_DIALOG_HPP

#include <QDialog>
#include <QObject>
#include <QString>

#include <string>
#include <vector>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace tessal {
namespace gui {

class FilterItem;

namespace dialogs {

/// "Rename Filter": a line edit "New regexp:" and a list "Filter:" with one entry
/// "<index>: <text>" per row, the first current. The constructor returns when the dialog is
/// closed; the answer is read afterwards. OK stores it before the dialog closes; Cancel, Escape
/// and the window's close button leave it unaccepted with empty texts.
class RenameFilterDialog : public QObject
{
    Q_OBJECT

public:
    /// Builds the dialog on a copy of `filters` and runs it modally.
    explicit RenameFilterDialog(const std::vector<FilterItem*>& filters);
    ~RenameFilterDialog() override;

    RenameFilterDialog(const RenameFilterDialog&) = delete;
    RenameFilterDialog& operator=(const RenameFilterDialog&) = delete;

    /// Builds the widgets into `dialog` (size 441 x 169) and connects the buttons.
    void setupUi(QDialog* dialog);
    /// Sets the title and the labels' texts (translated in the context "Dialog").
    void retranslateUi(QDialog* dialog);

    /// True when the dialog was closed with OK.
    bool isAccepted() const { return mAccepted; }
    /// The typed text when accepted; empty otherwise.
    const QString& getNewRegexp() const { return mNewRegexp; }
    /// The chosen entry (UTF-8) when accepted; empty otherwise.
    const std::string& getSelectedFilter() const { return mSelectedFilter; }

    /// The answer, for the caller to read once the constructor has returned: the typed text and
    /// the chosen entry (UTF-8) when the dialog was closed with OK (`mAccepted`); empty texts and
    /// false otherwise.
    QString mNewRegexp;
    std::string mSelectedFilter;
    bool mAccepted;

public slots:
    /// Stores the typed text and the chosen entry.
    void renameAccept();
    void renameReject();

private:
    QDialog mDialog;
    std::vector<FilterItem*> mFilterItems;
    QDialogButtonBox* mpButtonBox;
    QLabel* mpNewRegexp;
    QLabel* mpFilterLabel;
    QLineEdit* mpLineEdit;
    QComboBox* mpComboBox;
};

} // namespace dialogs
} // namespace gui
} // namespace tessal

#endif
