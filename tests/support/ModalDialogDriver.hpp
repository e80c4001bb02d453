// Drives the modal dialogs that code under test opens: each dialog that becomes the active modal
// widget is recorded and answered by the next queued step.
#ifndef TESSAL_TESTS_MODAL_DIALOG_DRIVER_HPP
#define TESSAL_TESTS_MODAL_DIALOG_DRIVER_HPP

#include "support/QtPrinting.hpp"

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <deque>
#include <functional>
#include <vector>

namespace tessal {
namespace test {

/// What a modal dialog showed when the driver met it.
struct DialogRecord
{
    QString className;   ///< the dialog's meta-object class name ("QFileDialog", "QMessageBox", ...)
    QString title;       ///< its window title
    // message boxes
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::NoButton;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // file dialogs
    QString directory;           ///< absolute path of the directory shown
    QStringList nameFilters;
    QString selectedNameFilter;
    bool saving = false;         ///< a save dialog (otherwise an open dialog)
    // print dialogs
    QString outputFileName;      ///< the printer's output file
};

/// Queue steps with `then`, then call the code that opens dialogs. While a modal dialog runs its
/// event loop, the driver finds it (polling `QApplication::activeModalWidget()`), records it and
/// runs the next step on it. A dialog that opens with no step left, or that a step leaves open
/// for longer than the patience, fails the test and is closed, so no test hangs on a dialog; a
/// step whose dialog never opens fails the test when the driver is destroyed.
///
/// One driver at a time. While none exists, the guard that the GUI test main installs closes
/// every modal dialog and fails the test.
class ModalDialogDriver
{
public:
    using Step = std::function<void(QWidget* dialog)>;

    explicit ModalDialogDriver(std::chrono::milliseconds patience = std::chrono::seconds(10));
    ~ModalDialogDriver();
    ModalDialogDriver(const ModalDialogDriver&) = delete;
    ModalDialogDriver& operator=(const ModalDialogDriver&) = delete;

    /// Queues the step for the next modal dialog that opens.
    ModalDialogDriver& then(Step step);

    /// The dialogs met so far, in order, also those closed as unexpected.
    const std::vector<DialogRecord>& records() const { return mRecords; }
    /// Steps not run yet.
    size_t pending() const { return mSteps.size(); }

    // Steps.
    /// File dialog: selects the first name filter that begins with `nameFilterPrefix` (none when
    /// empty), then the file `path`, and accepts (as pressing "Open"/"Save" does, so a save dialog
    /// asks its own overwrite question for an existing file).
    static Step chooseFile(const QString& path, const QString& nameFilterPrefix = QString());
    /// Any dialog: rejected, as by its Cancel button.
    static Step cancel();
    /// Any dialog: accepted, as by its Ok button (the print dialog prints).
    static Step accept();
    /// Message box: clicks the standard button; fails the test when the box has no such button.
    static Step press(QMessageBox::StandardButton button);

    /// Installs the process-wide guard against dialogs that no driver expects (the GUI test main
    /// does this once).
    static void installGuard();

private:
    static void poll();
    static void closeUnexpected(QWidget* dialog, const QString& why);
    void handle(QWidget* dialog);
    void checkStale(QWidget* dialog);

    static ModalDialogDriver* sActive;

    std::chrono::milliseconds mPatience;
    std::deque<Step> mSteps;
    std::vector<DialogRecord> mRecords;
};

/// Processes events until `condition` holds or `timeout` has passed; returns the condition.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

} // namespace test
} // namespace tessal

#endif
