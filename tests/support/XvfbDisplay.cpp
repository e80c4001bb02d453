/*
 * Drives widgets with real X input by running the xdotool program, and reads the screen back as
 * images. The pointer and key helpers all end in `xdotool`, which runs one command, throws if it
 * fails, and then lets the Qt event loop run briefly so that the widgets have a chance to react
 * before the caller checks them. Clicks and button presses act where the pointer is, so a drag is
 * `moveTo`, `press`, `moveTo`, `release`.
 */
#include "XvfbDisplay.hpp"

#include "ModalDialogDriver.hpp"

#include <vardek/util/Process.hpp>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <stdexcept>

namespace tessal {
namespace test {

namespace {

/// Time for the X server's events to reach Qt and be handled.
void settle()
{
    // `qWait` keeps processing events while it waits; a plain sleep would leave them queued.
    QTest::qWait(50);
}

} // namespace

bool XvfbDisplay::available()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool XvfbDisplay::showAndWait(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
    // The result depends on exposure alone; the wait for activation that follows is not part of
    // it.
    if(!QTest::qWaitForWindowExposed(window))
        return false;
    waitUntil([window]() { return window->isActiveWindow(); }, std::chrono::seconds(2));
    settle();
    return true;
}

void XvfbDisplay::xdotool(const QStringList& arguments)
{
    // Each argument is its own element, so typed text with blanks stays one argument.
    std::vector<std::string> argv{"xdotool"};
    for(const QString& argument : arguments)
        argv.push_back(argument.toStdString());
    const vardek::util::ProcessResult result = vardek::util::runProcess(argv);
    if(!result.succeeded())
        throw std::runtime_error("xdotool " + arguments.join(' ').toStdString() + " failed: " + result.errorOutput);
    settle();
}

void XvfbDisplay::moveTo(QWidget* widget, QPoint position)
{
    // xdotool takes screen coordinates: (10, 5) in a widget whose corner is at (100, 200) becomes
    // 110 205. With `--sync` it returns only after the pointer has moved.
    const QPoint global = widget->mapToGlobal(position);
    xdotool({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())});
}

void XvfbDisplay::click(int button)
{
    xdotool({"click", QString::number(button)});
}

void XvfbDisplay::clickOn(QWidget* widget)
{
    clickOn(widget, widget->rect().center());
}

void XvfbDisplay::clickOn(QWidget* widget, QPoint position)
{
    moveTo(widget, position);
    click(1);
}

void XvfbDisplay::press(int button)
{
    xdotool({"mousedown", QString::number(button)});
}

void XvfbDisplay::release(int button)
{
    xdotool({"mouseup", QString::number(button)});
}

void XvfbDisplay::type(const QString& text)
{
    xdotool({"type", "--delay", "20", text});
}

void XvfbDisplay::key(const QString& keys)
{
    xdotool({"key", keys});
}

QImage XvfbDisplay::screenshot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

void XvfbDisplay::saveScreenshot(const QString& path, QWidget* widget)
{
    QImage image = screenshot();
    if(widget)
    {
        QWidget* window = widget->window();
        // The window's screen position is used directly as pixels of the image, which holds when
        // the screen starts at (0, 0) and has a device pixel ratio of 1.
        image = image.copy(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
    }
    if(!image.save(path, "PNG"))
        throw std::runtime_error("cannot write the screenshot " + path.toStdString());
}

} // namespace test
} // namespace tessal
