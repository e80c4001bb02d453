// Element classes of the registry tests and, for tests that run over both type registries, what
// differs between the vertex and the edge registry (their operations and their exact texts).
#ifndef TESSAL_TESTS_REGISTRY_TEST_ELEMENTS_HPP
#define TESSAL_TESTS_REGISTRY_TEST_ELEMENTS_HPP

#include <tessal/EdgeTypeManager.hpp>
#include <tessal/VertexTypeManager.hpp>

#include <gtest/gtest.h>
#include <vardek/logging/Logger.hpp>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tessal {
namespace test {

/// The registry that an element base class registers with.
template <typename Base>
struct ManagerOf;
// The primary template is declared without a body, so using an element base without a
// specialization fails to compile. TagElement takes the parameter type of registerAttributes from
// here.
template <>
struct ManagerOf<Vertex>
{
    typedef VertexTypeManager type;
};
template <>
struct ManagerOf<Edge>
{
    typedef EdgeTypeManager type;
};

/// An element whose class name is chosen at construction, to register prototypes under any name.
template <typename Base>
class NamedElement : public Base
{
public:
    // The class name is independent of the C++ type, so one template can supply prototypes for
    // many registry names.
    explicit NamedElement(std::string className, const std::string& label = "")
        : Base(label), mClassName(std::move(className))
    {}
    std::string getClassName() const override { return mClassName; }
    // Copying keeps the chosen class name along with the state of the base. The caller owns the
    // raw pointer. A derived class has to override this again, or its clones would be cut down to
    // a plain NamedElement.
    Base* getClone() const override { return new NamedElement(*this); }

private:
    std::string mClassName;
};

/// A named element with one datum and its three attribute callbacks.
template <typename Base>
class DataElement : public NamedElement<Base>
{
public:
    typedef io::AttributeSerializationCallbacks Callbacks;

    // In the initializer the outer datum is the member and the inner one the parameter that hides
    // it.
    explicit DataElement(std::string className, std::string datum = "")
        : NamedElement<Base>(std::move(className)), datum(std::move(datum))
    {}
    // Without this override a clone would be a NamedElement and lose the datum.
    Base* getClone() const override { return new DataElement(*this); }

    // The serialized and the printed form differ from the raw value, so a result tells which
    // callback made it: for the datum x this gives datum:x and printDatum gives <x>.
    std::string serializeDatum() const { return "datum:" + datum; }
    // The text is stored as it comes, with no prefix removed: passing datum:x leaves datum:x as
    // the datum.
    void deserializeDatum(const std::string& text) { datum = text; }
    std::string printDatum() const { return "<" + datum + ">"; }

    /// Registers `member` of `type` with this class's callbacks.
    static void registerDatum(AttributeManager& manager, const std::string& type, const std::string& member)
    {
        // The member name is just the key of the registration; whatever it says, the three
        // callbacks work on the datum field. The same class can thus be registered under several
        // types or members.
        manager.registerAttribute(type, member, static_cast<Callbacks::SerializeFunction>(&DataElement::serializeDatum),
                                  static_cast<Callbacks::DeserializeFunction>(&DataElement::deserializeDatum),
                                  static_cast<Callbacks::PrintFunction>(&DataElement::printDatum));
    }

    std::string datum;
};

/// An element class with a fixed class name `Tag::name()` and a constructor without arguments,
/// for the generic registration; its `registerAttributes` registers the member "datum" and counts
/// its calls.
template <typename Base, typename Tag>
class TagElement : public DataElement<Base>
{
public:
    // Each Tag yields a distinct class with its own name, which a registry can construct without
    // knowing any argument.
    TagElement() : DataElement<Base>(Tag::name()) {}
    Base* getClone() const override { return new TagElement(*this); }
    // The manager is dereferenced unchecked, so it must not be null. The count rises before the
    // registration, so a call that throws is counted too.
    void registerAttributes(typename ManagerOf<Base>::type* manager) const override
    {
        ++attributeRegistrations;
        DataElement<Base>::registerDatum(*manager, this->getClassName(), "datum");
    }

    // There is one counter for each pair of Base and Tag, and nothing here resets it. It lasts as
    // long as the process, so a test should compare with an earlier value or use a Tag of its own.
    static int attributeRegistrations;
};
template <typename Base, typename Tag>
int TagElement<Base, Tag>::attributeRegistrations = 0;

/// The vertex registry and its texts.
struct VertexRegistry
{
    // A typed test is written once against these names, so this struct and EdgeRegistry must offer
    // the same members. A name added to one has to be added to the other.
    typedef VertexTypeManager Manager;
    typedef Vertex Element;

    // The registry comes from getInstance(), so types registered by one test can still be there in
    // the next.
    static Manager* get() { return VertexTypeManager::getInstance(); }
    // Forwards to the lookup under its vertex-specific name, so that shared tests can call byType
    // for either registry.
    static Vertex::Ptr byType(const std::string& type, bool throwIfMissing)
    {
        return get()->vertexByType(type, throwIfMissing);
    }
    static Vertex::Ptr create(const std::string& type, const std::string& label, bool throwIfMissing)
    {
        return get()->createVertex(type, label, throwIfMissing);
    }

