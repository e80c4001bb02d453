// The design that the vertex and the edge type registries share: prototypes by type name, parent
// types, a default type, creation by cloning, and the attribute queries over the callback table.
#ifndef TESSAL_TYPE_REGISTRY_HPP
#define TESSAL_TYPE_REGISTRY_HPP

#include <tessal/AttributeManager.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tessal {
namespace detail {

/// The words in which the vertex and the edge registry's messages differ.
struct TypeRegistryTexts
{
    const char* manager;             ///< "tessal::EdgeTypeManager"
    const char* element;             ///< "edge", in errors and attribute logs
    const char* typeWord;            ///< "EdgeType", in logs
    const char* lookupOperation;     ///< "edgeByType"
    const char* setDefaultOperation; ///< "setDefaultType"
    const char* foundEnd;            ///< what follows the type in the lookup's "found" log
    const char* missingStart;        ///< what precedes the type in the lookup's "not registered" log
    const char* newlyEnd;            ///< what follows the type in the "newly registered" log
    bool logsParents;                ///< registration logs "Subclass of: " for each parent
    bool listsTypesWhenUnknown;      ///< the hierarchy's "is not known" error lists the registered types
};

/// A registry of the element class `Element` (`Vertex` or `Edge`) whose public face is `Manager`
/// (`VertexTypeManager` or `EdgeTypeManager`), the class that element classes register with.
/// Invariants: the prototypes, the registered types, the parents and the attribute table have the
/// same keys; a prototype's `getClassName()` is its key; the default type is registered. Types are
/// only ever added.
template <typename Manager, typename Element>
class TypeRegistry : public AttributeManager
{
public:
    typedef std::string Type;
    typedef std::shared_ptr<Element> ElementPtr;
    typedef std::vector<ElementPtr> ElementPtrList;
    typedef std::vector<std::pair<std::string, std::string>> AttributeValues;

    virtual ~TypeRegistry() = default;

    /// Registers `prototype` (shared, not copied) under `type` with the class names of `parents`
    /// as its parent types (duplicates collapse; they need not be registered). A type that is
    /// registered already keeps its prototype and parents.
    /// \pre `prototype` is not null
    /// \throws std::runtime_error when the prototype's class name is not `type`, or when the type
    ///         is registered already and `throwIfRegistered` is set; nothing changes then
    void registerType(const Type& type, const ElementPtr& prototype, const ElementPtrList& parents,
                      bool throwIfRegistered);
    /// `registerType` under the prototype's own `getClassName()`.
    /// \throws std::runtime_error as the first form
    void registerType(const ElementPtr& prototype, const ElementPtrList& parents, bool throwIfRegistered);
    /// Registers a new `T` made with its constructor without arguments, without parents, then lets
    /// it register its attributes with this registry (also when the type was registered already
    /// and `throwIfRegistered` is false). `Base` is the registry's element class.
    /// \throws std::runtime_error as the first form; the attributes are not registered then
    template <typename T, typename Base>
    void registerType(bool throwIfRegistered)
    {
        static_assert(std::is_base_of<Element, Base>::value && std::is_base_of<Base, T>::value,
                      "T must derive from Base, the element class of this registry");
        std::shared_ptr<Base> prototype = std::make_shared<T>();
        registerType(prototype, ElementPtrList(), throwIfRegistered);
        prototype->registerAttributes(static_cast<Manager*>(this));
    }

    /// Makes `type` the type that lookups fall back to.
    /// \throws std::runtime_error when `type` is not registered; the default stays as it was
    void setDefaultType(const Type& type);
    /// The type that lookups fall back to.
    Type getDefaultType() const
    {
        std::lock_guard<std::recursive_mutex> lock(mMutex);
        return mDefaultType;
    }
    /// The registered type names, ascending (a copy).
    std::set<Type> getSupportedTypes() const
    {
        std::lock_guard<std::recursive_mutex> lock(mMutex);
        return mRegisteredTypes;
    }
    /// The type and all its ancestors, in ascending string order.
    /// \throws std::runtime_error when the type or one of its ancestors is not registered, or when
    ///         a type is among its own ancestors
    std::vector<Type> getTypeHierarchy(const Type& type) const;

    /// The attributes of `type` and its ancestors, numbered "<owner>-attribute-<n>" owner type by
    /// owner type and member by member; with `includeLegacy`, each inherited attribute is followed
    /// by a copy numbered under `type`. An unregistered type (any std::exception on the way) gives
    /// what was collected so far and a priority-3 log.
    std::vector<Attribute> getAttributes(const Type& type, bool includeLegacy) const;
    /// `getAttributes(t, false)` of every registered type t in ascending order that `types` holds;
    /// an empty set stands for all registered types.
    std::vector<Attribute> getKnownAttributes(const std::set<std::string>& types) const;
    /// (attribute id, text of its serialize function) for each attribute of the element's type,
    /// in the order of `getAttributes`.
    /// \throws whatever a callback throws (std::runtime_error for the default callbacks)
    AttributeValues getAttributeValues(const ElementPtr& element) const;

protected:
    /// Registers a plain `Element` as the first and default type.
    explicit TypeRegistry(const TypeRegistryTexts& texts);

    /// The prototype of `type` or, when it is not registered and `throwIfMissing` is false, that
    /// of the default type.
    /// \throws std::runtime_error when `type` is not registered and `throwIfMissing` is set
    ElementPtr prototypeOf(const Type& type, bool throwIfMissing) const;
    /// Gives a copy of a prototype its own UUID and registry entry, and the label.
    static ElementPtr finishCreation(const ElementPtr& copy, const std::string& label);

    std::map<Type, ElementPtr> mPrototypes;
    std::set<Type> mRegisteredTypes;
    std::map<Type, std::set<Type>> mParents;
    Type mDefaultType;

private:
    /// Logs (priority 5) whether `type` was found; called without the lock.
    void logLookup(const Type& type, bool found) const;
    void collectHierarchy(const Type& type, std::set<Type>& path, std::set<Type>& hierarchy) const;

    const TypeRegistryTexts& mTexts;
    /// What `getAttributes` gave per (type, includeLegacy), under the lock, valid while `mChanges` is
    /// `mAttributeListsChanges`.
    mutable std::map<std::pair<Type, bool>, std::vector<Attribute>> mAttributeLists;
    mutable uint64_t mAttributeListsChanges = 0;
};

} // namespace detail
} // namespace tessal

#endif
