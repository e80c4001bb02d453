// The modal dialog that asks for the type name and the label of a new edge.
#ifndef TESSAL_GUI_ADD_EDGE_DIALOG_HPP
#define TESSAL_GUI_ADD_EDGE_DIALOG_HPP

#include <QDialog>
#include <QString>

class Ui_AddEdgeDialog;

namespace tessal {
namespace gui {

/// Lists the registered edge types on its "Preselect" page (descending, the greatest first and
/// preselected) and takes a freely typed type name on its "Edit" page. Run it with `exec()` and
/// read the answer when it was accepted.
class AddEdgeDialog : public QDialog
{
    Q_OBJECT

public:
    /// Builds the form; the type list is the edge type registry's at this moment.
    explicit AddEdgeDialog(QDialog* parent = nullptr);
    ~AddEdgeDialog() override;

    AddEdgeDialog(const AddEdgeDialog&) = delete;
    AddEdgeDialog& operator=(const AddEdgeDialog&) = delete;

    /// The typed type name while the "Edit" page is current, otherwise the chosen list entry.
    QString getClassname() const;
    /// The label typed in the dialog ("TheLabel" unless edited).
    QString getLabel() const;

private:
    Ui_AddEdgeDialog* mpForm;
};

} // namespace gui
} // namespace tessal

#endif
