// A ready-made application window: tabs of graph widgets that share one graph, with File, Edit
// and View menus for import, export, refresh and shuffle, a tool bar and a status bar.
#ifndef TESSAL_GUI_GRAPH_WIDGET_MANAGER_HPP
#define TESSAL_GUI_GRAPH_WIDGET_MANAGER_HPP

#include <tessal/BaseGraph.hpp>

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

class QMainWindow;
class QMenu;
class QStatusBar;
class QTabWidget;

namespace tessal {
namespace gui {

class GraphWidget;

/// Builds and owns a main window (no Qt parent) around a tab widget whose pages are graph
/// widgets, and registers itself and that window with the widget registry (`WidgetManager`).
/// The window shows at once, titled "Tessal", without pages; pages come from `addGraphWidget`.
/// The manager holds one graph (a new, empty graph of the LEMON backend at first), which import
/// replaces, export writes and `resetGraph` hands to every page.
///
/// A manager without pages lets its commands do nothing: `refresh()`, `shuffle()` and
/// `tabChanged(int)` then touch no widget. Failures of import and export are shown by the file
/// dialogs (`dialogs::IODialog`), never thrown. GUI thread only.
class GraphWidgetManager : public QObject
{
    Q_OBJECT

public:
    /// 6900 (milliseconds); nothing in the library reads it.
    static const int TIMEOUT;

    /// Builds the window with its menus ("&File": Import, Export; "&Edit"; "&View": Refresh,
    /// Shuffle), the tool bar "Toolbar" (Import, Export) and the status text "Ready", registers
    /// the manager and the window, and shows the window. The icons come from the icon registry.
    /// \throws std::runtime_error as `IconManager::getInstance` when the icons cannot be loaded;
    ///         then no window is left and the widget registry names neither the manager nor the
    ///         window
    GraphWidgetManager();

    /// Deletes the tab widget with its pages, then the window and its menus. The widget registry
    /// entries that still name this manager or its window are cleared; entries that others have
    /// set since stay.
    ~GraphWidgetManager() override;

    GraphWidgetManager(const GraphWidgetManager&) = delete;
    GraphWidgetManager& operator=(const GraphWidgetManager&) = delete;

    /// The current page, or null when there is none.
    GraphWidget* currentGraphWidget() const;

    /// Every page, in page order, gets `refresh(false)`.
    void notifyAll();

    /// The graph held by the manager (never empty as a pointer).
    BaseGraph::Ptr graph() const { return mpGraph; }

    /// The window the manager built and owns.
    QMainWindow* mainWindow() const { return mpMainWindow; }

    /// Writes the command-line help of an application called `name` that is built on the
    /// manager: usage, options, details, features, key combinations and notes, each line ended
    /// by a newline, the whole ended by an empty line.
    static void helpSetup(std::stringstream& stream, const std::string& name);
    /// The same help text written to any stream (`std::cout`).
    static void helpSetup(std::ostream& stream, const std::string& name);

public slots:
    /// Logs "Refresh current widget: <class name>" (priority 5) and refreshes the current page;
    /// nothing without a page.
    void refresh();
    /// Logs "Shuffle current widget: <class name>" (priority 5) and shuffles the current page;
    /// nothing without a page.
    void shuffle();
    /// Appends the widget as the last page, titled with its class name; the widget keeps its graph
    /// and now belongs to the manager's window. A null widget is ignored.
    void addGraphWidget(GraphWidget* graphWidget);
    /// Unless `keepData`, the manager's graph becomes a new, empty LEMON graph; then every page,
    /// in page order, is given the manager's graph and its scene is cleared.
    void resetGraph(bool keepData);
    /// `resetGraph(false)`.
    void resetGraph();
    /// Asks for a graph file ("Importing graph..." in the status bar) and reads it. A read graph
    /// becomes the manager's graph and is handed to every page (scenes cleared); then every page
    /// is refreshed, so that each shows every element once, and the current page is shuffled. A
    /// cancelled or failed import changes nothing.
    void importGraph();
    /// "Exporting graph..." in the status bar; an empty graph is refused in the critical box
    /// "Graph Export Failed" ("Graph is empty") over the current page (the window without pages)
    /// and nothing is written; otherwise asks for a file name and writes the manager's graph.
    void exportGraph();
    /// `refresh()`; the index is not used.
    void tabChanged(int index);

private:
    /// Sets the window up (menus, tool bar, actions, title, status); may throw.
    void buildWindow();
    /// Clears the registry entries that still name this manager or its window.
    void withdrawFromRegistry();

    BaseGraph::Ptr mpGraph;
    QMainWindow* mpMainWindow;
    QTabWidget* mpTabWidget;
    QStatusBar* mpStatusBar;
    /// Layout name, "dot"; read by nothing yet.
    QString mLayout;
    /// 2; read by nothing yet.
    std::int32_t mReserved;

    // The menus have no Qt parent (the menu bar does not take them over): the manager holds them.
    std::unique_ptr<QMenu> mpFileMenu;
    std::unique_ptr<QMenu> mpEditMenu;
    std::unique_ptr<QMenu> mpViewMenu;
};

} // namespace gui
} // namespace tessal

#endif
