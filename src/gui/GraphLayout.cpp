#include <tessal/gui/GraphLayout.hpp>

namespace tessal {
namespace gui {

GraphLayout::~GraphLayout() = default;

} // namespace gui
} // namespace tessal
