#include <tessal/io/AttributeSerializationCallbacks.hpp>

namespace tessal {
namespace io {

// The helper is a base of GraphElement, so its member pointers convert to GraphElement's
// implicitly (this record is a friend of GraphElement, which makes the private base reachable).
AttributeSerializationCallbacks::AttributeSerializationCallbacks()
    : serializeFunction(&AttributeSerializationCallbackHelper::serialize)
    , deserializeFunction(&AttributeSerializationCallbackHelper::deserialize)
    , printFunction(&AttributeSerializationCallbackHelper::print)
{}

} // namespace io
} // namespace tessal
