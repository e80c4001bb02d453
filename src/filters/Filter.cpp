// The two instances of the generic filter, compiled once into the library.
#include <tessal/filters/Filter.hpp>

namespace tessal {

template class Filter<Vertex::Ptr>;
template class Filter<Edge::Ptr>;

} // namespace tessal
