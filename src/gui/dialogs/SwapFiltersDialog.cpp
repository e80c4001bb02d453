#include <tessal/gui/dialogs/SwapFiltersDialog.hpp>

#include <tessal/gui/detail/FilterEntries.hpp>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMetaObject>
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
    mDialog.exec();
}

SwapFiltersDialog::~SwapFiltersDialog() = default;

void SwapFiltersDialog::setupUi(QDialog* dialog)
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
    mpFilter1Label = new QLabel(dialog);
    mpFilter1Label->setObjectName(QStringLiteral("mpFilter1Label"));
    mpFilter1Label->setGeometry(QRect(20, 16, 91, 31));
    mpFilter2Label = new QLabel(dialog);
    mpFilter2Label->setObjectName(QStringLiteral("mpFilter2Label"));
    mpFilter2Label->setGeometry(QRect(20, 70, 91, 31));
    mpComboBox1 = new QComboBox(dialog);
    mpComboBox1->setObjectName(QStringLiteral("mpComboBox1"));
    mpComboBox1->setGeometry(QRect(117, 16, 291, 27));
    mpComboBox2 = new QComboBox(dialog);
    mpComboBox2->setObjectName(QStringLiteral("mpComboBox2"));
    mpComboBox2->setGeometry(QRect(117, 70, 291, 27));
    const QStringList entries = detail::filterEntries(mFilterItems);
    for(const QString& entry : entries)
    {
        mpComboBox1->addItem(entry);
        mpComboBox2->addItem(entry);
    }

    retranslateUi(dialog);

    // Our slots first, so that the answer is stored before the dialog closes.
    QObject::connect(mpButtonBox, SIGNAL(accepted()), this, SLOT(swapAccept()));
    QObject::connect(mpButtonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
    QObject::connect(mpButtonBox, SIGNAL(rejected()), this, SLOT(swapReject()));
    QObject::connect(mpButtonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
    QMetaObject::connectSlotsByName(dialog);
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
    mFirstFilter = mpComboBox1->currentText().toStdString();
    mSecondFilter = mpComboBox2->currentText().toStdString();
}

void SwapFiltersDialog::swapReject()
{
    mAccepted = false;
}

} // namespace dialogs
} // namespace gui
} // namespace tessal
