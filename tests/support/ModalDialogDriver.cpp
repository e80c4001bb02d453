/*
 * Answers modal dialogs from inside their own event loops, where the test code that opened them is
 * blocked. A repeating timer calls poll, which looks at the active modal widget: a dialog not met
 * before goes to the active driver's handle, which records it and schedules the next step, and one
 * already met goes to checkStale. A time stamp stored on the dialog as a dynamic property tells
 * the two apart. Without an active driver, or without a step left, the dialog is reported as a
 * failure and dismissed. It all depends on installGuard having started the timer.
 */
#include "ModalDialogDriver.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QThread>
#include <QVariant>

namespace tessal {
namespace test {

ModalDialogDriver* ModalDialogDriver::sActive = nullptr;

namespace {

/// Dynamic properties that mark a dialog already met (a new dialog may reuse an old address).
constexpr const char* HandledAt = "tessalTestHandledAt";

// Milliseconds since the first call. The clock is monotonic, so changes to the system time do not
// disturb the patience check.
qint64 now()
{
    static QElapsedTimer clock;
    if(!clock.isValid())
        clock.start();
    return clock.elapsed();
}

QString describe(QWidget* dialog)
{
    return QString::fromLatin1(dialog->metaObject()->className()) + " '" + dialog->windowTitle() + "'";
}

// Copies the values out, because the dialog may be gone by the time a test reads the record.
// Fields that do not apply to the dialog's kind keep their defaults.
DialogRecord recordOf(QWidget* dialog)
{
    DialogRecord record;
    record.className = QString::fromLatin1(dialog->metaObject()->className());
    record.title = dialog->windowTitle();
    if(auto* box = qobject_cast<QMessageBox*>(dialog))
    {
        record.text = box->text();
        record.icon = box->icon();
        record.buttons = box->standardButtons();
        record.defaultButton = box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
    }
    if(auto* files = qobject_cast<QFileDialog*>(dialog))
    {
        record.directory = files->directory().absolutePath();
        record.nameFilters = files->nameFilters();
        record.selectedNameFilter = files->selectedNameFilter();
        record.saving = files->acceptMode() == QFileDialog::AcceptSave;
    }
    if(auto* print = qobject_cast<QPrintDialog*>(dialog))
        record.outputFileName = print->printer()->outputFileName();
    return record;
}

/// Ends the dialog's event loop whatever buttons it has.
void dismiss(QWidget* dialog)
{
    // A message box without an escape button ignores close(), so a QDialog is ended through done()
    // instead.
    if(auto* asDialog = qobject_cast<QDialog*>(dialog))
        asDialog->done(QDialog::Rejected);
    else
        dialog->close();
}

QTimer* guardTimer = nullptr;

} // namespace

ModalDialogDriver::ModalDialogDriver(std::chrono::milliseconds patience)
    : mPatience(patience)
{
    if(sActive)
        ADD_FAILURE() << "ModalDialogDriver: only one driver at a time";
    sActive = this;
}

ModalDialogDriver::~ModalDialogDriver()
{
    if(!mSteps.empty())
        ADD_FAILURE() << "ModalDialogDriver: " << mSteps.size() << " dialog step(s) left: no dialog opened for them";
    // If two drivers overlap, the newer has taken over sActive, and destroying the older must not
    // unregister it.
    if(sActive == this)
        sActive = nullptr;
}

ModalDialogDriver& ModalDialogDriver::then(Step step)
{
    mSteps.push_back(std::move(step));
    return *this;
}

void ModalDialogDriver::installGuard()
{
    if(guardTimer)
        return;
    // The timer belongs to the application object, which must therefore exist already and which
    // deletes the timer at its end.
    guardTimer = new QTimer(qApp);
    guardTimer->setInterval(20);
    QObject::connect(guardTimer, &QTimer::timeout, &ModalDialogDriver::poll);
    guardTimer->start();
}

void ModalDialogDriver::poll()
{
    QWidget* dialog = QApplication::activeModalWidget();
    if(!dialog || !dialog->isVisible())
        return;
    if(!sActive)
    {
        closeUnexpected(dialog, "a modal dialog opened while no ModalDialogDriver was waiting for one: ");
        return;
    }
    // The test is whether the property exists, not its value, since a dialog met at the clock's
    // start is stamped 0.
    if(dialog->property(HandledAt).isValid())
        sActive->checkStale(dialog);
    else
        sActive->handle(dialog);
}

void ModalDialogDriver::closeUnexpected(QWidget* dialog, const QString& why)
{
    ADD_FAILURE() << (why + describe(dialog)).toStdString();
    // A fresh stamp restarts the patience, so a dialog that is slow to go away is not reported
    // again at the next poll of the same driver.
    dialog->setProperty(HandledAt, now());
    dismiss(dialog);
}

void ModalDialogDriver::handle(QWidget* dialog)
{
    // Stamped before anything else: the next poll, about 20 ms later, would otherwise take the
    // dialog for a new one and spend another step on it.
    dialog->setProperty(HandledAt, now());
    mRecords.push_back(recordOf(dialog));
    if(mSteps.empty())
    {
        closeUnexpected(dialog, "a modal dialog opened with no step left for it: ");
        return;
    }
    // The step leaves the queue before it runs, so a further dialog opened by it meets the step
    // queued after it.
    Step step = std::move(mSteps.front());
    mSteps.pop_front();
    // Run the step outside the polling timer's slot: a step that opens a further modal loop (a
    // save dialog asking about overwriting) must leave the timer free to find that dialog.
    QPointer<QWidget> guarded(dialog);
    QTimer::singleShot(0, dialog, [guarded, step]() {
        if(guarded)
            step(guarded.data());
    });
}

void ModalDialogDriver::checkStale(QWidget* dialog)
{
    const qint64 since = dialog->property(HandledAt).toLongLong();
    // The age counts from the first meeting. With a patience of 10 s, a dialog stamped at 500 is
    // closed by the first poll that sees it after 10500.
    if(now() - since > mPatience.count())
        closeUnexpected(dialog, "a step left its dialog open: ");
}

ModalDialogDriver::Step ModalDialogDriver::chooseFile(const QString& path, const QString& nameFilterPrefix)
{
    return [path, nameFilterPrefix](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if(!files)
        {
            ADD_FAILURE() << "chooseFile: not a file dialog: " << describe(dialog).toStdString();
            dismiss(dialog);
            return;
        }
        if(!nameFilterPrefix.isEmpty())
        {
            bool found = false;
            // The first match wins: the prefix "PNG" would pick "PNG image (*.png)". If nothing
            // matches, the failure is recorded, but the dialog is still accepted with its current
            // filter so that its event loop ends.
            for(const QString& filter : files->nameFilters())
            {
                if(filter.startsWith(nameFilterPrefix))
                {
                    files->selectNameFilter(filter);
                    found = true;
                    break;
                }
            }
            if(!found)
                ADD_FAILURE() << "chooseFile: no name filter begins with " << nameFilterPrefix.toStdString();
        }
        // As a user typing the name: selectFile leaves the name field alone while it has the focus.
        files->selectFile(path);
        if(auto* nameField = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            nameField->setText(path);
        // As the dialog's own button does (QFileDialog::accept is protected, QDialog's public).
        static_cast<QDialog*>(files)->accept();
    };
}

ModalDialogDriver::Step ModalDialogDriver::cancel()
{
    return [](QWidget* dialog) { dismiss(dialog); };
}

ModalDialogDriver::Step ModalDialogDriver::accept()
{
    return [](QWidget* dialog) {
        if(auto* asDialog = qobject_cast<QDialog*>(dialog))
            asDialog->accept();
        else
        {
            ADD_FAILURE() << "accept: not a dialog: " << describe(dialog).toStdString();
            dismiss(dialog);
        }
    };
}

ModalDialogDriver::Step ModalDialogDriver::press(QMessageBox::StandardButton button)
{
    return [button](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        // Null both for a dialog that is no message box and for a box lacking the button, so one
        // failure branch serves both.
        QAbstractButton* pressed = box ? box->button(button) : nullptr;
        if(!pressed)
        {
            ADD_FAILURE() << "press: no such button on " << describe(dialog).toStdString();
            dismiss(dialog);
            return;
        }
        // A real click lets the box close itself and report this button as its result to the code
        // that opened it.
        pressed->click();
    };
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the time, so one that already holds returns true without
    // processing events, and one met during the last round still counts.
    while(!condition())
    {
        if(clock.elapsed() > timeout.count())
            return false;
        // Timers fire in here, the dialog guard's included. The short sleep afterwards keeps the
        // loop from using a full core while nothing is pending.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

} // namespace test
} // namespace tessal
