// The surroundings of every GUI test: a headless platform, private settings and XDG directories,
// the Fusion style and a fixed font, so that tests neither read nor write a real home.
#ifndef TESSAL_TESTS_GUI_TEST_ENVIRONMENT_HPP
#define TESSAL_TESTS_GUI_TEST_ENVIRONMENT_HPP

#include "support/QtPrinting.hpp"

#include <gtest/gtest.h>

#include <QString>

class QApplication;

namespace tessal {
namespace test {

/// Installed by the GUI test main as a test event listener: before each test it points
/// XDG_CONFIG_HOME and Qt's settings paths at a fresh, empty directory of that test, and removes
/// the directory after it.
class GuiTestEnvironment : public ::testing::EmptyTestEventListener
{
public:
    /// Before the application exists: makes the process's own directory (removed by
    /// `finishProcess`) and points XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_DATA_HOME and
    /// XDG_RUNTIME_DIR into it; sets a UTF-8 locale (LC_ALL=C.UTF-8), and the offscreen
    /// platform unless QT_QPA_PLATFORM names one (the Xvfb runner sets "xcb").
    static void prepareProcess();
    /// After the application exists: the Fusion style and its palette, the font "DejaVu Sans"
    /// at 9 points, the organisation "Tessal".
    static void prepareApplication(QApplication& application);
    /// Removes the process's directory.
    static void finishProcess();

    /// The settings directory of the running test (XDG_CONFIG_HOME).
    static QString configHome();

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;
};

} // namespace test
} // namespace tessal

#endif
