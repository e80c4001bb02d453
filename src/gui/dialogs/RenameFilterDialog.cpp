/*
 * Collects a replacement text and a filter entry through a modal form and keeps them as plain
 * values. The constructor first builds the form and then enters exec(), whose nested event loop
 * delivers the button clicks to the two slots. Only the accepting slot copies widget contents into
 * the answer members, so closing the form in another way leaves them empty.
 */
#include <tessal/gui/dialogs/RenameFilterDialog.hpp>

#include <tessal/gui/detail/FilterDialogForm.hpp>
#include <tessal/gui/detail/FilterEntries.hpp>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRect>

namespace tessal {
namespace gui {
namespace dialogs {

RenameFilterDialog::RenameFilterDialog(const std::vector<FilterItem*>& filters)
    : QObject(nullptr)
    , mAccepted(false)
    , mDialog(nullptr, Qt::WindowFlags())
    , mFilterItems(filters)
    , mpButtonBox(nullptr)
    , mpNewRegexp(nullptr)
    , mpFilterLabel(nullptr)
    , mpLineEdit(nullptr)
    , mpComboBox(nullptr)
{
    setupUi(&mDialog);
    // The result code is dropped because mAccepted already carries the outcome.
    mDialog.exec();
}

RenameFilterDialog::~RenameFilterDialog() = default;

void RenameFilterDialog::setupUi(QDialog* dialog)
{
    detail::prepareFilterDialog(dialog);

    // In this order, which is also the tab order.
    mpButtonBox = detail::addFilterButtonBox(dialog);
    mpNewRegexp = detail::addFormWidget<QLabel>(dialog, "mpNewRegexp", QRect(20, 16, 91, 31));
    mpLineEdit = detail::addFormWidget<QLineEdit>(dialog, "mpLineEdit", QRect(120, 20, 291, 27));
    mpFilterLabel = detail::addFormWidget<QLabel>(dialog, "mpFilterLabel", QRect(20, 70, 91, 31));
    mpComboBox = detail::addFormWidget<QComboBox>(dialog, "mpComboBox", QRect(117, 70, 291, 27));
    for(const QString& entry : detail::filterEntries(mFilterItems))
        mpComboBox->addItem(entry);

    // Must follow the creation of the labels, whose pointers are null until then.
    retranslateUi(dialog);
    // SLOT() matches slots by name at run time, so renaming one still compiles but breaks its
    // connection.
    detail::connectFilterDialogButtons(mpButtonBox, this, SLOT(renameAccept()), SLOT(renameReject()), dialog);
}

void RenameFilterDialog::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("Dialog", "Rename Filter"));
    mpNewRegexp->setText(QCoreApplication::translate("Dialog", "New regexp:"));
    mpFilterLabel->setText(QCoreApplication::translate("Dialog", "Filter:"));
}

void RenameFilterDialog::renameAccept()
{
    mAccepted = true;
    mNewRegexp = mpLineEdit->text();
    // With no entries in the list the current text is empty, and OK still counts as accepted.
    mSelectedFilter = mpComboBox->currentText().toStdString();
}

void RenameFilterDialog::renameReject()
{
    mAccepted = false;
}

} // namespace dialogs
} // namespace gui
} // namespace tessal
