#include <tessal/gui/dialogs/CustomDialog.hpp>

#include <QCoreApplication>
#include <QKeyEvent>

namespace tessal {
namespace gui {
namespace dialogs {

CustomDialog::CustomDialog()
    : QDockWidget(nullptr, Qt::WindowFlags())
{
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
}

CustomDialog::~CustomDialog() = default;

void CustomDialog::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if(modifiers & Qt::ControlModifier)
    {
        if(key == Qt::Key_Q)
            QCoreApplication::quit();
        else if(key == Qt::Key_W)
            close();
    }
    else if((modifiers & Qt::AltModifier) && key == Qt::Key_F4)
        close();

    if(key == Qt::Key_Escape || key == Qt::Key_Backspace || key == Qt::Key_F4)
        close();
    // The event stays accepted and is not handed to the base class, so it goes no further.
}

} // namespace dialogs
} // namespace gui
} // namespace tessal
