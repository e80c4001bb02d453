#include <tessal/gui/IconManager.hpp>

#include <vardek/util/PkgConfig.hpp>

#include <QFile>
#include <QImageReader>
#include <QSize>
#include <QString>

#include <exception>
#include <stdexcept>

template class vardek::types::Singleton<tessal::gui::IconManager>;

namespace tessal {
namespace gui {

namespace {

struct IconFile
{
    const char* name;
    const char* file;
};

/// The icons in the order of loading. Four names differ from their files; "move_mode_white" and
/// "move_white" share one.
constexpr IconFile Icons[] = {
    {"addNode", "addNode.png"},
    {"import", "import.png"},
    {"export", "export.png"},
    {"refresh", "refresh.png"},
    {"shuffle", "shuffle.png"},
    {"reset", "reset.png"},
    {"layout", "layout.png"},
    {"connection_mode", "dragndrop.png"},
    {"label", "label.png"},
    {"featureLabel", "featureLabel.png"},
    {"remove", "remove.png"},
    {"removeAll", "removeAll.png"},
    {"addFeature", "addFeature.png"},
    {"move", "move.png"},
    {"reload", "reload.png"},
    {"swap", "swap.png"},
    {"layers", "layers.png"},
    {"properties", "properties.png"},
    {"addNode_white", "addNode_white.png"},
    {"import_white", "import_white.png"},
    {"export_white", "export_white.png"},
    {"refresh_white", "refresh_white.png"},
    {"shuffle_white", "shuffle_white.png"},
    {"reset_white", "reset_white.png"},
    {"layout_white", "layout_white.png"},
    {"connection_mode_white", "connectivity_white.png"},
    {"move_mode_white", "move_white.png"},
    {"edit_mode_white", "edit.png"},
    {"label_white", "label_white.png"},
    {"featureLabel_white", "featureLabel_white.png"},
    {"remove_white", "remove_white.png"},
    {"removeAll_white", "removeAll_white.png"},
    {"addFeature_white", "addFeature_white.png"},
    {"move_white", "move_white.png"},
    {"reload_white", "reload_white.png"},
    {"swap_white", "swap_white.png"},
    {"layers_white", "layers_white.png"},
    {"properties_white", "properties_white.png"},
};

} // namespace

IconManager::IconManager()
{
    const std::string directory = getIconRootPath();
    for(const IconFile& icon : Icons)
        loadIcon(mIcons[icon.name], directory + icon.file);
}

IconManager* IconManager::getInstance()
{
    return vardek::types::Singleton<IconManager>::getInstance();
}

IconManager::~IconManager() = default;

const QIcon& IconManager::getIcon(const std::string& name) const
{
    auto found = mIcons.find(name);
    if(found == mIcons.end())
        throw std::invalid_argument("tessal::gui::IconManager: Could not find a icon named for '" + name + "'");
    return found->second;
}

void IconManager::loadIcon(QIcon& icon, const std::string& path)
{
    // The path is in the file system's encoding, as pkg-config printed it.
    const QString filename = QFile::decodeName(path.c_str());
    // An icon whose file is missing or unreadable would show as nothing without a word, so the
    // file must be an image that Qt can read (the reader looks at its header only).
    if(!QFile::exists(filename) || !QImageReader(filename).canRead())
        throw std::runtime_error("tessal::gui::IconManager::loadIcon: failed to load icon from '" + path + "'");
    icon.addFile(filename, QSize(), QIcon::Normal, QIcon::Off);
}

std::string IconManager::getIconRootPath()
{
    std::string sharedir;
    try
    {
        sharedir = vardek::util::PkgConfig("tessal").getVariable("sharedir", "");
    }
    catch(const std::exception&)
    {
        // What pkg-config said is dropped: the package is simply not where pkg-config looks.
    }
    // An empty "sharedir" would put the icons under /icons/, which is no directory of ours.
    if(sharedir.empty())
        throw std::runtime_error("tessal::gui::IconManager: tessal is not installed - failed to find icon dir");
    return sharedir + "/icons/";
}

} // namespace gui
} // namespace tessal
