// The steps of tessal-viewer once its Qt application object exists: the process-wide settings
// that the window relies on, the main window and the event loop.
#ifndef TESSAL_PROGRAMS_VIEWER_VIEWER_HPP
#define TESSAL_PROGRAMS_VIEWER_VIEWER_HPP

class QApplication;
class QTime;

namespace tessal {
namespace viewer {

/// Whole seconds from 00:00:00.000 to `time`, 0 to 86399: the seed of Qt's pseudo-random
/// generator, so two runs started within the same second draw the same numbers.
int secondsSinceMidnight(const QTime& time);

/// Sets the organisation name "Tessal" (the window reads its recent files from that
/// organisation's settings while it is built), seeds Qt's pseudo-random generator with the
/// seconds since midnight, shows a `gui::TessalGui` on a new, empty graph, names the application
/// after the window's title ("MainWindow") and runs the event loop. Returns the loop's result
/// (0 when the last window is closed); the window is gone by then.
/// \throws std::runtime_error when the window cannot be built
int run(QApplication& application);

} // namespace viewer
} // namespace tessal

#endif
