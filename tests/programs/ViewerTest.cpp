// The steps of tessal-viewer, run headless on the test's application object: the organisation is
// set before the window is built, the application name after it is shown, Qt's generator is
// seeded with the seconds since midnight, and closing the window ends the loop with 0.
#include "Viewer.hpp"

#include <tessal/gui/TessalGui.hpp>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QTime>
#include <QTimer>
#include <QtGlobal>

namespace tessal {
namespace viewer {
namespace {

TEST(ViewerTest, SecondsSinceMidnightCountWholeSeconds)
{
    struct Case
    {
        QTime time;
        int seconds;
    };
    const Case cases[] = {
        {QTime(0, 0), 0},
        {QTime(0, 0, 0, 999), 0},
        {QTime(0, 0, 1), 1},
        {QTime(12, 0, 0, 500), 43200},
        {QTime(23, 59, 59, 999), 86399},
    };
    for(const Case& c : cases)
        EXPECT_EQ(secondsSinceMidnight(c.time), c.seconds) << c.time.toString().toStdString();
}

int drawRandom()
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    return qrand();
#pragma GCC diagnostic pop
}

int firstDrawWithSeed(int seed)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    qsrand(static_cast<uint>(seed));
#pragma GCC diagnostic pop
    return drawRandom();
}

/// What the running viewer showed once its event loop ran.
struct Observed
{
    QString organisation;
    QString applicationName;
    QString title;
    bool visible = false;
    QString firstRecentEntry;
    int firstDraw = 0;
};

TEST(ViewerTest, RunSetsTheNamesSeedsTheGeneratorAndEndsWith0WhenTheWindowCloses)
{
    // The window reads its recent files from the organisation "Tessal" while it is built.
    QSettings(QStringLiteral("Tessal"), QStringLiteral("IO"))
        .setValue(QStringLiteral("recentImportFileList"), QStringList{QStringLiteral("/data/g.gexf")});
    QCoreApplication::setOrganizationName(QStringLiteral("Elsewhere"));
    QCoreApplication::setApplicationName(QStringLiteral("viewer_program_tests"));

    Observed observed;
    QPointer<gui::TessalGui> window;
    QTimer::singleShot(0, [&]() {
        observed.firstDraw = drawRandom();
        observed.organisation = QCoreApplication::organizationName();
        observed.applicationName = QCoreApplication::applicationName();
        for(QWidget* widget : QApplication::topLevelWidgets())
            if(auto* main = qobject_cast<gui::TessalGui*>(widget))
                window = main;
        if(window.isNull())
        {
            QCoreApplication::exit(99);
            return;
        }
        observed.title = window->windowTitle();
        observed.visible = window->isVisible();
        QMenu* file = window->menuBar()->actions().at(0)->menu();
        for(QAction* action : file->actions())
            if(action->isVisible() && action->text().startsWith(QLatin1String("&1 ")))
                observed.firstRecentEntry = action->text();
        window->close();
    });

    const int before = secondsSinceMidnight(QTime::currentTime());
    const int status = run(*qApp);
    const int after = secondsSinceMidnight(QTime::currentTime());

    EXPECT_EQ(status, 0);
    EXPECT_TRUE(window.isNull()) << "the window outlives run()";
    EXPECT_EQ(observed.organisation, QStringLiteral("Tessal"));
    EXPECT_EQ(observed.applicationName, QStringLiteral("MainWindow"));
    EXPECT_EQ(observed.title, QStringLiteral("MainWindow"));
    EXPECT_TRUE(observed.visible);
    EXPECT_EQ(observed.firstRecentEntry, QStringLiteral("&1 g.gexf"));
    // Seeded with the seconds since midnight at the start (a second may have passed meanwhile).
    EXPECT_TRUE(observed.firstDraw == firstDrawWithSeed(before) || observed.firstDraw == firstDrawWithSeed(after))
        << observed.firstDraw;
}

} // namespace
} // namespace viewer
} // namespace tessal
