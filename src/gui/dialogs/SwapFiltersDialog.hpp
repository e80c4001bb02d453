// The dialog that lets the user pick two filter rows to exchange; it runs modally while it is
// constructed.
#ifndef TESSAL_GUI_DIALOGS_SWAP_FILTERS_DIALOG_HPP
#define TESSAL_GUI_DIALOGS_SWAP_FILTERS_DIALOG_HPP

#include <QDialog>
#include <QObject>

#include <string>
#include <vector>

class QComboBox;
class QDialogButtonBox;
class QLabel;

namespace tessal {
namespace gui {

class FilterItem;

namespace dialogs {

/// "Swap Regexp Filters": two lists "Filter Index:" with one entry "<index>: <text>" per row,
/// both starting at the first. The constructor returns when the dialog is closed; the answer is
/// read afterwards. OK stores it before the dialog closes; Cancel, Escape and the window's close
/// button leave it unaccepted with empty texts. Choosing the same row twice is passed on.
class SwapFiltersDialog : public QObject
{
    Q_OBJECT

public:
    /// Builds the dialog on a copy of `filters` and runs it modally.
    explicit SwapFiltersDialog(const std::vector<FilterItem*>& filters);
    ~SwapFiltersDialog() override;

    SwapFiltersDialog(const SwapFiltersDialog&) = delete;
    SwapFiltersDialog& operator=(const SwapFiltersDialog&) = delete;

    /// Builds the widgets into `dialog` (size 441 x 169) and connects the buttons.
    void setupUi(QDialog* dialog);
    /// Sets the title and the labels' texts (translated in the context "Dialog").
    void retranslateUi(QDialog* dialog);

    /// True when the dialog was closed with OK.
    bool isAccepted() const { return mAccepted; }
    /// The entry chosen in the first list (UTF-8) when accepted; empty otherwise.
    const std::string& getFirstFilter() const { return mFirstFilter; }
    /// The entry chosen in the second list (UTF-8) when accepted; empty otherwise.
    const std::string& getSecondFilter() const { return mSecondFilter; }

    /// The answer, for the caller to read once the constructor has returned: the entries chosen
    /// in the first and the second list (UTF-8) when the dialog was closed with OK (`mAccepted`);
    /// empty texts and false otherwise.
    std::string mFirstFilter;
    std::string mSecondFilter;
    bool mAccepted;

public slots:
    /// Stores the entries chosen in both lists.
    void swapAccept();
    void swapReject();

private:
    QDialog mDialog;
    std::vector<FilterItem*> mFilterItems;
    QDialogButtonBox* mpButtonBox;
    QLabel* mpFilter1Label;
    QLabel* mpFilter2Label;
    QComboBox* mpComboBox1;
    QComboBox* mpComboBox2;
};

} // namespace dialogs
} // namespace gui
} // namespace tessal

#endif
