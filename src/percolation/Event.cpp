// The removal record.
#include <tessal/percolation/Event.hpp>

#include <utility>

namespace tessal {
namespace percolation {

Event::Event(Type type, GraphElement::Ptr element)
    : mType(type)
    , mpElement(std::move(element))
{}

} // namespace percolation
} // namespace tessal
