// What the add-vertex and add-edge dialogs share: filling their forms and reading the type name.
#ifndef TESSAL_GUI_DETAIL_ADD_ELEMENT_FORM_HPP
#define TESSAL_GUI_DETAIL_ADD_ELEMENT_FORM_HPP

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTabWidget>

#include <set>
#include <string>

namespace tessal {
namespace gui {
namespace detail {

/// Presets the free type name and the label, and lists `types` in descending order with the
/// first row (the greatest name) current. `Form` is one of the generated add-element forms.
template <typename Form>
void presetAddElementForm(Form& form, const QString& presetClassname, const std::set<std::string>& types)
{
    form.lineEdit_className->setText(presetClassname);
    form.lineEdit_label->setText(QStringLiteral("TheLabel"));
    // Each name goes in front of the ones before it, so the list ends up descending.
    for(const std::string& type : types)
        form.comboBox_className->insertItem(0, QString::fromStdString(type));
    form.comboBox_className->setCurrentIndex(0);
}

/// The typed type name while the "Edit" page is current, otherwise the list's current entry.
template <typename Form>
QString chosenClassname(const Form& form)
{
    if(form.tabWidget->currentWidget() == form.tab_2)
        return form.lineEdit_className->text();
    return form.comboBox_className->currentText();
}

} // namespace detail
} // namespace gui
} // namespace tessal

#endif
