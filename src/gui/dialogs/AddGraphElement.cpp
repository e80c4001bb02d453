#include <tessal/gui/dialogs/AddGraphElement.hpp>

#include "ui_add_graph_element.h"

namespace tessal {
namespace gui {
namespace dialogs {

AddGraphElement::AddGraphElement(const QStringList& types, QWidget* parent)
    : QDialog(parent)
    , mpUi(new Ui_AddGraphElement)
{
    mpUi->setupUi(this);
    show();
    mpUi->typeComboBox->addItems(types);
}

int AddGraphElement::exec()
{
    // The dialog showed itself when it was made; a window becomes modal only as it is shown, so
    // it is shown anew for the modal run (otherwise the other windows would take input meanwhile).
    if(isVisible() && !isModal())
        hide();
    return QDialog::exec();
}

AddGraphElement::~AddGraphElement()
{
    delete mpUi;
}

QString AddGraphElement::getLabel() const
{
    return mpUi->labelLineEdit->text();
}

QString AddGraphElement::getType() const
{
    return mpUi->typeComboBox->currentText();
}

} // namespace dialogs
} // namespace gui
} // namespace tessal
