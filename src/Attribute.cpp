/*
 * Fills the four texts of an attribute record and joins them, each behind its label, into one line
 * for display.
 */
#include <tessal/Attribute.hpp>

#include <utility>

namespace tessal {

Attribute::Attribute(const std::string& id, std::string memberName, std::string className, const std::string& type)
    : id(id)
    , memberName(std::move(memberName))
    , className(std::move(className))
    , type(type)
{}

std::string Attribute::toString() const
{
    return "id: " + id + ", member name: " + memberName + ", class name: " + className + ", type: " + type;
}

} // namespace tessal
