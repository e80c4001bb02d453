// The icon registry: the 38 named icons from the 37 drawn files, found only through pkg-config's
// "sharedir" of tessal (the build tree's tessal.pc, a package of the test's own, an installed
// prefix), and its failures. Each test case runs in a process of its own, so each starts without
// a registry.
#include <tessal/gui/IconManager.hpp>

#include "IconTestSupport.hpp"
#include "support/ScopedEnvironment.hpp"
#include "support/TestFiles.hpp"
#include "support/TestSupport.hpp"

#include <vardek/util/Process.hpp>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessal {
namespace gui {
namespace {

// Checks the icon registry by its pictures: a table pairs each icon name with a file name, and the
// tests compare what the registry's icon renders with the same file read straight from disk. Small
// helpers build the paths, bring both pictures to one pixel format and write pkg-config packages
// that steer the icon search. Each test first settles which package pkg-config finds and only then
// asks for the registry, because a registry once built is handed out again for the rest of the
// process. The failure cases compare whole exception texts, so rewording a message in the icon
// manager means changing it here too.
struct NamedIcon
{
    const char* name;
    // File name with its extension, relative to the icon directory.
    const char* file;
};

const std::vector<NamedIcon>& namedIcons()
{
    // Four names do not match their file: connection_mode shows dragndrop.png,
    // connection_mode_white shows connectivity_white.png, edit_mode_white shows edit.png, and
    // move_mode_white shares move_white.png with move_white.
    static const std::vector<NamedIcon> icons = {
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
    return icons;
}

// Has no slash at its end, unlike getIconRootPath(), so callers add one before a file name.
std::string buildTreeIconDir()
{
    return std::string(TESSAL_BINARY_DIR) + "/" + TESSAL_INSTALL_DATADIR + "/tessal/icons";
}

// QImage's equality also depends on the pixel format, so both sides are converted to the same one.
// Premultiplying turns every fully transparent pixel into zero, so colour hidden under zero alpha
// makes no difference.
QImage comparable(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

/// What the icon shows at the files' size, comparable with a file's image.
QImage shown(const QIcon& icon)
{
    return comparable(icon.pixmap(32, 32).toImage());
}

QImage fileImage(const std::string& directory, const char* file)
{
    return comparable(QImage(QString::fromStdString(directory + "/" + file)));
}

// Resolves symbolic links and ".." and drops a trailing slash, so two spellings of one directory
// compare equal. A path that does not exist gives an empty string.
std::string canonical(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).canonicalFilePath().toStdString();
}

/// A package "tessal" of the test's own in `directory`, with the given lines after its header.
void writePackage(const std::string& directory, const std::string& lines)
{
    // The lines go straight in front of "Name:", so they must end with a newline of their own.
    test::writeFile(directory + "/tessal.pc", lines + "Name: tessal\nDescription: test package\nVersion: 0.1.0\n");
}

/// The test's package alone on pkg-config's path (the system's directories are left out too)
/// while `environment` lasts.
void usePackageDirectory(test::ScopedEnvironment& environment, const std::string& directory)
{
    environment.set("PKG_CONFIG_PATH", directory);
    // PKG_CONFIG_PATH is only searched ahead of the built-in directories, while PKG_CONFIG_LIBDIR
    // replaces them. With the first alone, a tessal installed on the machine could still be found.
    environment.set("PKG_CONFIG_LIBDIR", directory);
}

// The assertions here leave only this helper: the test is marked as failed, but its caller runs
// on. QFile::copy does not overwrite, so the target must not hold the files yet.
void copyIcons(const std::string& from, const std::string& to)
{
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(to)));
    for(const QString& file : QDir(QString::fromStdString(from)).entryList({QStringLiteral("*.png")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(QString::fromStdString(from) + "/" + file, QString::fromStdString(to) + "/" + file));
}

TEST(IconManagerTest, EveryNamedIconShowsItsFileFromTheBuildTree)
{
    test::useBuildTreeIcons();
    EXPECT_EQ(canonical(IconManager::getIconRootPath()), canonical(buildTreeIconDir()));
    // Checked on the raw path, since canonical() has removed the slash from the comparison above.
    EXPECT_EQ(IconManager::getIconRootPath().back(), '/');

    const IconManager* icons = IconManager::getInstance();
    EXPECT_EQ(IconManager::getInstance(), icons);
    for(const NamedIcon& named : namedIcons())
    {
        SCOPED_TRACE(named.name);
        const QIcon& icon = icons->getIcon(named.name);
        ASSERT_FALSE(icon.isNull());
        // With 32 by 32 as the single size, shown() gets the file's own pixels and no scaled copy.
        EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
        EXPECT_EQ(shown(icon), fileImage(buildTreeIconDir(), named.file));
    }
    // The same entry every time.
    EXPECT_EQ(&icons->getIcon("import_white"), &icons->getIcon("import_white"));
    EXPECT_EQ(shown(icons->getIcon("move_mode_white")), shown(icons->getIcon("move_white")));
}

TEST(IconManagerTest, TheThirtySevenFilesAreDrawnAndAllDiffer)
{
    std::set<std::string> files;
    for(const NamedIcon& named : namedIcons())
        files.insert(named.file);
    // The set drops the second mention of move_white.png, so 38 rows leave 37 files.
    ASSERT_EQ(files.size(), 37u);
    // Together with the loop below, which needs every listed file to load, the equal count shows
    // that the directory holds no picture missing from the table.
    EXPECT_EQ(QDir(QString::fromStdString(buildTreeIconDir())).entryList({QStringLiteral("*.png")}, QDir::Files).size(),
              37);

    std::vector<QImage> images;
    for(const std::string& file : files)
    {
        SCOPED_TRACE(file);
        const QImage image = fileImage(buildTreeIconDir(), file.c_str());
        // A missing or unreadable file gives a null image of size 0 by 0 and stops the test here,
        // before any pixel is read.
        ASSERT_EQ(image.size(), QSize(32, 32));
        // Something is drawn, and not over the whole square.
        int opaque = 0;
        for(int y = 0; y < image.height(); ++y)
            for(int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
        EXPECT_GT(opaque, 40);
        // The limit is 768 of the 1024 pixels, so a picture passes with 41 to 767 pixels that are
        // more than half opaque.
        EXPECT_LT(opaque, 32 * 32 * 3 / 4);
        // Each picture meets only the earlier ones, which covers every pair once. The number in
        // the message is an index into the sorted file names, starting at 0.
        for(size_t other = 0; other < images.size(); ++other)
            EXPECT_NE(image, images[other]) << "same picture as file " << other;
        images.push_back(image);
    }
}

TEST(IconManagerTest, UnknownNameIsRefusedWithItsName)
{
    test::useBuildTreeIcons();
    const IconManager* icons = IconManager::getInstance();
    // A near miss on purpose: "move" and "move_mode_white" exist, so the lookup must match the
    // whole name and not fall back to a similar one.
    EXPECT_EQ(test::thrownText<std::invalid_argument>([&] { icons->getIcon("move_mode"); }),
              "tessal::gui::IconManager: Could not find a icon named for 'move_mode'");
    EXPECT_EQ(test::thrownText<std::invalid_argument>([&] { icons->getIcon(""); }),
              "tessal::gui::IconManager: Could not find a icon named for ''");
}

TEST(IconManagerTest, LoadIconAddsAReadableImageAndRefusesAnythingElse)
{
    test::TemporaryDirectory directory;
    // The name ends in .png but the content is text, so a check of the extension alone would let
    // it through.
    test::writeFile(directory.file("notes.png"), "not an image");

    QIcon icon;
    for(const std::string& path : {directory.file("missing.png"), directory.file("notes.png"), directory.path()})
    {
        SCOPED_TRACE(path);
        EXPECT_EQ(test::thrownText<std::runtime_error>([&] { IconManager::loadIcon(icon, path); }),
                  "tessal::gui::IconManager::loadIcon: failed to load icon from '" + path + "'");
        // The same icon object goes through all three failures and must still be null, so a failed
        // load leaves nothing behind in it.
        EXPECT_TRUE(icon.isNull());
    }

    IconManager::loadIcon(icon, buildTreeIconDir() + "/swap.png");
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(shown(icon), fileImage(buildTreeIconDir(), "swap.png"));
}

TEST(IconManagerTest, AMissingFileFailsTheRegistryUntilItIsBack)
{
    test::TemporaryDirectory prefix;
    const std::string iconDir = prefix.path() + "/share/tessal/icons";
    copyIcons(buildTreeIconDir(), iconDir);
    writePackage(prefix.path(), "sharedir=" + prefix.path() + "/share/tessal\n");
    test::ScopedEnvironment environment;
    usePackageDirectory(environment, prefix.path());
    // Compared as plain text, without canonical(): the root is the package's "sharedir" followed
    // by "/icons/".
    ASSERT_EQ(IconManager::getIconRootPath(), iconDir + "/");

    // The shared file of "move_mode_white" and "move_white".
    const std::string moved = iconDir + "/move_white.png";
    // Only the path is asked for before this point. A registry obtained earlier would already
    // exist, and the calls below could not show the failure.
    ASSERT_EQ(std::rename(moved.c_str(), (moved + ".away").c_str()), 0);
    const std::string failure = "tessal::gui::IconManager::loadIcon: failed to load icon from '" + moved + "'";
    EXPECT_EQ(test::thrownText<std::runtime_error>([] { IconManager::getInstance(); }), failure);
    // The second call must fail in the same way: a failed first attempt may not leave a
    // half-filled registry that later callers receive.
    EXPECT_EQ(test::thrownText<std::runtime_error>([] { IconManager::getInstance(); }), failure);

    ASSERT_EQ(std::rename((moved + ".away").c_str(), moved.c_str()), 0);
    // The same process now gets a working registry, so the earlier failures are not remembered.
    const IconManager* icons = IconManager::getInstance();
    EXPECT_EQ(shown(icons->getIcon("move_mode_white")), fileImage(iconDir, "move_white.png"));
}

TEST(IconManagerTest, WithoutThePackageOrItsShareDirectoryThereIsNoIconDirectory)
{
    const std::string notInstalled = "tessal::gui::IconManager: tessal is not installed - failed to find icon dir";
    test::TemporaryDirectory empty;
    test::ScopedEnvironment environment;
    usePackageDirectory(environment, empty.path());
    EXPECT_EQ(test::thrownText<std::runtime_error>([] { IconManager::getIconRootPath(); }), notInstalled);
    EXPECT_EQ(test::thrownText<std::runtime_error>([] { IconManager::getInstance(); }), notInstalled);

    // A package without "sharedir" names no directory either.
    test::TemporaryDirectory bare;
    // This time pkg-config finds the package but has no value for the variable, and the error is
    // the same as for no package at all.
    writePackage(bare.path(), "prefix=" + bare.path() + "\n");
    usePackageDirectory(environment, bare.path());
    EXPECT_EQ(test::thrownText<std::runtime_error>([] { IconManager::getIconRootPath(); }), notInstalled);

    // Nothing else is looked at: the build tree's icons are not found without its package.
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(buildTreeIconDir() + "/import.png")));
    EXPECT_EQ(test::thrownText<std::runtime_error>([] { IconManager::getInstance(); }), notInstalled);
}

TEST(IconManagerTest, AnInstalledPrefixHasTheIconsUnderItsShareDirectory)
{
    test::TemporaryDirectory prefix;
    // Installs from the build tree into the temporary prefix, so the build must be complete before
    // this test runs.
    const vardek::util::ProcessResult install =
        vardek::util::runProcess({TESSAL_CMAKE_COMMAND, "--install", TESSAL_BINARY_DIR, "--prefix", prefix.path()});
    ASSERT_TRUE(install.succeeded()) << install.errorOutput;
    const std::string installedIcons = prefix.path() + "/" + TESSAL_INSTALL_DATADIR + "/tessal/icons";
    EXPECT_EQ(QDir(QString::fromStdString(installedIcons)).entryList({QStringLiteral("*.png")}, QDir::Files).size(),
              37);

    // The installed package first on the path (the packages it requires are the system's): its
    // "sharedir" is relative to where its file lies.
    const std::string packageDir = prefix.path() + "/" + TESSAL_INSTALL_LIBDIR + "/pkgconfig";
    // Sets only the search path, unlike usePackageDirectory(), which would hide the system's
    // packages.
    test::ScopedEnvironment environment({{"PKG_CONFIG_PATH", packageDir}});
    EXPECT_EQ(canonical(IconManager::getIconRootPath()), canonical(installedIcons));

    // The icons are read from there: a changed installed file shows.
    QImage blank(32, 32, QImage::Format_ARGB32);
    blank.fill(QColor(10, 200, 30));
    // The file is replaced before this process first asks for the registry, so the registry cannot
    // hold the old picture.
    ASSERT_TRUE(blank.save(QString::fromStdString(installedIcons + "/export_white.png")));
    const IconManager* icons = IconManager::getInstance();
    EXPECT_EQ(shown(icons->getIcon("export_white")), comparable(blank));
    // An untouched neighbour still equals the build tree's file, so the install copied the picture
    // unchanged.
    EXPECT_EQ(shown(icons->getIcon("import_white")), fileImage(buildTreeIconDir(), "import_white.png"));
}

} // namespace
} // namespace gui
} // namespace tessal
