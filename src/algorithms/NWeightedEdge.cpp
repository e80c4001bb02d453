#include <tessal/algorithms/NWeightedEdge.hpp>

namespace tessal {

// Instantiates the whole class here, its registration flag included, so that the library's own
// static initialisers register the type whether or not a program names it.
template class NWeightedEdge<int, 5>;

} // namespace tessal
