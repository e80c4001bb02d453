/*
 * Builds an application window around a tab widget and keeps one graph that import replaces,
 * export writes and a reset hands to the pages. Menu and tool bar actions reach the slots through
 * Qt's string-based connections, and a change of tab ends in the same refresh as the menu entry.
 * Commands look up the current page at the moment they run, so no page pointer is stored. The
 * constructor needs the graph first, then the registry entries, then the window's contents;
 * teardown goes the other way, cutting signals and registry entries before the widgets are
 * deleted.
 */
#include <tessal/gui/GraphWidgetManager.hpp>

#include <tessal/Log.hpp>
#include <tessal/gui/ActionCommander.hpp>
#include <tessal/gui/GraphWidget.hpp>
#include <tessal/gui/IconManager.hpp>
#include <tessal/gui/WidgetManager.hpp>
#include <tessal/gui/dialogs/IODialog.hpp>

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

namespace tessal {
namespace gui {

namespace {

/// The help text after the usage line and its empty line, one entry per line.
const char* const HelpBody[] = {
    "Options:",
    "-------",
    "    --help displays this informative message",
    "",
    "Details:",
    "-------",
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one entry, its literal continued over lines
    "This is an editor of component diagrams built on the tessal graph library: each component is "
    "shown as a cluster node of a graph, and its input and output ports are port vertices inside "
    "that cluster, through which the clusters are joined by edges.",
    "",
    "Features:",
    "--------",
    "The commands are gathered in a dockable command panel, which can be placed at any side of the "
    "window or floated; the context menu of the canvas offers the same commands where the pointer "
    "is.",
    "",
    "The canvas works in one of two modes: in the move-around mode nodes are dragged to new places; "
    "in the drag-n-drop mode an edge is drawn by dragging from one port to another.",
    "",
    "Available at all times: add node, import, export, refresh, shuffle, reset, layout and the mode "
    "toggle.",
    "",
    "On a focused component: rename node, add port, swap ports, rename port, remove port, remove all "
    "ports and remove node. On a focused edge: rename edge and remove edge.",
    "",
    "The mouse wheel zooms in and out; holding the middle button moves the view. The mode is "
    "switched with the mode toggle of the command panel or with its keys below.",
    "",
    "Keys Combinations:",
    "---- ------------",
    "    -                zoom out",
    "    +                zoom in",
    "    F5               refresh",
    "    R                refresh",
    "    S                shuffle",
    "    L                change layout",
    "",
    "    Esc              clear focus",
    "",
    "    Ctrl+-           zoom out",
    "    Ctrl++           zoom in",
    "    Ctrl+Q           quit",
    "    Ctrl+W           quit",
    "    Ctrl+N           reset",
    "    Ctrl+S           export",
    "    Ctrl+E           export",
    "    Ctrl+A           add node",
    "    Ctrl+O           import",
    "    Ctrl+I           import",
    "    Ctrl+F           import",
    "    Ctrl+P           reload the command panel",
    "    Ctrl+Left   -*   rotate the view anticlockwise",
    "    Ctrl+Right  -*   rotate the view clockwise",
    "    Ctrl+M           switch to the other mode",
    "    Ctrl+D           switch to the other mode",
    "",
    "    Shift+Up    -**  move the edited port up",
    "    Shift+Down  -**  move the edited port down",
    "",
    "Notes:",
    "    -*  available in move-around mode only",
    "    -** available in drag-n-drop mode only",
    "",
};

} // namespace

const int GraphWidgetManager::TIMEOUT = 6900;

// Members are initialised in the order of their declaration, so `mpMainWindow` must stay declared
// before `mpTabWidget` and `mpStatusBar`, whose initialisers use it.
GraphWidgetManager::GraphWidgetManager()
    : QObject(nullptr)
    , mpMainWindow(new QMainWindow(nullptr))
    , mpTabWidget(new QTabWidget(mpMainWindow))
    , mpStatusBar(mpMainWindow->statusBar())
    , mLayout(QStringLiteral("dot"))
    , mReserved(2)
{
    try
    {
        // There are no pages yet, so the loop inside does nothing and the call just creates
        // `mpGraph`, which `exportGraph` later dereferences without a null check.
        resetGraph(false);
        WidgetManager::getInstance()->setGraphWidgetManager(this);
        WidgetManager::getInstance()->setMainWindow(mpMainWindow);
        buildWindow();
    }
    catch(...)
    {
        // The destructor does not run for a failed construction: leave nothing behind that
        // names this object or that nobody would delete.
        withdrawFromRegistry();
        // Takes the tab widget and status bar along as Qt children. It must follow the withdrawal,
        // which compares the registry entry with this pointer. Menus already created are freed by
        // their `unique_ptr` members when the exception leaves the constructor.
        delete mpMainWindow;
        throw;
    }
}

void GraphWidgetManager::buildWindow()
{
    mpMainWindow->setMinimumSize(850, 400);
    mpTabWidget->setCurrentIndex(0);
    mpMainWindow->setCentralWidget(mpTabWidget);
    // The signal and slot are matched by text at run time: renaming `tabChanged` would still
    // compile, but the connection would fail.
    connect(mpTabWidget, SIGNAL(currentChanged(int)), this, SLOT(tabChanged(int)));

    const ActionCommander commander(this);
    // Both this call and `getIcon` can throw, the latter with `std::invalid_argument` for a name
    // absent from the icon table. Either exception goes through the constructor's catch block, so
    // no half-built window remains.
    IconManager* icons = IconManager::getInstance();
    QAction* importAction = commander.addAction("Import", SLOT(importGraph()), icons->getIcon("import_white"),
                                                QKeySequence(QKeySequence::Open), tr("Import graph from file"));
    QAction* exportAction = commander.addAction("Export", SLOT(exportGraph()), icons->getIcon("export_white"),
                                                QKeySequence(QKeySequence::SaveAs), tr("Export graph to file"));
    QAction* refreshAction = commander.addAction("Refresh", SLOT(refresh()), icons->getIcon("refresh_white"));
    QAction* shuffleAction = commander.addAction("Shuffle", SLOT(shuffle()), icons->getIcon("shuffle_white"));

    mpFileMenu.reset(new QMenu(tr("&File")));
    mpFileMenu->addAction(importAction);
    mpFileMenu->addAction(exportAction);
    mpFileMenu->addSeparator();

    QToolBar* toolBar = mpMainWindow->addToolBar(tr("Toolbar"));
    // The tool bar shares the `QAction` objects of the File menu, so a change to one, such as
    // disabling it, appears in both places.
    toolBar->addAction(importAction);
    toolBar->addAction(exportAction);
    toolBar->setFloatable(true);

    mpEditMenu.reset(new QMenu(tr("&Edit")));
    mpViewMenu.reset(new QMenu(tr("&View")));
    mpViewMenu->addAction(refreshAction);
    mpViewMenu->addAction(shuffleAction);

    QMenuBar* menuBar = mpMainWindow->menuBar();
    menuBar->addMenu(mpFileMenu.get());
    menuBar->addMenu(mpEditMenu.get());
    menuBar->addMenu(mpViewMenu.get());

    mpMainWindow->setWindowTitle(tr("Tessal"));
    mpMainWindow->show();
    mpStatusBar->showMessage(tr("Ready"));
}

GraphWidgetManager::~GraphWidgetManager()
{
    // Deleting the pages makes the tab widget report changes of page: nothing may reach this
    // object any more.
    disconnect(mpTabWidget, nullptr, this, nullptr);
    withdrawFromRegistry();
    // Deleting a child removes it from its Qt parent, so the window's own deletion below does not
    // free the tab widget a second time.
    delete mpTabWidget;
    mpTabWidget = nullptr;
    delete mpMainWindow;
    mpMainWindow = nullptr;
}

void GraphWidgetManager::withdrawFromRegistry()
{
    WidgetManager* registry = WidgetManager::getInstance();
    // An entry that somebody cleared makes its getter log and throw: nothing to withdraw then.
    try
    {
        // Comparing with `this` protects a later manager: if B registered after A, destroying A
        // leaves B's entry in place.
        if(registry->getGraphWidgetManager() == this)
            registry->setGraphWidgetManager(nullptr);
    }
    catch(const std::runtime_error&)
    {}
    // A separate try block, so that a cleared manager entry does not prevent the window entry from
    // being withdrawn.
    try
    {
        if(registry->getMainWindow() == mpMainWindow)
            registry->setMainWindow(nullptr);
    }
    catch(const std::runtime_error&)
    {}
}

GraphWidget* GraphWidgetManager::currentGraphWidget() const
{
    // Gives null for an empty tab widget and also for a page that is not a `GraphWidget`, so
    // callers need just one check.
    return qobject_cast<GraphWidget*>(mpTabWidget->currentWidget());
}

void GraphWidgetManager::notifyAll()
{
    for(int i = 0; i < mpTabWidget->count(); ++i)
        if(auto* page = qobject_cast<GraphWidget*>(mpTabWidget->widget(i)))
            page->refresh(false);
}

void GraphWidgetManager::helpSetup(std::stringstream& stream, const std::string& name)
{
    // The cast selects the `std::ostream` overload; without it the call would resolve to this same
    // function and recurse endlessly.
    helpSetup(static_cast<std::ostream&>(stream), name);
}

void GraphWidgetManager::helpSetup(std::ostream& stream, const std::string& name)
{
    // With the name "editor" this writes "usage: editor [--help]" and an empty line. The closing
    // empty line of the text comes from the last, empty entry of `HelpBody`.
    stream << "usage: " << name << " [--help]\n\n";
    for(const char* line : HelpBody)
        stream << line << '\n';
}

void GraphWidgetManager::refresh()
{
    GraphWidget* page = currentGraphWidget();
    if(!page)
        return;
    TESSAL_LOG_TEXT(Debug, "Refresh current widget: " + page->getClassName().toStdString());
    page->refresh(true);
}

void GraphWidgetManager::shuffle()
{
    GraphWidget* page = currentGraphWidget();
    if(!page)
        return;
    TESSAL_LOG_TEXT(Debug, "Shuffle current widget: " + page->getClassName().toStdString());
    page->shuffle();
}

void GraphWidgetManager::addGraphWidget(GraphWidget* graphWidget)
{
    if(!graphWidget)
        return;
    // The first page added to an empty tab widget becomes current, which emits `currentChanged`
    // and so refreshes it through `tabChanged`. Later pages are appended without changing the
    // current one.
    mpTabWidget->addTab(graphWidget, graphWidget->getClassName());
}

// Scenes are left cleared, not refilled: a caller that passes true with a graph that has content
// must refresh the pages afterwards, as `importGraph` does.
void GraphWidgetManager::resetGraph(bool keepData)
{
    if(!keepData)
        mpGraph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    for(int i = 0; i < mpTabWidget->count(); ++i)
    {
        if(auto* page = qobject_cast<GraphWidget*>(mpTabWidget->widget(i)))
        {
            page->setGraph(mpGraph);
            page->clearVisualization();
        }
    }
}

void GraphWidgetManager::resetGraph()
{
    resetGraph(false);
}

void GraphWidgetManager::importGraph()
{
    mpStatusBar->showMessage(tr("Importing graph..."));
    BaseGraph::Ptr graph =
        dialogs::IODialog::importGraph(nullptr, QString(), dialogs::IODialog::DefaultSettingsLabel);
    if(!graph)
        return;
    // Must precede `resetGraph(true)`, which hands out whatever `mpGraph` holds. The null check
    // above keeps the pointer valid for `exportGraph`.
    mpGraph = graph;
    // The pages show the imported graph, not the one they were given before, each element once:
    // their scenes are cleared, and `notifyAll` fills each of them, the current page among them.
    // A further refresh of the current page would fill its scene a second time (a refresh adds
    // the items again without clearing), leaving an older copy of every item behind.
    resetGraph(true);
    notifyAll();
    // Comes after the refill so that the current page has the imported items to shuffle; the other
    // pages are not shuffled.
    shuffle();
}

void GraphWidgetManager::exportGraph()
{
    mpStatusBar->showMessage(tr("Exporting graph..."));
    if(mpGraph->empty())
    {
        QWidget* parent = currentGraphWidget();
        QMessageBox::critical(parent ? parent : mpMainWindow, tr("Graph Export Failed"), tr("Graph is empty"),
                              QMessageBox::Ok);
        return;
    }
    // Writes the manager's graph whichever tab is current; a page added with a graph of its own
    // does not alter what is exported.
    dialogs::IODialog::exportGraph(mpGraph, nullptr, dialogs::IODialog::DefaultSettingsLabel);
}

// Qt reports index -1 when the last page goes; that is harmless here because `refresh` looks up
// the page itself and returns when there is none.
void GraphWidgetManager::tabChanged(int)
{
    refresh();
}

} // namespace gui
} // namespace tessal
