/*
 * Fills the generated form with the vertex types once, on construction; the getters read its
 * widgets afresh at each call.
 */
#include <tessal/gui/AddVertexDialog.hpp>

#include <tessal/VertexTypeManager.hpp>
#include <tessal/gui/detail/AddElementForm.hpp>

#include "ui_AddVertexDialog.h"

namespace tessal {
namespace gui {

AddVertexDialog::AddVertexDialog(QDialog* parent)
    : QDialog(parent)
    , mpForm(new Ui_AddVertexDialog)
{
    mpForm->setupUi(this);
    detail::presetAddElementForm(*mpForm, QStringLiteral("tessal::TheVertexClass"),
                                 VertexTypeManager::getInstance()->getSupportedTypes());
}

AddVertexDialog::~AddVertexDialog()
{
    // The form struct is no QObject, so Qt's parent ownership frees only the widgets, not the
    // struct itself.
    delete mpForm;
}

QString AddVertexDialog::getClassname() const
{
    return detail::chosenClassname(*mpForm);
}

QString AddVertexDialog::getLabel() const
{
    return mpForm->lineEdit_label->text();
}

} // namespace gui
} // namespace tessal
