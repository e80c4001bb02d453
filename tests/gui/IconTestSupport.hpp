// Where the GUI tests find the icons: the build tree's tessal.pc, put on pkg-config's search path
// as an application's installation would be.
#ifndef TESSAL_TESTS_GUI_ICON_TEST_SUPPORT_HPP
#define TESSAL_TESTS_GUI_ICON_TEST_SUPPORT_HPP

#include "support/ScopedEnvironment.hpp"

namespace tessal {
namespace test {

/// Points PKG_CONFIG_PATH at the build tree's tessal.pc, whose "sharedir" holds the drawn icons.
/// Call it before the icon registry is first used (each test case runs in a process of its own).
inline void useBuildTreeIcons()
{
    setEnvironmentVariable("PKG_CONFIG_PATH", TESSAL_BUILD_TREE_PKGCONFIG_DIR);
}

} // namespace test
} // namespace tessal

#endif
