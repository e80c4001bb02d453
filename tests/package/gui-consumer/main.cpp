// Uses the installed GUI headers and library: the reader filter, the settings label and the type
// list of the add-vertex dialog, which comes from libtessal's registry.
#include <tessal/gui/AddVertexDialog.hpp>
#include <tessal/gui/dialogs/IODialog.hpp>

#include <QApplication>

#include <iostream>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    using tessal::gui::dialogs::IODialog;
    tessal::gui::AddVertexDialog dialog;
    std::cout << IODialog::getGraphReaderSuffixFilter().toStdString() << "\n"
              << dialog.getClassname().toStdString() << "\n";
    return IODialog::DefaultSettingsLabel == "IO" && dialog.getClassname() == "tessal::Vertex" &&
                   IODialog::getGraphReaderSuffixFilter().startsWith("GEXF (*.gexf *.xml );;")
               ? 0
               : 1;
}
