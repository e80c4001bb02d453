/*
 * Lets the user pick two entries from identical lists and hands them on as text, without
 * exchanging anything itself. The form is filled and its buttons are wired before exec() blocks
 * the constructor, and swapAccept() then copies both selections into the answer members.
 */
#include <tessal/gui/dialogs/SwapFiltersDialog.hpp>

#include <tessal/gui/detail/FilterDialogForm.hpp>
#include <tessal/gui/detail/FilterEntries.hpp>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QRect>

namespace tessal {
namespace gui {
namespace dialogs {

SwapFiltersDialog::SwapFiltersDialog(const std::vector<FilterItem*>& filters)
    : QObject(nullptr)
    , mAccepted(false)
    , mDialog(nullptr, Qt::WindowFlags())
    , mFilterItems(filters)
    , mpButtonBox(nullptr)
    , mpFilter1Label(nullptr)
    , mpFilter2Label(nullptr)
    , mpComboBox1(nullptr)
    , mpComboBox2(nullptr)
{
    setupUi(&mDialog);
    // The slots run on this object while its constructor is still waiting here, so whatever they
    // use must be set up before this call.
    mDialog.exec();
}

SwapFiltersDialog::~SwapFiltersDialog() = default;

void SwapFiltersDialog::setupUi(QDialog* dialog)
{
    detail::prepareFilterDialog(dialog);

    // In this order, which is also the tab order.
    mpButtonBox = detail::addFilterButtonBox(dialog);
    mpFilter1Label = detail::addFormWidget<QLabel>(dialog, "mpFilter1Label", QRect(20, 16, 91, 31));
    mpFilter2Label = detail::addFormWidget<QLabel>(dialog, "mpFilter2Label", QRect(20, 70, 91, 31));
    mpComboBox1 = detail::addFormWidget<QComboBox>(dialog, "mpComboBox1", QRect(117, 16, 291, 27));
    mpComboBox2 = detail::addFormWidget<QComboBox>(dialog, "mpComboBox2", QRect(117, 70, 291, 27));
    const QStringList entries = detail::filterEntries(mFilterItems);
    // Both lists get the same entries in the same order, so equal positions mean the same filter.
    for(const QString& entry : entries)
    {
        mpComboBox1->addItem(entry);
        mpComboBox2->addItem(entry);
    }

    retranslateUi(dialog);
    detail::connectFilterDialogButtons(mpButtonBox, this, SLOT(swapAccept()), SLOT(swapReject()), dialog);
}

void SwapFiltersDialog::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("Dialog", "Swap Regexp Filters"));
    mpFilter1Label->setText(QCoreApplication::translate("Dialog", "Filter Index:"));
    mpFilter2Label->setText(QCoreApplication::translate("Dialog", "Filter Index:"));
}

void SwapFiltersDialog::swapAccept()
{
    mAccepted = true;
    // The answer follows the lists, not the rows: "1: b" picked in the upper list and "0: a" in
    // the lower one are stored in that order.
    mFirstFilter = mpComboBox1->currentText().toStdString();
    mSecondFilter = mpComboBox2->currentText().toStdString();
}

void SwapFiltersDialog::swapReject()
{
    // The texts need no clearing, since only swapAccept() writes them and the constructor runs the
    // dialog once.
    mAccepted = false;
}

} // namespace dialogs
} // namespace gui
} // namespace tessal
