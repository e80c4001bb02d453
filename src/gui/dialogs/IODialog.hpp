// File dialogs for graphs and scenes: import and export of graph files with the recent
// directories and files kept in the settings, and the export of a scene to PDF or SVG.
#ifndef TESSAL_GUI_DIALOGS_IO_DIALOG_HPP
#define TESSAL_GUI_DIALOGS_IO_DIALOG_HPP

#include <tessal/BaseGraph.hpp>
#include <tessal/GraphIO.hpp>

#include <QString>

class QGraphicsScene;
class QWidget;

namespace tessal {
namespace gui {
namespace dialogs {

/// Static front end of the file dialogs; never instantiated. Every operation runs modal dialogs
/// and must be called in the GUI thread. The settings are those of the application's organisation
/// name and the given settings label, with the keys "recentImportDir", "recentImportFileList",
/// "recentImportFile", "recentExportDir", "recentExportFileList" and "recentExportFile"; a file is
/// recorded there as soon as it is chosen in a dialog. Failures are shown in message boxes, never
/// thrown. File names pass to the library in the encoding of the file system
/// (`QFile::encodeName`), so the file written or read is the one chosen.
class IODialog
{
public:
    /// The settings label every caller passes: "IO".
    static const QString DefaultSettingsLabel;

    IODialog() = delete;

    /// The format whose text (`representation::TypeTxt`) the trimmed filter begins with
    /// (case-sensitive, formats in the order of their values); `UNKNOWN` when there is none.
    static representation::Type getTypeNameFromFilter(QString filter);
    /// One entry per format with a reader, "GEXF (*.gexf *.xml )" and so on, joined by ";;".
    static QString getGraphReaderSuffixFilter();
    /// One entry per format with a writer, as the reader filter.
    static QString getGraphWriterSuffixFilter();

    /// Asks for a graph file to import, starting in the last import directory, and records the
    /// choice; empty when the dialog is cancelled (then nothing is recorded).
    static QString getImportGraphFilename(QWidget* parent, const QString& settingsLabel);
    /// Reads `filename` (when empty, the file asked for) into a new graph of the LEMON backend,
    /// the format following from the suffix. A failed read is shown in the box "Graph Import
    /// Failed". Returns the graph, or an empty pointer when nothing was chosen or reading failed.
    static BaseGraph::Ptr importGraph(QWidget* parent, const QString& filename, const QString& settingsLabel);

    /// Asks for the name of a graph file to write, starting in the last export directory. A name
    /// without suffix gets the selected filter's; a suffix of another format than the filter's is
    /// questioned (Retry asks again, Ignore keeps the name). Records and returns the accepted name;
    /// empty when the dialog is cancelled or the name cannot be worked out (the latter shown in
    /// the box "Graph Export Failed").
    static QString getExportGraphFilename(QWidget* parent, const QString& settingsLabel);
    /// Asks for a file name and writes `graph` in the format of its suffix; a failed write is shown
    /// in the box "Graph Export Failed".
    static void exportGraph(const BaseGraph::Ptr& graph, QWidget* parent, const QString& settingsLabel);

    /// Asks for a PDF or SVG file name and writes the scene to it; any other suffix is refused in
    /// the box "Scene export failed".
    static void exportScene(QGraphicsScene* scene, QWidget* parent);
    /// Shows the print dialog for an A4 landscape PDF named `filename` and, only when it is
    /// accepted, renders the whole scene onto the page. Nothing when `filename` is null. A file
    /// that cannot be written is logged and shown over `parent` in the warning box "Scene export
    /// failed" ("Cannot write the scene to '<file>'.", the file the print dialog ended with).
    static void exportSceneAsPdf(QGraphicsScene* scene, QString filename, QWidget* parent);
    /// Writes the scene to the SVG file `filename`, its view box the bounding rectangle of the
    /// scene's items. Nothing when `filename` is null. A file that cannot be written is logged and
    /// shown as for PDF, over `parent` (none in the two-argument form).
    static void exportSceneAsSvg(QGraphicsScene* scene, QString filename);
    static void exportSceneAsSvg(QGraphicsScene* scene, QString filename, QWidget* parent);
};

} // namespace dialogs
} // namespace gui
} // namespace tessal

#endif
