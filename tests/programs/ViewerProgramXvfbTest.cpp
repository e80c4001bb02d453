// tessal-viewer as a program on a virtual X server: started as it is built, driven with real keys
// (xdotool), watched through screenshots of the X screen. It imports the bundled example through
// the File menu's recent list, plays it forwards and backwards, saves the scene as PDF and as SVG,
// and ends with status 0 when its window is closed as a window manager closes it.
#include "support/ModalDialogDriver.hpp"
#include "support/Pixels.hpp"
#include "support/TestSupport.hpp"
#include "support/XvfbDisplay.hpp"

#include <vardek/util/Process.hpp>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTest>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace tessal {
namespace test {
namespace {

using namespace std::chrono_literals;

/// Runs xdotool; the result whether it succeeded or not (a search that finds nothing fails).
vardek::util::ProcessResult runXdotool(const QStringList& arguments)
{
    std::vector<std::string> argv{"xdotool"};
    for(const QString& argument : arguments)
        argv.push_back(argument.toStdString());
    return vardek::util::runProcess(argv);
}

/// Lets the X server's events reach the viewer and its repaints reach the screen.
void pause(std::chrono::milliseconds time)
{
    QTest::qWait(static_cast<int>(time.count()));
}

/// Waits until `condition` holds, checking every 50 ms; false when `timeout` passed first.
bool poll(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    QElapsedTimer timer;
    timer.start();
    while(!condition())
    {
        if(timer.elapsed() > timeout.count())
            return condition();
        pause(50ms);
    }
    return true;
}

/// The pixels in which two images of the same size differ.
int differingPixels(const QImage& a, const QImage& b)
{
    if(a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for(int y = 0; y < a.height(); ++y)
    {
        const QRgb* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for(int x = 0; x < a.width(); ++x)
            count += rowA[x] != rowB[x];
    }
    return count;
}

/// The pixels of the vertex frames' blue (a cosmetic pen of Qt::blue, antialiased).
int framePixels(const QImage& image)
{
    return test::countPixels(image, test::isBlue);
}

/// The number of different values in a sequence that only rises (or only falls).
template <typename Compare>
int levels(const std::vector<int>& values, Compare keepsOrder, bool* ordered)
{
    int count = values.empty() ? 0 : 1;
    *ordered = true;
    for(size_t i = 1; i < values.size(); ++i)
    {
        if(values[i] != values[i - 1])
            ++count;
        if(!keepsOrder(values[i - 1], values[i]))
            *ordered = false;
    }
    return count;
}

QByteArray fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// One run of the viewer program and the X window of its main window.
class Viewer
{
public:
    Viewer() = default;

    ~Viewer()
    {
        if(mProcess.state() != QProcess::NotRunning)
        {
            mProcess.kill();
            mProcess.waitForFinished(5000);
        }
    }

    /// Starts the program; it inherits the test's surroundings: the X display, the settings
    /// directory.
    bool start()
    {
        mProcess.setProgram(QStringLiteral(TESSAL_VIEWER_PROGRAM));
        mProcess.setProcessChannelMode(QProcess::SeparateChannels);
        mProcess.start();
        return mProcess.waitForStarted(10000);
    }

    /// Waits for the visible window titled "MainWindow" and gives it the keyboard.
    bool findWindow()
    {
        const bool found = poll(
            [this]() {
                const vardek::util::ProcessResult result =
                    runXdotool({"search", "--onlyvisible", "--name", "^MainWindow$"});
                if(!result.succeeded())
                    return false;
                mWindow = QString::fromStdString(result.output).split('\n', Qt::SkipEmptyParts).value(0);
                return !mWindow.isEmpty();
            },
            20s);
        if(!found)
            return false;
        const vardek::util::ProcessResult geometry = runXdotool({"getwindowgeometry", "--shell", mWindow});
        int x = 0, y = 0, width = 0, height = 0;
        for(const QString& line : QString::fromStdString(geometry.output).split('\n', Qt::SkipEmptyParts))
        {
            const QString key = line.section('=', 0, 0);
            const int value = line.section('=', 1).toInt();
            if(key == "X")
                x = value;
            else if(key == "Y")
                y = value;
            else if(key == "WIDTH")
                width = value;
            else if(key == "HEIGHT")
                height = value;
        }
        mGeometry = QRect(x, y, width, height);
        focus(mWindow);
        // The pointer stays off the window, so that no item shows its hover text.
        runXdotool({"mousemove", "--sync", "1270", "1015"});
        return mGeometry.isValid();
    }

    /// Gives the main window the keyboard again (a closed dialog leaves it nowhere).
    void focusMainWindow() const { focus(mWindow); }

    /// The visible window titled `title` (a dialog of the viewer), given the keyboard.
    bool focusWindowTitled(const QString& title)
    {
        QString window;
        const bool found = poll(
            [&]() {
                const vardek::util::ProcessResult result =
                    runXdotool({"search", "--onlyvisible", "--name", "^" + title + "$"});
                window = QString::fromStdString(result.output).split('\n', Qt::SkipEmptyParts).value(0);
                return result.succeeded() && !window.isEmpty();
            },
            10s);
        if(found)
            focus(window);
        return found;
    }

    static void focus(const QString& window)
    {
        runXdotool({"windowfocus", "--sync", window});
        pause(200ms);
    }

    static void keys(const QStringList& keys)
    {
        for(const QString& key : keys)
        {
            runXdotool({"key", key});
            pause(150ms);
        }
    }

    static void type(const QString& text)
    {
        runXdotool({"type", "--delay", "20", text});
        pause(200ms);
    }

    /// The main window as the X server shows it.
    QImage grab() const
    {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, mGeometry.x(), mGeometry.y(), mGeometry.width(), mGeometry.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    /// Closes the window as a window manager's close button does (WM_DELETE_WINDOW).
    void close() const
    {
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = mWindow.toULong();
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, mWindow.toULong(), False, NoEventMask, &event);
        XFlush(display);
        XCloseDisplay(display);
    }

    QProcess& process() { return mProcess; }
    QRect geometry() const { return mGeometry; }

private:
    QProcess mProcess;
    QString mWindow;
    QRect mGeometry;
};

/// What a play showed: the changed pixels against the empty canvas, sampled until it settled.
struct PlayRecord
{
    std::vector<int> changes;
    bool settled = false;
};

/// Samples the window every 50 ms until the image has not changed for 1.5 s (the player pauses
/// 250 ms after each element) or 20 s have passed.
PlayRecord watchPlay(const Viewer& viewer, const QImage& emptyCanvas)
{
    PlayRecord record;
    QImage last = viewer.grab();
    QElapsedTimer total, still;
    total.start();
    still.start();
    while(total.elapsed() < 20000)
    {
        pause(50ms);
        const QImage now = viewer.grab();
        record.changes.push_back(differingPixels(now, emptyCanvas));
        if(differingPixels(now, last) != 0)
            still.restart();
        else if(still.elapsed() > 1500)
        {
            record.settled = true;
            break;
        }
        last = now;
    }
    return record;
}

std::string joined(const std::vector<int>& values)
{
    std::string text;
    for(int value : values)
        text += std::to_string(value) + " ";
    return text;
}

class ViewerProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if(!XvfbDisplay::available())
            GTEST_SKIP() << "needs an X server (run through tests/support/run-gui-test)";
        // The viewer reads the recent files from the settings of its organisation "Tessal", in
        // the settings directory it shares with this test.
        QSettings settings(QStringLiteral("Tessal"), QStringLiteral("IO"));
        settings.setValue(QStringLiteral("recentImportFileList"), QStringList{QStringLiteral(TESSAL_EXAMPLE_GRAPH)});
        settings.sync();
    }

