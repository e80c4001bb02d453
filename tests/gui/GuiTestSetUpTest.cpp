// What every GUI test relies on: settings in a directory of the test's own, the Fusion style and
// the DejaVu font, and the modal-dialog driver with its guard against dialogs nobody answers.
#include "support/GuiTestEnvironment.hpp"
#include "support/ModalDialogDriver.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QSettings>
#include <QStyle>

#include <cstdlib>

namespace tessal {
namespace test {
namespace {

/// Both tests expect to start without the key and leave it behind: run in one process, the second
/// sees the first's key unless each test has its own settings.
void expectFreshSettingsAndLeaveAKey()
{
    QSettings settings(QCoreApplication::organizationName(), QStringLiteral("IO"));
    EXPECT_FALSE(settings.contains(QStringLiteral("left by an earlier test")));
    settings.setValue(QStringLiteral("left by an earlier test"), true);
}

TEST(GuiTestSetUpTest, SettingsStartEmptyInOneTest)
{
    expectFreshSettingsAndLeaveAKey();
}

TEST(GuiTestSetUpTest, SettingsStartEmptyInAnotherTest)
{
    expectFreshSettingsAndLeaveAKey();
}

TEST(GuiTestSetUpTest, SettingsAreWrittenBelowTheTestsConfigHome)
{
    const QString home = GuiTestEnvironment::configHome();
    ASSERT_FALSE(home.isEmpty());
    EXPECT_EQ(QString::fromLocal8Bit(std::getenv("XDG_CONFIG_HOME")), home);
    EXPECT_FALSE(home.startsWith(QDir::homePath() + "/")) << home.toStdString();
    {
        QSettings settings(QCoreApplication::organizationName(), QStringLiteral("IO"));
        settings.setValue(QStringLiteral("recentImportFile"), QStringLiteral("/tmp/g.gexf"));
        settings.sync();
        EXPECT_TRUE(settings.fileName().startsWith(home + "/")) << settings.fileName().toStdString();
        EXPECT_TRUE(QFileInfo::exists(settings.fileName()));
    }
}

TEST(GuiTestSetUpTest, ApplicationHasTheFusionStyleAndTheDejaVuFont)
{
    EXPECT_EQ(QApplication::style()->objectName(), QStringLiteral("fusion"));
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Tessal"));
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
}

TEST(GuiTestSetUpTest, DriverAnswersDialogsOpenedInsideAStep)
{
    // Accepting a save dialog on an existing file opens the dialog's overwrite question inside
    // the first step: the driver finds and answers it too.
    TemporaryDirectory directory;
    const QString existing = QString::fromStdString(directory.file("exists.gexf"));
    QFile(existing).open(QIODevice::WriteOnly);

    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::chooseFile(existing)).then(ModalDialogDriver::press(QMessageBox::Yes));
    const QString chosen = QFileDialog::getSaveFileName(nullptr, QStringLiteral("Save"),
                                                        QString::fromStdString(directory.path()));
    EXPECT_EQ(chosen, existing);
    ASSERT_EQ(driver.records().size(), 2u);
    EXPECT_EQ(driver.records()[0].className, QStringLiteral("QFileDialog"));
    EXPECT_TRUE(driver.records()[0].saving);
    EXPECT_EQ(driver.records()[0].title, QStringLiteral("Save"));
    EXPECT_EQ(driver.records()[1].className, QStringLiteral("QMessageBox"));
    EXPECT_TRUE(driver.records()[1].text.contains(QStringLiteral("already exists")));
    EXPECT_EQ(driver.pending(), 0u);
}

void openDialogThatAStepLeavesOpen()
{
    ModalDialogDriver driver(std::chrono::milliseconds(200));
    driver.then([](QWidget*) {});
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("left open"));
    dialog.exec();
}

void openDialogWithoutDriver()
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("nobody waits"));
    dialog.exec();
}

void openTwoDialogsForOneStep()
{
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::cancel());
    QDialog first;
    first.exec();
    QDialog second;
    second.setWindowTitle(QStringLiteral("one too many"));
    second.exec();
}

void queueAStepForADialogThatNeverOpens()
{
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::accept());
}

TEST(GuiTestSetUpTest, DialogsNobodyAnswersFailTheTestInsteadOfHanging)
{
    EXPECT_NONFATAL_FAILURE(openDialogThatAStepLeavesOpen(), "a step left its dialog open: QDialog 'left open'");
    EXPECT_NONFATAL_FAILURE(openDialogWithoutDriver(), "no ModalDialogDriver was waiting for one: QDialog 'nobody waits'");
    EXPECT_NONFATAL_FAILURE(openTwoDialogsForOneStep(), "no step left for it: QDialog 'one too many'");
    EXPECT_NONFATAL_FAILURE(queueAStepForADialogThatNeverOpens(), "1 dialog step(s) left");
}

} // namespace
} // namespace test
} // namespace tessal
