#include <tessal/algorithms/NWeightedVertex.hpp>

namespace tessal {

// Instantiates the whole class here, its registration flag included, so that the library's own
// static initialisers register the type whether or not a program names it.
template class NWeightedVertex<int, 2>;

} // namespace tessal
