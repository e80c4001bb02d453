/*
 * Calling any of these defaults fails at once with a message naming the missing callback, so no
 * element is read or changed.
 */
#include <tessal/io/AttributeSerializationCallbackHelper.hpp>

#include <stdexcept>

namespace tessal {
namespace io {

std::string AttributeSerializationCallbackHelper::serialize() const
{
    throw std::runtime_error("tessal::io::AttributeSerializationCallbackHelper: serialization function not registered");
}

void AttributeSerializationCallbackHelper::deserialize(const std::string&)
{
    throw std::runtime_error("tessal::io::AttributeSerializationCallbackHelper: deserialization function not registered");
}

// GVGraph::getUniqueName catches this exception, logs a warning and puts the vertex's toString()
// in the node name instead.
std::string AttributeSerializationCallbackHelper::print() const
{
    throw std::runtime_error("tessal::io::AttributeSerializationCallbackHelper: print function not registered");
}

} // namespace io
} // namespace tessal
