// The shared implementation of the type registries, instantiated for vertices and edges.
#include <tessal/TypeRegistry.hpp>

#include <tessal/EdgeTypeManager.hpp>
#include <tessal/Log.hpp>
#include <tessal/VertexTypeManager.hpp>

#include <stdexcept>

namespace tessal {
namespace detail {

// The registry keeps a reference to `texts`, not a copy, so the texts must outlive it.
template <typename Manager, typename Element>
TypeRegistry<Manager, Element>::TypeRegistry(const TypeRegistryTexts& texts)
    : mTexts(texts)
{
    // Registration has to come before `setDefaultType`, which rejects a type that is not
    // registered yet. From here on there is always a default prototype for lookups to fall back
    // to.
    ElementPtr prototype = std::make_shared<Element>("");
    registerType(prototype, ElementPtrList(), false);
    setDefaultType(prototype->getClassName());
}

template <typename Manager, typename Element>
void TypeRegistry<Manager, Element>::registerType(const Type& type, const ElementPtr& prototype,
                                                  const ElementPtrList& parents, bool throwIfRegistered)
{
    if(mTexts.logsParents)
        for(const ElementPtr& parent : parents)
            TESSAL_LOG_TEXT(Warning, "Subclass of: " + parent->getClassName());

    // Checked before anything is stored, so a mismatch changes nothing. A class derived from
    // `Vertex` that does not override `getClassName()` reports "tessal::Vertex", and registering
    // it as "my::Node" throws here.
    const std::string className = prototype->getClassName();
    if(className != type)
        throw std::runtime_error(std::string(mTexts.manager) + ": cannotregister " + mTexts.element + " of type " + type +
                                 " it seems the getClassName()function of this class is implemented wrong it returned '" +
                                 className + "'");

    // Only the parents' names are kept, and the set collapses duplicates. Whether a parent is
    // registered matters only later, when `collectHierarchy` looks it up.
    std::set<Type> parentTypes;
    for(const ElementPtr& parent : parents)
        parentTypes.insert(parent->getClassName());
    bool registered;
    {
        // The test and all inserts share one lock, so two threads registering the same type cannot
        // both store a prototype, and no reader sees a type in one table but not in the others.
        std::lock_guard<std::recursive_mutex> lock(mMutex);
        registered = mPrototypes.count(type) != 0;
        if(!registered)
        {
            mPrototypes[type] = prototype;
            mRegisteredTypes.insert(type);
            mParents[type] = std::move(parentTypes);
            // The bare subscript creates an empty entry, which keeps the keys of the attribute
            // table equal to those of the other tables even for a type without attributes.
            mAttributeCallbacks[type];
            // Makes the lists cached by `getAttributes` stale; they are dropped at its next call
            // that uses the cache.
            ++mChanges;
        }
    }
    // `registered` carries the outcome out of the locked block, so logging happens without this
    // function holding the lock.
    logLookup(type, registered);
    if(registered)
    {
        TESSAL_LOG_TEXT(Info, mTexts.typeWord + std::string(" '") + type + "' is already registered.");
        if(throwIfRegistered)
            throw std::runtime_error(std::string(mTexts.manager) + "::registerType: type '" + type +
                                     "' is already registered");
        return;
    }
    TESSAL_LOG_TEXT(Info, mTexts.typeWord + std::string(" '") + type + mTexts.newlyEnd);
}

template <typename Manager, typename Element>
void TypeRegistry<Manager, Element>::registerType(const ElementPtr& prototype, const ElementPtrList& parents,
                                                  bool throwIfRegistered)
{
    registerType(prototype->getClassName(), prototype, parents, throwIfRegistered);
}

template <typename Manager, typename Element>
void TypeRegistry<Manager, Element>::setDefaultType(const Type& type)
{
    // Test and assignment share the lock. Since types are never removed, the default stays
    // registered, which `prototypeOf` relies on.
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if(mRegisteredTypes.count(type) == 0)
        throw std::runtime_error(std::string(mTexts.manager) + "::" + mTexts.setDefaultOperation + ": type '" + type +
                                 "' is not a registered " + mTexts.element + " type");
    mDefaultType = type;
}

// The quotes around the type are split between the code and the texts. With the vertex texts, type
// "A" gives "VertexType 'A' found." or "type 'A' is not registered."
template <typename Manager, typename Element>
void TypeRegistry<Manager, Element>::logLookup(const Type& type, bool found) const
{
    if(found)
        TESSAL_LOG_TEXT(Debug, mTexts.typeWord + std::string(" '") + type + mTexts.foundEnd);
    else
        TESSAL_LOG_TEXT(Debug, mTexts.missingStart + type + "' is not registered.");
}

template <typename Manager, typename Element>
typename TypeRegistry<Manager, Element>::ElementPtr TypeRegistry<Manager, Element>::prototypeOf(const Type& type,
                                                                                                bool throwIfMissing) const
{
    ElementPtr prototype;
    Type defaultType;
    {
        // Prototype and default name are read under one lock, so the fallback message names the
        // type whose prototype is returned even if another thread changes the default.
        std::lock_guard<std::recursive_mutex> lock(mMutex);
        auto it = mPrototypes.find(type);
        if(it != mPrototypes.end())
            prototype = it->second;
        else if(!throwIfMissing)
        {
            defaultType = mDefaultType;
            prototype = mPrototypes.at(mDefaultType);
        }
    }
    // `defaultType` is filled only on the fallback path, so it tells a direct hit from a fallback,
    // where `prototype` is set as well. With `throwIfMissing`, a miss leaves `prototype` null and
    // ends in the throw below.
    const bool found = prototype && defaultType.empty();
    logLookup(type, found);
    if(found)
        return prototype;
    if(throwIfMissing)
        throw std::runtime_error(std::string(mTexts.manager) + "::" + mTexts.lookupOperation + ": type '" + type +
                                 "' is not registered");
    TESSAL_LOG_TEXT(Debug, "Using default " + std::string(mTexts.typeWord) + " '" + defaultType + "'");
    return prototype;
}

template <typename Manager, typename Element>
typename TypeRegistry<Manager, Element>::ElementPtr TypeRegistry<Manager, Element>::finishCreation(
    const ElementPtr& copy, const std::string& label)
{
    // A clone carries its prototype's UUID; every created element gets its own.
    copy->renewUuid();
    copy->setLabel(label);
    return copy;
}

template <typename Manager, typename Element>
std::vector<std::string> TypeRegistry<Manager, Element>::getTypeHierarchy(const Type& type) const
{
    // `path` and `hierarchy` are local to the call, so a throw halfway leaves no trace in the
    // registry. The set sorts by name, so a parent may come after its child.
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    std::set<Type> path;
    std::set<Type> hierarchy;
    collectHierarchy(type, path, hierarchy);
    return std::vector<Type>(hierarchy.begin(), hierarchy.end());
}

template <typename Manager, typename Element>
void TypeRegistry<Manager, Element>::collectHierarchy(const Type& type, std::set<Type>& path,
                                                      std::set<Type>& hierarchy) const
{
    auto parents = mParents.find(type);
    if(parents == mParents.end())
    {
        std::string message = std::string(mTexts.manager) + "::getTypeHierarchy: type '" + type + "' is not known.";
        if(mTexts.listsTypesWhenUnknown)
        {
            message += " Registered types are: ";
            for(const Type& registered : mRegisteredTypes)
                message += registered + ", ";
        }
        else
            message += " Did you register it?";
        throw std::runtime_error(message);
    }
    // `path` holds the types whose ancestors are being collected: meeting one again is a cycle.
    if(path.count(type) != 0)
        throw std::runtime_error(std::string(mTexts.manager) + "::getTypeHierarchy: type '" + type +
                                 "' is among its own ancestors");
    // The cycle test has to come first: a type on `path` is already in `hierarchy`, so this return
    // would otherwise hide the cycle. With A a child of B and B a child of A, the second visit to
    // A finds it on `path` and throws.
    if(!hierarchy.insert(type).second)
        return; // reached before through another parent; its ancestors are in already
    path.insert(type);
    for(const Type& parent : parents->second)
        collectHierarchy(parent, path, hierarchy);
    // Leaving the type on `path` would turn a shared ancestor into a false cycle. If D has parents
    // B and C, both children of A, then A has left `path` when C reaches it and is merely skipped
    // as known.
    path.erase(type);
}

template <typename Manager, typename Element>
std::vector<Attribute> TypeRegistry<Manager, Element>::getAttributes(const Type& type, bool includeLegacy) const
{
    // Readers and writers ask once per element: the lists are kept until a type or an attribute
    // is registered. While the debug messages reach anyone they are built anew, so every call logs.
    const bool logged = vardek::logging::Logger::getInstance()->isEnabled(vardek::logging::Debug);
    std::vector<Attribute> attributes;
    std::vector<bool> legacy; // per attribute, for the messages: a copy numbered under `type`
    bool failed = false;
    std::string failure;
    {
        // `getTypeHierarchy` takes the same mutex again below, which works because it is
        // recursive. Holding it throughout keeps the collected list and its cache entry consistent
        // with `mChanges`.
        std::lock_guard<std::recursive_mutex> lock(mMutex);
        if(!logged)
        {
            if(mAttributeListsChanges != mChanges)
            {
                mAttributeLists.clear();
                mAttributeListsChanges = mChanges;
            }
            auto found = mAttributeLists.find(std::make_pair(type, includeLegacy));
            if(found != mAttributeLists.end())
                return found->second;
        }
        try
        {
            // The number runs on across owners. If B inherits x from A and has its own y, the ids
            // are A-attribute-0 and B-attribute-1; with `includeLegacy`, B-attribute-0 for x comes
            // between them. A legacy copy shares its original's number, so it cannot clash with an
            // id of B's own.
            uint32_t number = 0;
            for(const Type& owner : getTypeHierarchy(type))
                for(const std::string& member : getAttributeNames(owner))
                {
                    const std::string suffix = "-attribute-" + std::to_string(number);
                    attributes.emplace_back(owner + suffix, member, owner, "STRING");
                    legacy.push_back(false);
                    if(includeLegacy && owner != type)
                    {
                        attributes.emplace_back(type + suffix, member, owner, "STRING");
                        legacy.push_back(true);
                    }
                    ++number;
                }
            // Reached only when the whole collection succeeded; an exception skips it, so a
            // partial list is never cached.
            if(!logged)
                mAttributeLists[std::make_pair(type, includeLegacy)] = attributes;
        }
        catch(const std::exception& e)
        {
            failed = true;
            failure = e.what();
        }
    }
    // `legacy` runs parallel to `attributes`, one flag per entry, and picks the wording.
    for(size_t i = 0; logged && i < attributes.size(); ++i)
        TESSAL_LOG_TEXT(Debug, (legacy[i] ? "Adding legacy support " : "Adding custom ") + std::string(mTexts.element) +
                                   " attribute: " + attributes[i].toString());
    if(failed)
        TESSAL_LOG_TEXT(Warning, "No extra attributes can be serialized for this " + std::string(mTexts.element) +
                                     " type: '" + type + "': " + failure);
    return attributes;
}

template <typename Manager, typename Element>
std::vector<Attribute> TypeRegistry<Manager, Element>::getKnownAttributes(const std::set<std::string>& types) const
{
    std::vector<Attribute> attributes;
    // Walks the registered types rather than `types`, so names that are not registered are ignored
    // without a log.
    for(const Type& type : getSupportedTypes())
    {
        if(!types.empty() && types.count(type) == 0)
            continue;
        std::vector<Attribute> own = getAttributes(type, false);
        attributes.insert(attributes.end(), own.begin(), own.end());
    }
    return attributes;
}

template <typename Manager, typename Element>
typename TypeRegistry<Manager, Element>::AttributeValues TypeRegistry<Manager, Element>::getAttributeValues(
    const ElementPtr& element) const
{
    AttributeValues values;
    for(const Attribute& attribute : getAttributes(element->getClassName(), false))
    {
        // Legacy copies are left out above, so each member is serialized once. The callback is a
        // pointer to a member function, hence the call through the raw element pointer.
        io::AttributeSerializationCallbacks callbacks = getAttributeSerializationCallbacks(attribute);
        values.emplace_back(attribute.id, (element.get()->*callbacks.serializeFunction)());
    }
    return values;
}

// The member definitions are in this source file, so a registry for another element class needs
// its own instantiation here to link.
template class TypeRegistry<VertexTypeManager, Vertex>;
template class TypeRegistry<EdgeTypeManager, Edge>;

} // namespace detail
} // namespace tessal
