// The modal dialog that asks for the type name and the label of a new vertex.
#ifndef TESSAL_GUI_ADD_VERTEX_DIALOG_HPP
#define TESSAL_GUI_ADD_VERTEX_DIALOG_HPP

#include <QDialog>
#include <QString>

class Ui_AddVertexDialog;

namespace tessal {
namespace gui {

/// Lists the registered vertex types on its "Preselect" page (descending, the greatest first and
/// preselected) and takes a freely typed type name on its "Edit" page. Run it with `exec()` and
/// read the answer when it was accepted.
class AddVertexDialog : public QDialog
{
    Q_OBJECT

public:
    /// Builds the form; the type list is the vertex type registry's at this moment.
    explicit AddVertexDialog(QDialog* parent = nullptr);
    ~AddVertexDialog() override;

    AddVertexDialog(const AddVertexDialog&) = delete;
    AddVertexDialog& operator=(const AddVertexDialog&) = delete;

    /// The typed type name while the "Edit" page is current, otherwise the chosen list entry.
    QString getClassname() const;
    /// The label typed in the dialog ("TheLabel" unless edited).
    QString getLabel() const;

private:
    Ui_AddVertexDialog* mpForm;
};

} // namespace gui
} // namespace tessal

#endif
