/*
 * Keeps a GUI test run away from the user's own files with two layers of temporary directories:
 * one for the process, and inside it a numbered one for each test. Their paths sit in
 * function-local statics that the methods share. prepareProcess has to run first, because
 * OnTestStart builds its path from the process's directory, and finishProcess last, because it
 * deletes the whole tree.
 */
#include "GuiTestEnvironment.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>

#include <boost/filesystem.hpp>

#include <cstdlib>
#include <iostream>
#include <string>

namespace tessal {
namespace test {

namespace {

std::string& processDirectory()
{
    static std::string directory;
    return directory;
}

QString& currentConfigHome()
{
    static QString directory;
    return directory;
}

// Creates missing parents too, but sets the permissions on the last directory alone. Both calls
// throw on failure. The path is returned so that a caller can pass it straight to setenv, which
// copies it.
std::string makeDirectory(const std::string& path, boost::filesystem::perms permissions)
{
    boost::filesystem::create_directories(path);
    boost::filesystem::permissions(path, permissions);
    return path;
}

void pointSettingsAt(const QString& userDirectory, const QString& systemDirectory)
{
    // QSettings keeps a separate path for each pair of format and scope, so all four are
    // redirected.
    for(QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    {
        QSettings::setPath(format, QSettings::UserScope, userDirectory);
        QSettings::setPath(format, QSettings::SystemScope, systemDirectory);
    }
}

} // namespace

void GuiTestEnvironment::prepareProcess()
{
    namespace fs = boost::filesystem;
    const fs::path base = fs::temp_directory_path() / fs::unique_path("tessal-gui-test-%%%%-%%%%-%%%%");
    processDirectory() = makeDirectory(base.string(), fs::owner_all);
    const std::string& dir = processDirectory();

    setenv("XDG_CONFIG_HOME", makeDirectory(dir + "/config", fs::owner_all).c_str(), 1);
    setenv("XDG_CONFIG_DIRS", makeDirectory(dir + "/system-config", fs::owner_all).c_str(), 1);
    setenv("XDG_CACHE_HOME", makeDirectory(dir + "/cache", fs::owner_all).c_str(), 1);
    setenv("XDG_DATA_HOME", makeDirectory(dir + "/data", fs::owner_all).c_str(), 1);
    // Qt wants its runtime directory private to the user.
    setenv("XDG_RUNTIME_DIR", makeDirectory(dir + "/runtime", fs::owner_all).c_str(), 1);
    // File names in tests are UTF-8, whatever locale the caller runs in.
    setenv("LC_ALL", "C.UTF-8", 1);
    // The final 0 keeps a platform the caller has already chosen; the settings above overwrite
    // theirs.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // No desktop's platform theme: its native dialogs would not be widgets the tests can drive.
    unsetenv("QT_QPA_PLATFORMTHEME");
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void GuiTestEnvironment::prepareApplication(QApplication& application)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(application.style()->standardPalette());
    QFont font(QStringLiteral("DejaVu Sans"), 9);
    QApplication::setFont(font);
    // QFont only repeats the requested family, while QFontInfo reports the one really matched,
    // which is how a substitute is noticed. The run goes on with the substitute.
    if(QFontInfo(font).family() != QLatin1String("DejaVu Sans"))
        std::cerr << "GUI tests: the font DejaVu Sans is missing (fonts-dejavu-core), texts are drawn with "
                  << QFontInfo(font).family().toStdString() << "\n";
    QCoreApplication::setOrganizationName(QStringLiteral("Tessal"));
}

void GuiTestEnvironment::finishProcess()
{
    if(processDirectory().empty())
        return;
    // With an error code remove_all does not throw, so a failed cleanup leaves files behind but
    // does not end the program. Clearing the path then makes a second call do nothing.
    boost::system::error_code ignored;
    boost::filesystem::remove_all(processDirectory(), ignored);
    processDirectory().clear();
}

QString GuiTestEnvironment::configHome()
{
    return currentConfigHome();
}

void GuiTestEnvironment::OnTestStart(const ::testing::TestInfo&)
{
    // The number only grows, giving test-1, test-2 and so on, so a test gets an unused directory
    // even if removing an earlier one failed.
    static unsigned counter = 0;
    const std::string dir = processDirectory() + "/test-" + std::to_string(++counter);
    makeDirectory(dir + "/config", boost::filesystem::owner_all);
    makeDirectory(dir + "/system-config", boost::filesystem::owner_all);
    setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
    currentConfigHome() = QString::fromStdString(dir + "/config");
    pointSettingsAt(currentConfigHome(), QString::fromStdString(dir + "/system-config"));
}

void GuiTestEnvironment::OnTestEnd(const ::testing::TestInfo&)
{
    const std::string config = currentConfigHome().toStdString();
    // Settings objects still alive keep their own copy; the next test has a new directory.
    boost::system::error_code ignored;
    // The parent of ".../test-1/config" is ".../test-1", so system-config is removed along with
    // it.
    boost::filesystem::remove_all(boost::filesystem::path(config).parent_path(), ignored);
    currentConfigHome().clear();
}

} // namespace test
} // namespace tessal