    /// Starts the viewer and imports the example through the File menu's first recent entry
    /// ("&1 graph.gexf"), then zooms out one wheel notch so that the whole graph shows;
    /// afterwards `emptyCanvas` and `shown` hold the window before and after.
    void startAndImport()
    {
        ASSERT_TRUE(viewer.start()) << viewer.process().errorString().toStdString();
        ASSERT_TRUE(viewer.findWindow()) << "no window titled MainWindow";
        EXPECT_EQ(viewer.geometry().size(), QSize(833, 600));
        pause(500ms);
        emptyCanvas = viewer.grab();

        Viewer::keys({"alt+f"});
        fileMenu = viewer.grab();
        Viewer::keys({"1"});
        ASSERT_TRUE(watchPlay(viewer, emptyCanvas).settled);
        ASSERT_GT(framePixels(viewer.grab()), 500) << "the imported graph does not show";

        // A wheel notch forwards over empty canvas zooms out; the status text goes after 1 s.
        const QPoint canvas = viewer.geometry().topLeft() + QPoint(750, 300);
        runXdotool({"mousemove", "--sync", QString::number(canvas.x()), QString::number(canvas.y())});
        runXdotool({"click", "4"});
        runXdotool({"mousemove", "--sync", "1270", "1015"});
        ASSERT_TRUE(watchPlay(viewer, emptyCanvas).settled);
        shown = viewer.grab();
        ASSERT_GT(framePixels(shown), 500) << "the imported graph does not show";
    }

    /// Closes the window as a window manager does; the program ends with status 0.
    void closeAndExpectStatus0()
    {
        viewer.close();
        ASSERT_TRUE(viewer.process().waitForFinished(15000)) << "the viewer still runs after its window closed";
        const QByteArray errors = viewer.process().readAllStandardError();
        EXPECT_EQ(viewer.process().exitStatus(), QProcess::NormalExit) << errors.toStdString();
        EXPECT_EQ(viewer.process().exitCode(), 0) << errors.toStdString();
    }

