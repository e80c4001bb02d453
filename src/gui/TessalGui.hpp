// The main window of tessal-viewer: one graph view as its only tab, with menus, a tool bar and a
// status bar for import, export, layouts, scene export, play and the recently imported files.
#ifndef TESSAL_GUI_TESSAL_GUI_HPP
#define TESSAL_GUI_TESSAL_GUI_HPP

#include <tessal/BaseGraph.hpp>

#include <QList>
#include <QMainWindow>
#include <QString>

#include <memory>

class QAction;
class QMenu;
class QStyle;
class Ui_TessalGui;

namespace tessal {
namespace gui {

class BaseGraphView;
class QBaseGraph;

/// The window's widgets come from the form `Ui_TessalGui`; its only page is a `BaseGraphView`
/// titled "tessal::gui::BaseGraphView", redrawn on every change of the shown graph (through a
/// `QBaseGraph` observing it), whose status texts go to the status bar. Menus:
/// - "&File": Import (the platform's Open keys), Export (its Save As keys), Layout, Save Scene,
///   then the last five imported files ("&1 g.gexf", ...; the settings "IO" of the application's
///   organisation keep them), between separators;
/// - "&View": Play, Reverse Play.
/// The tool bar "Toolbar" holds Import, Export and Layout.
///
/// No command lets an exception out: a failure of the library is logged with priority 2 and shown
/// in the status bar as "<command>: <message>"; the view is redrawn all the same where the
/// command ends with a redraw. Import and export failures are shown by the file dialogs' own
/// message boxes, and a failed import keeps the shown graph. GUI thread only.
class TessalGui : public QMainWindow
{
    Q_OBJECT

public:
    /// A window showing a new, empty graph of the LEMON backend.
    /// \throws std::runtime_error when an action cannot be connected to its slot
    TessalGui();
    /// A window showing `graph`. Before the first import, export writes this graph.
    /// \throws std::invalid_argument when `graph` is null
    /// \throws std::runtime_error when an action cannot be connected to its slot
    explicit TessalGui(BaseGraph::Ptr graph);
    ~TessalGui() override;

    TessalGui(const TessalGui&) = delete;
    TessalGui& operator=(const TessalGui&) = delete;

    /// Shows `graph` (nothing when it is empty): the view is cleared, a new observer follows the
    /// graph, and the view is rebuilt and laid out (`BaseGraphView::applyDefaultLayout`: "dot"
    /// within `io::GVGraph::DotVertexLimit` vertices and `DotEdgeLimit` edges, "sfdp" above),
    /// scrolled to the items, rebuilt once more, and the status bar names the engine ("Laid out
    /// by dot", "Laid out by sfdp: ..."). A failure on the way is reported in the status bar and
    /// the view is rebuilt all the same.
    void activateGraph(BaseGraph::Ptr& graph);
    /// Reads the recently imported files ("recentImportFileList" of the settings "IO") into the
    /// five recent-file actions: action i shows "&<i+1> <file name>" and holds the full path as its
    /// data; the actions without a file are hidden.
    void updateRecentFileActions();
    /// The file-name part of `fullFileName`: the text after its last directory separator.
    static QString strippedName(const QString& fullFileName);

public slots:
    /// Asks for a graph file, imports it (`dialogs::IODialog::importGraph`) and shows it, then
    /// reads the recent files again.
    void importGraph();
    /// Asks for a file name and writes the shown graph to it, whatever page is current.
    void exportGraph();
    /// Asks for one of the view's layouts and applies it; redraws the view in any case.
    void selectLayout();
    /// Asks for a PDF or SVG file and writes the view's scene to it.
    void saveScene();
    /// Reveals the shown graph element by element (pause 250 ms, forward).
    void playGraph();
    /// Shows the whole graph, then hides it element by element in the reverse order.
    void reversePlayGraph();
    /// Imports the file that the triggering recent-file action holds and shows it; the recent
    /// files are not read again.
    void importRecentFile();

private slots:
    /// Rebuilds the view when it is the current page.
    void updateVisualization();
    /// Connected by name from the form: redraws the view.
    void on_tabWidget_currentChanged(int index);

private:
    /// Builds the window; called once by each constructor.
    void init();
    /// True when the view is the tab widget's current page.
    bool viewIsCurrent() const;

    std::unique_ptr<Ui_TessalGui> mpUi;
    QBaseGraph* mpQBaseGraph;
    BaseGraph::Ptr mpGraph;
    BaseGraphView* mpBaseGraphView;
    QList<QAction*> mRecentFileActions;

    /// The menus, which are no widget's children, and the style that draws the actions' icons,
    /// held for the window's lifetime.
    std::unique_ptr<QMenu> mpFileMenu;
    std::unique_ptr<QMenu> mpViewMenu;
    std::unique_ptr<QStyle> mpIconStyle;
};

} // namespace gui
} // namespace tessal

#endif
