#include "Viewer.hpp"

#include <tessal/gui/TessalGui.hpp>

#include <QApplication>
#include <QString>
#include <QTime>
#include <QtGlobal>

namespace tessal {
namespace viewer {

int secondsSinceMidnight(const QTime& time)
{
    return QTime(0, 0).secsTo(time);
}

int run(QApplication& application)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tessal"));
    // The graph view's shuffle draws from Qt's generator (qrand), deprecated in Qt 5.15 with it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    qsrand(static_cast<uint>(secondsSinceMidnight(QTime::currentTime())));
#pragma GCC diagnostic pop

    gui::TessalGui window;
    window.show();
    QCoreApplication::setApplicationName(window.windowTitle());
    return application.exec();
}

} // namespace viewer
} // namespace tessal