    TemporaryDirectory directory;
    Viewer viewer;
    QImage emptyCanvas;
    QImage fileMenu;
    QImage shown;
};

TEST_F(ViewerProgramTest, ImportsTheExampleThroughTheRecentListPlaysItBothWaysAndEndsWithStatus0)
{
    ASSERT_NO_FATAL_FAILURE(startAndImport());
    fileMenu.save(QStringLiteral(TESSAL_BINARY_DIR "/viewer-file-menu.png"), "PNG");
    shown.save(QStringLiteral(TESSAL_BINARY_DIR "/viewer-graph.png"), "PNG");
    // A small copy for the README: the window's few colours fit a palette.
    shown.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither)
        .save(QStringLiteral(TESSAL_BINARY_DIR "/tessal-viewer.png"), "PNG");
    const int whole = differingPixels(shown, emptyCanvas);

    // Play: all hidden at once but the first element, then the others appear one by one (11
    // elements, 250 ms apart) until the graph is whole again.
    Viewer::keys({"alt+v", "Return"});
    const PlayRecord forward = watchPlay(viewer, emptyCanvas);
    ASSERT_TRUE(forward.settled) << joined(forward.changes);
    bool rising = false;
    EXPECT_GE(levels(forward.changes, std::less_equal<int>(), &rising), 6) << joined(forward.changes);
    EXPECT_TRUE(rising) << joined(forward.changes);
    EXPECT_LT(forward.changes.front(), whole / 2) << joined(forward.changes);
    EXPECT_EQ(differingPixels(viewer.grab(), shown), 0) << "the graph is not whole again after the play";

    // Reverse Play: all shown, then hidden one by one from the end, until no vertex is left.
    Viewer::keys({"alt+v", "Down", "Return"});
    const PlayRecord reverse = watchPlay(viewer, emptyCanvas);
    ASSERT_TRUE(reverse.settled) << joined(reverse.changes);
    bool falling = false;
    EXPECT_GE(levels(reverse.changes, std::greater_equal<int>(), &falling), 6) << joined(reverse.changes);
    EXPECT_TRUE(falling) << joined(reverse.changes);
    const QImage hidden = viewer.grab();
    hidden.save(QStringLiteral(TESSAL_BINARY_DIR "/viewer-reverse-played.png"), "PNG");
    EXPECT_EQ(framePixels(hidden), 0) << "vertices still show after the reverse play";
    EXPECT_LT(reverse.changes.back(), forward.changes.front()) << "the first element still shows";

    closeAndExpectStatus0();
}

TEST_F(ViewerProgramTest, SavesTheSceneAsPdfAndSvgAndEndsWithStatus0)
{
    ASSERT_NO_FATAL_FAILURE(startAndImport());

    // File > Save Scene: the scene export dialog, then (for PDF) the print dialog.
    const QString pdf = QString::fromStdString(directory.file("scene.pdf"));
    Viewer::keys({"alt+f", "Down", "Down", "Down", "Return"});
    ASSERT_TRUE(viewer.focusWindowTitled("Export scene"));
    Viewer::type(pdf);
    Viewer::keys({"Return"});
    ASSERT_TRUE(viewer.focusWindowTitled("Print"));
    Viewer::keys({"Return"});
    ASSERT_TRUE(poll([&]() { return fileText(pdf).trimmed().endsWith("%%EOF"); }, 10s)) << "no PDF written";

    const QString svg = QString::fromStdString(directory.file("scene.svg"));
    viewer.focusMainWindow();
    Viewer::keys({"alt+f", "Down", "Down", "Down", "Return"});
    ASSERT_TRUE(viewer.focusWindowTitled("Export scene"));
    Viewer::type(svg);
    Viewer::keys({"Return"});
    ASSERT_TRUE(poll([&]() { return fileText(svg).trimmed().endsWith("</svg>"); }, 10s)) << "no SVG written";

    // Both carry the drawn labels as text, and the PDF page shows the drawing.
    const vardek::util::ProcessResult pdfText = vardek::util::runProcess({"pdftotext", pdf.toStdString(), "-"});
    ASSERT_TRUE(pdfText.succeeded()) << pdfText.errorOutput;
    const QByteArray svgText = fileText(svg);
    for(const char* label : {"Spring Hill reservoir", "North pump station", "Old town tower", "Harbour district",
                             "Mill lane, east", "uphill", "downhill"})
    {
        EXPECT_NE(pdfText.output.find(label), std::string::npos) << label << " missing in the PDF:\n" << pdfText.output;
        EXPECT_TRUE(svgText.contains(label)) << label << " missing in the SVG";
    }
    const std::string page = directory.file("page");
    ASSERT_TRUE(vardek::util::runProcess({"pdftoppm", "-png", "-r", "40", "-singlefile", pdf.toStdString(), page})
                    .succeeded());
    const QImage rendered(QString::fromStdString(page + ".png"));
    ASSERT_FALSE(rendered.isNull());
    rendered.save(QStringLiteral(TESSAL_BINARY_DIR "/viewer-scene-pdf.png"), "PNG");
    EXPECT_GT(framePixels(rendered), 100) << "the PDF page shows no vertex frames";

    closeAndExpectStatus0();
}

} // namespace
} // namespace test
} // namespace tessal
