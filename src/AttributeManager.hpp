// The table of attribute callbacks of one type registry: type name to member name to callbacks.
#ifndef TESSAL_ATTRIBUTE_MANAGER_HPP
#define TESSAL_ATTRIBUTE_MANAGER_HPP

#include <tessal/Attribute.hpp>
#include <tessal/io/AttributeSerializationCallbacks.hpp>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tessal {

/// The second base of both type registries. A type has an entry (possibly without members)
/// exactly when the owning registry has registered it; entries and members are never removed.
/// The registries are process-wide: every operation takes the registry's lock.
class AttributeManager
{
public:
    typedef std::map<std::string, io::AttributeSerializationCallbacks> MemberCallbacks;

    /// Stores the callbacks under (`type`, `memberName`), replacing what was stored there.
    /// Element classes call it from their `registerAttributes` override with their own class name.
    /// \throws std::invalid_argument when `type` has no entry (it is not registered with this
    ///         registry); the table is unchanged then
    void registerAttribute(const std::string& type, const std::string& memberName,
                           io::AttributeSerializationCallbacks::SerializeFunction serializeFunction,
                           io::AttributeSerializationCallbacks::DeserializeFunction deserializeFunction,
                           io::AttributeSerializationCallbacks::PrintFunction printFunction);

    /// The callbacks stored under the attribute's `className` and `memberName` (its `id` and
    /// `type` play no part).
    /// \throws std::invalid_argument when the class name or, within it, the member name has no entry
    io::AttributeSerializationCallbacks getAttributeSerializationCallbacks(const Attribute& attribute) const;

    /// The member names registered for `type`, ascending; empty for a type without an entry.
    std::vector<std::string> getAttributeNames(const std::string& type) const;

protected:
    /// Guards everything of the registry; recursive, as the registry's operations call each other.
    /// Nothing outside the registry (log sinks, element classes) is called while it is held.
    mutable std::recursive_mutex mMutex;
    /// Type name to member name to callbacks, both levels in plain string order.
    std::map<std::string, MemberCallbacks> mAttributeCallbacks;
    /// Counts the changes of the table (and of the registered types, in the registries), so that
    /// what is derived from it can be kept until it changes.
    uint64_t mChanges = 0;
};

} // namespace tessal

#endif
