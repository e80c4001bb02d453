// The strategy interface.
#include <tessal/percolation/Strategy.hpp>

namespace tessal {
namespace percolation {

Strategy::~Strategy() = default;

} // namespace percolation
} // namespace tessal
