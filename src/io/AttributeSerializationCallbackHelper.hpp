// The stand-in callbacks of an attribute that registered none: each throws std::runtime_error.
#ifndef TESSAL_IO_ATTRIBUTE_SERIALIZATION_CALLBACK_HELPER_HPP
#define TESSAL_IO_ATTRIBUTE_SERIALIZATION_CALLBACK_HELPER_HPP

#include <string>

namespace tessal {
namespace io {

/// A class without data. `GraphElement` has it as a private base, so that a default-constructed
/// `AttributeSerializationCallbacks` can point at these functions with the member-pointer types of
/// `GraphElement` and they can be invoked on any element.
class AttributeSerializationCallbackHelper
{
public:
    /// \throws std::runtime_error always ("... serialization function not registered")
    std::string serialize() const;
    /// \throws std::runtime_error always ("... deserialization function not registered")
    void deserialize(const std::string& text);
    /// \throws std::runtime_error always ("... print function not registered")
    std::string print() const;
};

} // namespace io
} // namespace tessal

#endif
