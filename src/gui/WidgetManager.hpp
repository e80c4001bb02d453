// The process-wide registry of the application window's parts that other parts need to find.
#ifndef TESSAL_GUI_WIDGET_MANAGER_HPP
#define TESSAL_GUI_WIDGET_MANAGER_HPP

#include <vardek/types/Singleton.hpp>

class QMainWindow;

namespace tessal {
namespace gui {

class GraphWidget;
class GraphWidgetManager;
class WidgetManager;

namespace dialogs {
/// A property dialog of an application; the registry only stores a pointer to one.
class PropertyDialog;
} // namespace dialogs

} // namespace gui
} // namespace tessal

// The one instance is made by libtessal-gui's copy of getInstance, whoever asks for it.
extern template class vardek::types::Singleton<tessal::gui::WidgetManager>;

namespace tessal {
namespace gui {

/// Holds pointers, none owned, to the tabbed window builder, a main window and a property dialog.
/// Entries change only through the setters: nothing clears them when the objects go. Used from
/// the GUI thread.
class WidgetManager : public vardek::types::Singleton<WidgetManager>
{
    friend class vardek::types::Singleton<WidgetManager>;

public:
    /// The process-wide registry, created empty on first use and destroyed at exit.
    static WidgetManager* getInstance();

    virtual ~WidgetManager();

    /// Stores the pointer; null clears the entry.
    void setGraphWidgetManager(GraphWidgetManager* graphWidgetManager);
    /// Stores the pointer; null clears the entry.
    void setMainWindow(QMainWindow* mainWindow);
    /// Stores the pointer; null clears the entry.
    void setPropertyDialog(dialogs::PropertyDialog* propertyDialog);

    /// The stored tabbed window builder.
    /// \throws std::runtime_error "tessal::gui::WidgetManager::getGraphWidgetManager:
    ///         mpGraphWidgetManager has not been initialized!" (also logged at priority 2) when
    ///         there is none
    GraphWidgetManager* getGraphWidgetManager() const;
    /// The stored main window.
    /// \throws std::runtime_error "tessal::gui::WidgetManager::getMainWindow: mpMainWindow has not
    ///         been initialized!" (also logged at priority 2) when there is none
    QMainWindow* getMainWindow() const;
    /// The stored property dialog.
    /// \throws std::runtime_error "tessal::gui::WidgetManager::getPropertyDialog: mpPropertyDialog
    ///         has not been initialized!" (also logged at priority 2) when there is none
    dialogs::PropertyDialog* getPropertyDialog() const;

    /// Accepts no widget at all.
    /// \throws std::invalid_argument "tessal::gui::WidgetManager::setWidget: unsupported widget
    ///         type", always (nothing is logged)
    void setWidget(GraphWidget* widget);

private:
    WidgetManager();

    GraphWidgetManager* mpGraphWidgetManager;
    QMainWindow* mpMainWindow;
    dialogs::PropertyDialog* mpPropertyDialog;
};

} // namespace gui
} // namespace tessal

#endif
