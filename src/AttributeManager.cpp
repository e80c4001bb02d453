/*
 * Stores and looks up the functions that write, read and print an attribute, in a two-level map
 * searched by type name and then by member name. No method here creates the outer level, so a
 * type's entry must stand in the map before registerAttribute is called for it. Each method holds
 * the recursive mutex for its whole run and hands out copies, so a result stays usable after the
 * lock is released.
 */
#include <tessal/AttributeManager.hpp>

#include <stdexcept>

namespace tessal {

void AttributeManager::registerAttribute(const std::string& type, const std::string& memberName,
                                         io::AttributeSerializationCallbacks::SerializeFunction serializeFunction,
                                         io::AttributeSerializationCallbacks::DeserializeFunction deserializeFunction,
                                         io::AttributeSerializationCallbacks::PrintFunction printFunction)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    auto it = mAttributeCallbacks.find(type);
    if(it == mAttributeCallbacks.end())
        throw std::invalid_argument("tessal::AttributeManager::registerAttribute: cannot register attribute for unknown type: " +
                                    type);
    // operator[] creates an empty member entry on first use and finds the existing one later, so
    // first registration and replacement share this path.
    io::AttributeSerializationCallbacks& callbacks = it->second[memberName];
    callbacks.serializeFunction = serializeFunction;
    callbacks.deserializeFunction = deserializeFunction;
    callbacks.printFunction = printFunction;
    // Counted on a replacement too, since results derived from the old callbacks are then stale.
    ++mChanges;
}

io::AttributeSerializationCallbacks AttributeManager::getAttributeSerializationCallbacks(const Attribute& attribute) const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    auto type = mAttributeCallbacks.find(attribute.className);
    if(type == mAttributeCallbacks.end())
        throw std::invalid_argument("tessal::AttributeManager: cannot get callbacks for unknown type '" +
                                    attribute.className + "'");
    auto member = type->second.find(attribute.memberName);
    if(member == type->second.end())
        throw std::invalid_argument("tessal::AttributeManager cannot get callbacks for unknown member '" +
                                    attribute.memberName + "' of type '" + attribute.className + "'");
    return member->second;
}

std::vector<std::string> AttributeManager::getAttributeNames(const std::string& type) const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    std::vector<std::string> names;
    auto it = mAttributeCallbacks.find(type);
    if(it == mAttributeCallbacks.end())
        return names;
    names.reserve(it->second.size());
    for(const auto& member : it->second)
        names.push_back(member.first);
    return names;
}

} // namespace tessal
