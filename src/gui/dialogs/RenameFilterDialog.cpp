#include <tessal/gui/dialogs/RenameFilterDialog.hpp>

#include <tessal/gui/detail/FilterEntries.hpp>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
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
    mDialog.exec();
}

RenameFilterDialog::~RenameFilterDialog() = default;

void RenameFilterDialog::setupUi(QDialog* dialog)
{
    if(dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Dialog"));
    dialog->resize(441, 169);

    // In this order, which is also the tab order.
    mpButtonBox = new QDialogButtonBox(dialog);
    mpButtonBox->setObjectName(QStringLiteral("mpButtonBox"));
    mpButtonBox->setGeometry(QRect(230, 120, 181, 32));
    mpButtonBox->setOrientation(Qt::Horizontal);
    mpButtonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    mpNewRegexp = new QLabel(dialog);
    mpNewRegexp->setObjectName(QStringLiteral("mpNewRegexp"));
    mpNewRegexp->setGeometry(QRect(20, 16, 91, 31));
    mpLineEdit = new QLineEdit(dialog);
    mpLineEdit->setObjectName(QStringLiteral("mpLineEdit"));
    mpLineEdit->setGeometry(QRect(120, 20, 291, 27));
    mpFilterLabel = new QLabel(dialog);
    mpFilterLabel->setObjectName(QStringLiteral("mpFilterLabel"));
    mpFilterLabel->setGeometry(QRect(20, 70, 91, 31));
    mpComboBox = new QComboBox(dialog);
    mpComboBox->setObjectName(QStringLiteral("mpComboBox"));
    mpComboBox->setGeometry(QRect(117, 70, 291, 27));
    for(const QString& entry : detail::filterEntries(mFilterItems))
        mpComboBox->addItem(entry);

    retranslateUi(dialog);

    // Our slots first, so that the answer is stored before the dialog closes.
    QObject::connect(mpButtonBox, SIGNAL(accepted()), this, SLOT(renameAccept()));
    QObject::connect(mpButtonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
    QObject::connect(mpButtonBox, SIGNAL(rejected()), this, SLOT(renameReject()));
    QObject::connect(mpButtonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
    QMetaObject::connectSlotsByName(dialog);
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
    mSelectedFilter = mpComboBox->currentText().toStdString();
}

void RenameFilterDialog::renameReject()
{
    mAccepted = false;
}

} // namespace dialogs
} // namespace gui
} // namespace tessal
