// Real input and screenshots for the GUI tests that run on a virtual X server (the Xvfb runner):
// mouse and keys through xdotool, screenshots of the whole screen.
#ifndef TESSAL_TESTS_XVFB_DISPLAY_HPP
#define TESSAL_TESTS_XVFB_DISPLAY_HPP

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

namespace tessal {
namespace test {

/// Static helpers; each input call runs xdotool to its end and then lets Qt take in the events
/// it caused. Without a window manager, a window is where Qt puts it and takes the keyboard
/// while the pointer is over it.
class XvfbDisplay
{
public:
    XvfbDisplay() = delete;

    /// True when the application runs on an X server (QT_QPA_PLATFORM "xcb"); tests that need one
    /// skip themselves otherwise.
    static bool available();

    /// Shows the window, waits until the X server has mapped it and made it active.
    static bool showAndWait(QWidget* window);

    /// Moves the pointer to `position` in `widget`'s coordinates.
    static void moveTo(QWidget* widget, QPoint position);
    /// Presses and releases mouse button 1, 2 or 3 where the pointer is.
    static void click(int button = 1);
    /// Moves the pointer to the centre of `widget` (or `position`) and clicks.
    static void clickOn(QWidget* widget);
    static void clickOn(QWidget* widget, QPoint position);
    /// Presses or releases a mouse button where the pointer is (for drags).
    static void press(int button = 1);
    static void release(int button = 1);
    /// Types text as key strokes into the window with the keyboard.
    static void type(const QString& text);
    /// Presses keys by X key names ("Return", "Escape", "ctrl+a").
    static void key(const QString& keys);

    /// The whole screen as the X server shows it.
    static QImage screenshot();
    /// Saves `screenshot()` (cut to `widget`'s window when given) as a PNG file.
    /// \throws std::runtime_error when the file cannot be written
    static void saveScreenshot(const QString& path, QWidget* widget = nullptr);

    /// Runs xdotool with the arguments and processes the events it caused.
    /// \throws std::runtime_error when xdotool fails
    static void xdotool(const QStringList& arguments);
};

/// Where a test's screenshot goes: the build directory, under `name`.
inline QString screenshotPath(const char* name)
{
    return QString::fromStdString(TESSAL_BINARY_DIR) + "/" + name;
}

} // namespace test
} // namespace tessal

#endif
