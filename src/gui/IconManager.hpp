// The process-wide registry of the window parts' named icons, loaded once from the installed
// icon directory.
#ifndef TESSAL_GUI_ICON_MANAGER_HPP
#define TESSAL_GUI_ICON_MANAGER_HPP

#include <vardek/types/Singleton.hpp>

#include <QIcon>

#include <map>
#include <string>

namespace tessal {
namespace gui {
class IconManager;
} // namespace gui
} // namespace tessal

// The one instance is made by libtessal-gui's copy of getInstance, whoever asks for it.
extern template class vardek::types::Singleton<tessal::gui::IconManager>;

namespace tessal {
namespace gui {

/// The 38 named icons of the window parts ("addNode", "import", ..., "properties_white"), read
/// from the 37 PNG files of the icon directory (the names "move_white" and "move_mode_white"
/// share one file). The directory is "${sharedir}/icons/" of the installed package "tessal", as
/// pkg-config tells; nothing else is looked at. Used from the GUI thread.
class IconManager : public vardek::types::Singleton<IconManager>
{
    friend class vardek::types::Singleton<IconManager>;

public:
    /// The process-wide registry: the first call loads every icon. When that fails, no registry
    /// exists and the next call tries again.
    /// \throws std::runtime_error as `getIconRootPath` and `loadIcon`, for the first icon file that
    ///         cannot be found
    static IconManager* getInstance();

    virtual ~IconManager();

    /// The icon of that name.
    /// \throws std::invalid_argument "tessal::gui::IconManager: Could not find a icon named for
    ///         '<name>'" when there is none
    const QIcon& getIcon(const std::string& name) const;

    /// Adds the image file `path` to `icon` (default size, normal mode, off state).
    /// \throws std::runtime_error "tessal::gui::IconManager::loadIcon: failed to load icon from
    ///         '<path>'" when `path` names no image file that Qt can read; `icon` is then unchanged
    static void loadIcon(QIcon& icon, const std::string& path);

    /// The icon directory, "${sharedir}/icons/" of pkg-config's package "tessal" (pkg-config runs
    /// without a shell, on its own search path).
    /// \throws std::runtime_error "tessal::gui::IconManager: tessal is not installed - failed to
    ///         find icon dir" when pkg-config cannot be run, does not know the package or gives no
    ///         "sharedir"
    static std::string getIconRootPath();

private:
    IconManager();

    std::map<std::string, QIcon> mIcons;
};

} // namespace gui
} // namespace tessal

#endif
