/*
 * Runs the main window: one graph view in a tab widget, with menus and a toolbar whose actions
 * call the slots below. The graph shown is held by an observer object, and each change it signals
 * leads to a redraw. Both import slots hand their graph to activateGraph, which replaces the
 * observer, points the view at the new graph and lays it out. The slots catch exceptions and
 * report them against the view, so a failed command leaves the window running. Layout, scene, play
 * and redraw commands act only while the view is the current tab.
 */
#include <tessal/gui/TessalGui.hpp>

#include <tessal/gui/ActionCommander.hpp>
#include <tessal/gui/BaseGraphView.hpp>
#include <tessal/gui/PlayerConfiguration.hpp>
#include <tessal/gui/QBaseGraph.hpp>
#include <tessal/gui/detail/FailureReport.hpp>
#include <tessal/gui/dialogs/IODialog.hpp>
#include <tessal/io/GVGraph.hpp>

#include "ui_TessalGui.h"

#include <QAction>
#include <QCommonStyle>
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QStringList>
#include <QTabWidget>
#include <QToolBar>

#include <string>

namespace tessal {
namespace gui {

namespace {

/// How many recently imported files the File menu offers.
constexpr int RecentFileCount = 5;

/// The status text after the first layout of a new graph by `engine`.
std::string layoutStatus(const std::string& engine)
{
    // An engine other than dot is taken to mean that the graph was over dot's limits; the counts
    // themselves are not passed in. "sfdp" gives "Laid out by sfdp: dot would take long on more
    // than ...".
    if(engine == "dot")
        return "Laid out by dot";
    return "Laid out by " + engine + ": dot would take long on more than " +
           std::to_string(io::GVGraph::DotVertexLimit) + " vertices or " +
           std::to_string(io::GVGraph::DotEdgeLimit) + " edges (Layout offers it)";
}

/// A text shown as it stands in a menu entry: "&" would mark the next letter as the accelerator.
QString escapedForMenu(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

// The observer makes the empty graph and the view is built on that same graph, so the observer has
// to exist first. mpGraph stays null until activateGraph sets it.
TessalGui::TessalGui()
    : QMainWindow(nullptr)
    , mpUi(new Ui_TessalGui)
    , mpQBaseGraph(new QBaseGraph(this))
    , mpGraph()
    , mpBaseGraphView(new BaseGraphView(mpQBaseGraph->getBaseGraph(), this))
    , mRecentFileActions()
{
    init();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the interface takes the graph's pointer by value
TessalGui::TessalGui(BaseGraph::Ptr graph)
    : QMainWindow(nullptr)
    , mpUi(new Ui_TessalGui)
    , mpQBaseGraph(new QBaseGraph(graph, this))
    , mpGraph()
    , mpBaseGraphView(new BaseGraphView(mpQBaseGraph->getBaseGraph(), this))
    , mRecentFileActions()
{
    init();
}

TessalGui::~TessalGui()
{
    // Pages leaving the tab widget while Qt deletes the children must not reach this window's
    // slots any more.
    QObject::disconnect(mpUi->tabWidget, nullptr, this, nullptr);
    // Frees only the struct of widget pointers; the widgets are children of the window and go
    // later. The disconnect above reads this struct, so it has to come first. From here on
    // viewIsCurrent returns false.
    mpUi.reset();
    mRecentFileActions.clear();
    mpGraph.reset();
    // The menus leave the menu bar before Qt deletes the window's children.
    mpViewMenu.reset();
    mpFileMenu.reset();
    mpIconStyle.reset();
}

void TessalGui::init()
{
    mpUi->setupUi(this);

    // The form's placeholder pages stay children of the tab widget's stack; the view becomes the
    // only page, and the page change already draws it.
    QTabWidget* tabs = mpUi->tabWidget;
    // Removing page 0 moves the others down, so index 0 is right until none is left. Page changes
    // sent meanwhile draw nothing, because the view is not in the tab widget yet.
    while(tabs->count() > 0)
        tabs->removeTab(0);
    tabs->addTab(mpBaseGraphView, mpBaseGraphView->getClassName());

    connect(mpBaseGraphView, SIGNAL(currentStatus(QString, int)), mpUi->statusbar, SLOT(showMessage(QString, int)));
    // activateGraph has to repeat this connection for each new observer, since it ends with the
    // observer it was made for.
    connect(mpQBaseGraph, SIGNAL(graphChanged()), this, SLOT(updateVisualization()));

    const ActionCommander commander(this);
    // Qt's own icons, whatever style the application draws with.
    mpIconStyle.reset(new QCommonStyle);
    const QStyle& style = *mpIconStyle;

    // The menus have no parent, and a menu bar does not take ownership of a menu added to it.
    // These pointers own them, which is why the destructor resets them itself.
    mpFileMenu.reset(new QMenu(QObject::tr("&File")));
    QAction* importAction = commander.addAction("Import", SLOT(importGraph()), style.standardIcon(QStyle::SP_FileIcon),
                                                QKeySequence(QKeySequence::Open), tr("Import graph from file"));
    QAction* exportAction =
        commander.addAction("Export", SLOT(exportGraph()), style.standardIcon(QStyle::SP_DialogSaveButton),
                            QKeySequence(QKeySequence::SaveAs), tr("Export graph to file"));
    QAction* layoutAction = commander.addAction("Layout", SLOT(selectLayout()),
                                                style.standardIcon(QStyle::SP_FileDialogListView), QKeySequence(),
                                                tr("Select a layout"));
    QAction* saveSceneAction = commander.addAction(
        "Save Scene", SLOT(saveScene()), style.standardIcon(QStyle::SP_DialogSaveButton), QKeySequence(), tr("Save scene"));
    mpFileMenu->addAction(importAction);
    mpFileMenu->addAction(exportAction);
    mpFileMenu->addAction(layoutAction);
    mpFileMenu->addAction(saveSceneAction);
    mpFileMenu->addSeparator();

    // A fixed pool of hidden entries, made once and reused. updateRecentFileActions changes only
    // their text, path and visibility, so the menu never has to be rebuilt. The window owns the
    // actions; the list just points to them.
    for(int i = 0; i < RecentFileCount; ++i)
    {
        QAction* action = new QAction(this);
        action->setVisible(false);
        mRecentFileActions.append(action);
        connect(action, SIGNAL(triggered()), this, SLOT(importRecentFile()));
    }
    for(QAction* action : mRecentFileActions)
        mpFileMenu->addAction(action);
    mpFileMenu->addSeparator();

    mpViewMenu.reset(new QMenu(QObject::tr("&View")));
    mpViewMenu->addAction(commander.addAction("Play", SLOT(playGraph()),
                                              style.standardIcon(QStyle::SP_MediaSeekForward), QKeySequence(),
                                              tr("Play a graph")));
    mpViewMenu->addAction(commander.addAction("Reverse Play", SLOT(reversePlayGraph()),
                                              style.standardIcon(QStyle::SP_MediaSeekBackward), QKeySequence(),
                                              tr("Reverse play a graph")));

    menuBar()->addMenu(mpFileMenu.get());
    menuBar()->addMenu(mpViewMenu.get());

    QToolBar* toolbar = new QToolBar(QStringLiteral("Toolbar"), this);
    // The same action objects as in the File menu, so a change to one, such as disabling it, shows
    // in both places.
    toolbar->addAction(importAction);
    toolbar->addAction(exportAction);
    toolbar->addAction(layoutAction);
    toolbar->setFloatable(true);
    addToolBar(toolbar);

    // Must follow the loop that makes the entries, as it indexes all RecentFileCount of them.
    updateRecentFileActions();
}

// Also false when the tab widget has no page, and once the destructor has released mpUi.
bool TessalGui::viewIsCurrent() const
{
    return mpUi && mpUi->tabWidget->currentWidget() == mpBaseGraphView;
}

// Makes the given graph the one shown; null leaves the current graph and drawing untouched. A
// failure at any step in the try block is reported, and the steps after it are skipped.
void TessalGui::activateGraph(BaseGraph::Ptr& graph)
{
    if(!graph)
        return;
    std::string engine;
    try
    {
        mpBaseGraphView->clearVisualization();
        // The new observer stands before the old one goes: a failure leaves the window with one.
        QBaseGraph* observer = new QBaseGraph(graph, this);
        mpGraph = graph;
        // Deleting the old observer unregisters it from its graph and drops its connection to this
        // window, so later changes to the old graph cause no redraw here.
        delete mpQBaseGraph;
        mpQBaseGraph = observer;
        connect(mpQBaseGraph, SIGNAL(graphChanged()), this, SLOT(updateVisualization()));

        mpBaseGraphView->setGraph(mpGraph);
        mpBaseGraphView->refresh(true);
        mpBaseGraphView->updateVisualization();
        // dot within its limits (as the Layout command offers it), sfdp for larger graphs, on
        // which dot's ranking would keep the window frozen for minutes or hours.
        engine = mpBaseGraphView->applyDefaultLayout();
    }
    catch(...)
    {
        detail::reportCurrentException(mpBaseGraphView, "tessal::gui::TessalGui::activateGraph");
    }
    // Runs after success and failure alike. The engine name is set only when the default layout
    // has returned, so a failed activation shows no layout status.
    mpBaseGraphView->updateVisualization();
    if(!engine.empty())
        mpBaseGraphView->updateStatus(layoutStatus(engine), 0);
}

void TessalGui::updateRecentFileActions()
{
    try
    {
        // The same label is passed to the import dialogs; with another one, this would read a
        // different settings store.
        QSettings settings(QCoreApplication::organizationName(), dialogs::IODialog::DefaultSettingsLabel);
        const QStringList files = settings.value(QStringLiteral("recentImportFileList")).toStringList();
        // With 7 stored files the first 5 are shown; with 3, entries 0 to 2 are filled and entries
        // 3 and 4 are hidden.
        const int shown = qMin(files.size(), RecentFileCount);
        for(int i = 0; i < shown; ++i)
        {
            QAction* action = mRecentFileActions[i];
            // The digit becomes the accelerator: "a&b.gv" at index 0 gives "&1 a&&b.gv", displayed
            // as "1 a&b.gv". The name is inserted last, so a "%1" inside it is not taken for a
            // placeholder.
            action->setText(tr("&%1 %2").arg(i + 1).arg(escapedForMenu(strippedName(files[i]))));
            // The entry shows only the file name; importRecentFile takes the full path from here.
            action->setData(files[i]);
            action->setVisible(true);
        }
        for(int i = shown; i < RecentFileCount; ++i)
            mRecentFileActions[i]->setVisible(false);
    }
    catch(...)
    {
        detail::reportCurrentException(mpBaseGraphView, "tessal::gui::TessalGui::updateRecentFileActions");
    }
}

QString TessalGui::strippedName(const QString& fullFileName)
{
    return QFileInfo(fullFileName).fileName();
}

void TessalGui::importGraph()
{
    try
    {
        BaseGraph::Ptr graph =
            dialogs::IODialog::importGraph(this, QString(), dialogs::IODialog::DefaultSettingsLabel);
        activateGraph(graph);
    }
    catch(...)
    {
        detail::reportCurrentException(mpBaseGraphView, "tessal::gui::TessalGui::importGraph");
    }
    // Outside the try block, so the menu is read again from the settings even when the import
    // failed.
    updateRecentFileActions();
}

void TessalGui::exportGraph()
{
    try
    {
        // Takes the graph from the observer, not from mpGraph, which is null until a graph has
        // been activated.
        dialogs::IODialog::exportGraph(mpQBaseGraph->getBaseGraph(), this, dialogs::IODialog::DefaultSettingsLabel);
    }
    catch(...)
    {
        detail::reportCurrentException(mpBaseGraphView, "tessal::gui::TessalGui::exportGraph");
    }
}

void TessalGui::selectLayout()
{
    try
    {
        if(viewIsCurrent())
        {
            const QStringList layouts = mpBaseGraphView->getSupportedLayouts();
            bool chosen = false;
            // The list is not editable, so the result is one of the offered names. On cancel,
            // chosen is false and no layout is applied.
            const QString layout =
                QInputDialog::getItem(this, tr("Select Layout"), tr("select a layout:"), layouts, 0, false, &chosen);
            if(chosen)
                mpBaseGraphView->applyLayout(layout.toStdString());
        }
    }
    catch(...)
    {
        detail::reportCurrentException(mpBaseGraphView, "tessal::gui::TessalGui::selectLayout");
    }
    updateVisualization();
}

void TessalGui::saveScene()
{
    try
    {
        if(viewIsCurrent())
            mpBaseGraphView->saveScene();
    }
    catch(...)
    {
        detail::reportCurrentException(mpBaseGraphView, "tessal::gui::TessalGui::saveScene");
    }
}

void TessalGui::playGraph()
{
    try
    {
        if(viewIsCurrent())
            mpBaseGraphView->play(PlayerConfiguration());
    }
    catch(...)
    {
        detail::reportCurrentException(mpBaseGraphView, "tessal::gui::TessalGui::playGraph");
    }
}

void TessalGui::reversePlayGraph()
{
    try
    {
        if(viewIsCurrent())
        {
            // Starts from the defaults, so reverse play keeps the 250 ms pause and differs only in
            // direction.
            PlayerConfiguration configuration;
            configuration.forward = false;
            mpBaseGraphView->play(configuration);
        }
    }
    catch(...)
    {
        detail::reportCurrentException(mpBaseGraphView, "tessal::gui::TessalGui::reversePlayGraph");
    }
}

void TessalGui::importRecentFile()
{
    // The sender tells which of the recent entries was triggered. It is null when the slot is
    // called directly instead of through a signal, and then nothing is imported.
    QAction* action = qobject_cast<QAction*>(sender());
    if(!action)
        return;
    try
    {
        const QString path = action->data().toString();
        qDebug().nospace() << "Importing file from: " << path;
        BaseGraph::Ptr graph = dialogs::IODialog::importGraph(this, path, dialogs::IODialog::DefaultSettingsLabel);
        activateGraph(graph);
    }
    catch(...)
    {
        detail::reportCurrentException(mpBaseGraphView, "tessal::gui::TessalGui::importRecentFile");
    }
}

// Reached from graph changes, tab changes and selectLayout. graphChanged() arrives from inside the
// graph's add or remove operation, so an exception caught here does not break into that operation.
void TessalGui::updateVisualization()
{
    try
    {
        if(viewIsCurrent())
            mpBaseGraphView->updateVisualization();
    }
    catch(...)
    {
        detail::reportCurrentException(mpBaseGraphView, "tessal::gui::TessalGui::updateVisualization");
    }
}

// Connected by its name, on_<object>_<signal>, when setupUi runs. Renaming the slot or the form's
// tabWidget would end the connection without a compile error. The index is not needed, as
// viewIsCurrent asks the tab widget itself.
void TessalGui::on_tabWidget_currentChanged(int)
{
    updateVisualization();
}

} // namespace gui
} // namespace tessal
