#include <tessal/gui/dialogs/AddFilter.hpp>

#include "ui_add_filter_dialog_gui.h"

namespace tessal {
namespace gui {
namespace dialogs {

AddFilter::AddFilter(QWidget* parent)
    : QDialog(parent)
    , mpUi(new Ui_Dialog)
{
    mpUi->setupUi(this);
    show();
}

int AddFilter::exec()
{
    // The dialog showed itself when it was made; a window becomes modal only as it is shown, so
    // it is shown anew for the modal run (otherwise the other windows would take input meanwhile).
    if(isVisible() && !isModal())
        hide();
    return QDialog::exec();
}

AddFilter::~AddFilter()
{
    delete mpUi;
}

QString AddFilter::getFilterRegexp() const
{
    return mpUi->lineEdit->text();
}

bool AddFilter::isEnabled() const
{
    return mpUi->checkBox->isChecked();
}

} // namespace dialogs
} // namespace gui
} // namespace tessal
