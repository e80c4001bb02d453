// The common base of vertices and edges: a UUID, a label and the element's id in each graph.
#ifndef TESSAL_GRAPH_ELEMENT_HPP
#define TESSAL_GRAPH_ELEMENT_HPP

#include <tessal/GraphIdMap.hpp>
#include <tessal/io/AttributeSerializationCallbackHelper.hpp>

#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessal {

namespace io {
struct AttributeSerializationCallbacks;
}

/// Base of every vertex and edge. An element can belong to several graphs at once: for each graph
/// that holds it, it records the id that graph gave it (the graph's backend sets the entry when it
/// stores the element, the graph erases it when the element is removed).
///
/// Elements constructed from a label draw a random version-4 UUID and are entered in a
/// process-wide registry of live elements (`fromUuid`). Copies made by `getClone`/`clone` carry the
/// UUID of their source and are not entered; destroying one never erases its source's entry.
///
/// Threads: the registry and the random source are shared by all elements and synchronised, so
/// elements may be created and destroyed on any thread. One element, like the graphs that hold
/// it, is used by one thread at a time.
///
/// The private, empty base `io::AttributeSerializationCallbackHelper` holds the "not registered"
/// attribute callbacks, so that the default callbacks are member functions of every element.
class GraphElement : public std::enable_shared_from_this<GraphElement>,
                     private io::AttributeSerializationCallbackHelper
{
    friend struct io::AttributeSerializationCallbacks;

public:
    typedef std::shared_ptr<GraphElement> Ptr;

    /// A new element with a fresh random UUID, entered in the registry of live elements.
    /// \throws boost::uuids::entropy_error when the system's random source fails
    explicit GraphElement(const std::string& label = "");
    virtual ~GraphElement();

    virtual void setLabel(const std::string& label) { mLabel = label; }
    virtual const std::string& getLabel() const { return mLabel; }
    /// The type name: the key of the type registries and the class written to graph files.
    virtual std::string getClassName() const { return "tessal::GraphElement"; }
    /// `indent` blanks followed by `getClassName()`.
    virtual std::string toString(unsigned int indent) const;
    /// `toString(0)`.
    virtual std::string toString() const { return toString(0); }

    /// The element's id in the graph with id `graphId`.
    /// \throws std::runtime_error when the element is not part of that graph
    unsigned int getId(unsigned int graphId) const
    {
        const uint32_t* id = findId(graphId);
        if(!id)
            throw notPartOf(graphId);
        return *id;
    }
    /// True when the element records an id for the graph with id `graphId` (`getId` would
    /// succeed). `BaseGraph::contains` also checks that the graph holds this very object.
    bool hasId(unsigned int graphId) const { return findId(graphId) != nullptr; }
    /// The recorded id for the graph with id `graphId`, or null.
    const uint32_t* findId(unsigned int graphId) const { return mGraphIds.find(graphId); }
    /// The error of `getId` for a graph that does not hold this element: "GraphElement: this
    /// graph element '<toString()>' is not part of the given graph (id:<graphId>)".
    std::runtime_error notPartOf(unsigned int graphId) const;
    /// The ids of the graphs that hold this element, ascending.
    std::vector<uint32_t> getGraphAssociations() const;
    /// "<id in that graph>: " followed by `toString()`.
    /// \throws std::runtime_error as `getId`
    std::string toPrefixedString(unsigned int graphId) const;
    /// The shared pointer that owns this element.
    /// \throws std::bad_weak_ptr when no shared pointer owns it
    Ptr getSharedFromThis();

    const boost::uuids::uuid& getUuid() const { return mUuid; }
    /// Sets the UUID from its 36-character text form (either case); the registry entry of this
    /// element moves to the new UUID.
    /// \throws boost::bad_lexical_cast for any other text; nothing changes then
    void setUuid(const std::string& text);
    /// The live element registered under `uuid`; when several carry it (`setUuid` to the UUID of
    /// another), the one that took it last, for as long as that one lives.
    /// \throws std::invalid_argument when no live element is registered under it
    /// \throws std::bad_weak_ptr when that element is not owned by a shared pointer
    static Ptr fromUuid(const boost::uuids::uuid& uuid);

    /// Records `elementId` as this element's id in graph `graphId` (insert or replace).
    void associate(uint32_t graphId, uint32_t elementId) { mGraphIds.set(graphId, elementId); }
    /// Erases the entry of graph `graphId`, if there is one.
    void disassociate(uint32_t graphId) { mGraphIds.erase(graphId); }

    /// Gives this element a fresh random UUID and its own entry in the registry of live elements
    /// (elements made from a type's prototype get one, so that no two share the prototype's).
    /// \throws boost::uuids::entropy_error when the system's random source fails
    void renewUuid();

protected:
    /// Copies label, UUID and graph ids; the copy is not entered in the registry of live elements.
    GraphElement(const GraphElement& other);
    GraphElement& operator=(const GraphElement&) = delete;

    /// Empties the graph id map (clones belong to no graph).
    void clearGraphAssociations() { mGraphIds.clear(); }
private:
    void registerElement();
    void unregisterElement();

    /// No registration: a copy, or an element whose registration failed.
    static constexpr uint32_t kUnregistered = UINT32_MAX;

    // The fields that adding an element to a graph reads come first, after the shared-from-this
    // part; the order keeps the element at 88 bytes.
    GraphIdMap mGraphIds;
    /// This element's place in the registry of live elements, or `kUnregistered`.
    uint32_t mRegistration = kUnregistered;
    boost::uuids::uuid mUuid;
    std::string mLabel;
};

} // namespace tessal

#endif