    static constexpr const char* manager = "tessal::VertexTypeManager";
    static constexpr const char* defaultType = "tessal::Vertex";
    static constexpr const char* word = "vertex";
    // EdgeRegistry has false here, which lets a shared test expect different messages from the two
    // registries.
    static constexpr bool logsParents = true;
    // The wording and the closing full stop differ between the registries from message to message,
    // so neither set of texts can be derived from the other. For type T this gives: VertexType 'T'
    // found.
    static std::string found(const std::string& t) { return "VertexType '" + t + "' found."; }
    static std::string missing(const std::string& t) { return "type '" + t + "' is not registered."; }
    static std::string usingDefault(const std::string& t) { return "Using default VertexType '" + t + "'"; }
    static std::string already(const std::string& t) { return "VertexType '" + t + "' is already registered."; }
    static std::string newly(const std::string& t) { return "VertexType '" + t + "' is newly registered"; }
    static std::string lookupError(const std::string& t)
    {
        return "tessal::VertexTypeManager::vertexByType: type '" + t + "' is not registered";
    }
    static std::string alreadyError(const std::string& t)
    {
        return "tessal::VertexTypeManager::registerType: type '" + t + "' is already registered";
    }
    static std::string wrongNameError(const std::string& t, const std::string& className)
    {
        return "tessal::VertexTypeManager: cannotregister vertex of type " + t +
               " it seems the getClassName()function of this class is implemented wrong it returned '" + className +
               "'";
    }
    static std::string defaultError(const std::string& t)
    {
        return "tessal::VertexTypeManager::setDefaultVertexType: type '" + t + "' is not a registered vertex type";
    }
    static std::string unknownError(const std::string& t)
    {
        // The text lists the registered types at the moment of this call, each followed by a comma
        // and a space, the last one too: types A and B end it with "A, B, ". It matches only while
        // the registry is in the same state as when the exception was thrown.
        std::string text = "tessal::VertexTypeManager::getTypeHierarchy: type '" + t +
                           "' is not known. Registered types are: ";
        for(const std::string& type : get()->getSupportedTypes())
            text += type + ", ";
        return text;
    }
};

/// The edge registry and its texts.
struct EdgeRegistry
{
    typedef EdgeTypeManager Manager;
    typedef Edge Element;

    // The counterpart of VertexRegistry::get(), with the same shared state between tests.
    static Manager* get() { return EdgeTypeManager::getInstance(); }
    static Edge::Ptr byType(const std::string& type, bool throwIfMissing)
    {
        return get()->edgeByType(type, throwIfMissing);
    }
    // The edge is requested by type and label alone; no end vertices are passed.
    static Edge::Ptr create(const std::string& type, const std::string& label, bool throwIfMissing)
    {
        return get()->createEdge(type, label, throwIfMissing);
    }

    static constexpr const char* manager = "tessal::EdgeTypeManager";
    static constexpr const char* defaultType = "tessal::Edge";
    static constexpr const char* word = "edge";
    static constexpr bool logsParents = false;
    static std::string found(const std::string& t) { return "EdgeType '" + t + "' found"; }
    static std::string missing(const std::string& t) { return "EdgeType '" + t + "' is not registered."; }
    static std::string usingDefault(const std::string& t) { return "Using default EdgeType '" + t + "'"; }
    static std::string already(const std::string& t) { return "EdgeType '" + t + "' is already registered."; }
    static std::string newly(const std::string& t) { return "EdgeType '" + t + "' is newly registered."; }
    static std::string lookupError(const std::string& t)
    {
        return "tessal::EdgeTypeManager::edgeByType: type '" + t + "' is not registered";
    }
    static std::string alreadyError(const std::string& t)
    {
        return "tessal::EdgeTypeManager::registerType: type '" + t + "' is already registered";
    }
    static std::string wrongNameError(const std::string& t, const std::string& className)
    {
        return "tessal::EdgeTypeManager: cannotregister edge of type " + t +
               " it seems the getClassName()function of this class is implemented wrong it returned '" + className +
               "'";
    }
    static std::string defaultError(const std::string& t)
    {
        // The method named here is setDefaultType, while the vertex text names
        // setDefaultVertexType.
        return "tessal::EdgeTypeManager::setDefaultType: type '" + t + "' is not a registered edge type";
    }
    static std::string unknownError(const std::string& t)
    {
        // Unlike the vertex text this one lists no types, so it does not depend on what is
        // registered.
        return "tessal::EdgeTypeManager::getTypeHierarchy: type '" + t + "' is not known. Did you register it?";
    }
};

/// The type parameters of the tests that run over both registries, named by their element word.
typedef ::testing::Types<VertexRegistry, EdgeRegistry> BothRegistries;
// Passed to a typed test suite as its name generator. Googletest calls GetName with the position
// of the type, which is ignored, so the suites are named by vertex and edge instead of by 0 and 1.
struct RegistryNames
{
    template <typename T>
    static std::string GetName(int)
    {
        return T::word;
    }
};

/// The messages of a capture as (priority, text), in order.
inline std::vector<std::pair<int, std::string>> messages(const vardek::logging::ScopedCapture& capture)
{
    // Priorities and texts are copied out, so the result stays usable after the capture has ended.
    std::vector<std::pair<int, std::string>> result;
    for(const vardek::logging::Record& record : capture.records())
        result.emplace_back(record.priority, record.text);
    return result;
}

/// The text of the exception that `call` throws, or "(no exception)".
template <typename Call>
std::string what(const Call& call)
{
    // Exceptions not derived from std::exception pass through to the caller.
    try
    {
        call();
    }
    catch(const std::exception& e)
    {
        return e.what();
    }
    // A call that does not throw gives this text, so a comparison with an expected message fails
    // and shows why.
    return "(no exception)";
}

} // namespace test
} // namespace tessal

#endif
