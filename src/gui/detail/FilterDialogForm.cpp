/*
 * Sets up what filter dialogs share: size, button box and signal connections. The box must be
 * added before it can be connected.
 */
#include <tessal/gui/detail/FilterDialogForm.hpp>

#include <QDialogButtonBox>
#include <QMetaObject>
#include <QObject>
#include <QString>

namespace tessal {
namespace gui {
namespace detail {

void prepareFilterDialog(QDialog* dialog)
{
    if(dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Dialog"));
    dialog->resize(441, 169);
}

QDialogButtonBox* addFilterButtonBox(QDialog* dialog)
{
    // The box ends at x = 230 + 181 = 411, 30 short of the dialog's initial width of 441.
    auto* buttonBox = addFormWidget<QDialogButtonBox>(dialog, "mpButtonBox", QRect(230, 120, 181, 32));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    return buttonBox;
}

void connectFilterDialogButtons(QDialogButtonBox* buttonBox, QObject* receiver, const char* acceptSlot,
                                const char* rejectSlot, QDialog* dialog)
{
    // Directly connected slots run in connection order, so the receiver's slot runs before the
    // dialog closes.
    QObject::connect(buttonBox, SIGNAL(accepted()), receiver, acceptSlot);
    QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
    QObject::connect(buttonBox, SIGNAL(rejected()), receiver, rejectSlot);
    QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
    // Matches `on_<object name>_<signal>` slots against the children present now, so named widgets
    // must exist before this call.
    QMetaObject::connectSlotsByName(dialog);
}

} // namespace detail
} // namespace gui
} // namespace tessal
