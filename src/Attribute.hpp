// The description of one registered attribute of an element type: its key in graph files, the
// member it stands for, the type whose callback table holds it, and its value type.
#ifndef TESSAL_ATTRIBUTE_HPP
#define TESSAL_ATTRIBUTE_HPP

#include <string>

namespace tessal {

/// A plain copyable record; the type registries make these from their callback tables.
struct Attribute
{
    /// All four fields empty.
    Attribute() = default;
    /// The fields in their order.
    Attribute(const std::string& id, std::string memberName, std::string className, const std::string& type);

    /// "id: <id>, member name: <memberName>, class name: <className>, type: <type>".
    std::string toString() const;

    /// The key in graph files: a type name, "-attribute-" and a number.
    std::string id;
    /// The member name under which the callbacks were registered.
    std::string memberName;
    /// The type whose callback table holds the member (the element's type or an ancestor).
    std::string className;
    /// The value type written to files ("STRING" for every attribute the registries give).
    std::string type;
};

} // namespace tessal

#endif
