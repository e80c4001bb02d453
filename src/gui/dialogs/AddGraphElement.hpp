// The dialog that asks for the label of a new graph element and lets the user choose its type
// name from a caller's list.
#ifndef TESSAL_GUI_DIALOGS_ADD_GRAPH_ELEMENT_HPP
#define TESSAL_GUI_DIALOGS_ADD_GRAPH_ELEMENT_HPP

#include <QDialog>
#include <QString>
#include <QStringList>

class Ui_AddGraphElement;

namespace tessal {
namespace gui {
namespace dialogs {

/// "Add graph element": a line edit "Label" and a list "Types". It shows itself when made; a
/// caller that wants an answer runs it with `exec()` and reads it afterwards.
class AddGraphElement : public QDialog
{
    Q_OBJECT

public:
    /// Builds the form as a child of `parent`, shows the dialog, then lists `types` in their order
    /// (the first current).
    AddGraphElement(const QStringList& types, QWidget* parent);
    ~AddGraphElement() override;

    AddGraphElement(const AddGraphElement&) = delete;
    AddGraphElement& operator=(const AddGraphElement&) = delete;

    /// Runs the dialog modally and returns its result (`QDialog::Accepted` for OK).
    int exec() override;

    /// The typed label.
    QString getLabel() const;
    /// The chosen type name: the first until another is chosen, empty when the list is.
    QString getType() const;

private:
    Ui_AddGraphElement* mpUi;
};

} // namespace dialogs
} // namespace gui
} // namespace tessal

#endif
