// A dock widget that closes itself, or quits the application, on a few keys.
#ifndef TESSAL_GUI_DIALOGS_CUSTOM_DIALOG_HPP
#define TESSAL_GUI_DIALOGS_CUSTOM_DIALOG_HPP

#include <QDockWidget>

class QKeyEvent;

namespace tessal {
namespace gui {
namespace dialogs {

/// Closable, movable and floatable. Control+Q quits the application; Control+W, Alt+F4, F4,
/// Escape and Backspace close the dock widget (closing hides it). Every key press is taken here
/// and goes no further.
class CustomDialog : public QDockWidget
{
public:
    /// A dock widget without parent and window flags.
    CustomDialog();
    ~CustomDialog() override;

    CustomDialog(const CustomDialog&) = delete;
    CustomDialog& operator=(const CustomDialog&) = delete;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace dialogs
} // namespace gui
} // namespace tessal

#endif
