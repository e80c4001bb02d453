/*
 * Fills the generated form with the edge types once, on construction; the getters read its widgets
 * afresh at each call.
 */
#include <tessal/gui/AddEdgeDialog.hpp>

#include <tessal/EdgeTypeManager.hpp>
#include <tessal/gui/detail/AddElementForm.hpp>

#include "ui_AddEdgeDialog.h"

namespace tessal {
namespace gui {

AddEdgeDialog::AddEdgeDialog(QDialog* parent)
    : QDialog(parent)
    , mpForm(new Ui_AddEdgeDialog)
{
    mpForm->setupUi(this);
    detail::presetAddElementForm(*mpForm, QStringLiteral("tessal::TheEdgeClass"),
                                 EdgeTypeManager::getInstance()->getSupportedTypes());
}

AddEdgeDialog::~AddEdgeDialog()
{
    // The form struct is no QObject, so Qt's parent ownership frees only the widgets it points to.
    delete mpForm;
}

QString AddEdgeDialog::getClassname() const
{
    return detail::chosenClassname(*mpForm);
}

QString AddEdgeDialog::getLabel() const
{
    return mpForm->lineEdit_label->text();
}

} // namespace gui
} // namespace tessal
