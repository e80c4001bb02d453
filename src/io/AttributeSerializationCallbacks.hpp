// The three callbacks of one registered attribute: to text, from text, and printable text.
#ifndef TESSAL_IO_ATTRIBUTE_SERIALIZATION_CALLBACKS_HPP
#define TESSAL_IO_ATTRIBUTE_SERIALIZATION_CALLBACKS_HPP

#include <tessal/GraphElement.hpp>

namespace tessal {
namespace io {

/// A plain copyable record of three member-function pointers of `GraphElement`. An element class
/// registers functions of its own class, converted with `static_cast` (for example
/// `static_cast<SerializeFunction>(&MyVertex::serializeData)`); whoever invokes a callback does so
/// on an element of that class, `(element.get()->*callbacks.serializeFunction)()`.
struct AttributeSerializationCallbacks
{
    /// Gives the member's value as the text that graph files store.
    typedef std::string (GraphElement::*SerializeFunction)() const;
    /// Sets the member from a text that the serialize function produced.
    typedef void (GraphElement::*DeserializeFunction)(const std::string&);
    /// Gives a human-readable text of the member.
    typedef std::string (GraphElement::*PrintFunction)() const;

    /// Points the three members at the functions of `AttributeSerializationCallbackHelper` of the
    /// same name, which throw std::runtime_error on any element.
    AttributeSerializationCallbacks();

    SerializeFunction serializeFunction;
    DeserializeFunction deserializeFunction;
    PrintFunction printFunction;
};

} // namespace io
} // namespace tessal

#endif
