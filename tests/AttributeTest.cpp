// Attributes, their callbacks and the callback tables of the type registries.
#include "RegistryTestElements.hpp"

#include <tessal/io/AttributeSerializationCallbackHelper.hpp>

#include <gtest/gtest.h>

#include <functional>

using namespace tessal;
using tessal::test::DataElement;
using tessal::test::NamedElement;
using tessal::test::what;

namespace {

// Pins down how per-class attribute callbacks are stored, looked up and run. Tests register a type
// name with a registry, attach callbacks under a member name, fetch them back through an Attribute
// and invoke them as member-function pointers on an element. The registries come from
// getInstance() and are shared between tests, so each test registers its own type name, and a type
// has to be known before attributes can be attached to it. Error texts are compared in full, so a
// reworded message fails here.
typedef io::AttributeSerializationCallbacks Callbacks;

// Common prefix of the three default errors; the tests append the part that names the missing
// function.
const std::string kNotRegistered = "tessal::io::AttributeSerializationCallbackHelper: ";

/// Registers a fresh type with the vertex registry and returns its name.
std::string registerVertexType(const std::string& type)
{
    // The name given to the element is the key that later lookups pass as the class name of an
    // Attribute.
    VertexTypeManager::getInstance()->registerType(std::make_shared<NamedElement<Vertex>>(type), {}, true);
    return type;
}

} // namespace

TEST(Attribute, TextForm)
{
    // A default-constructed attribute still prints all four labels, each with an empty value.
    EXPECT_EQ("id: , member name: , class name: , type: ", Attribute().toString());
    Attribute attribute("T-attribute-0", "weights", "T", "STRING");
    EXPECT_EQ("id: T-attribute-0, member name: weights, class name: T, type: STRING", attribute.toString());
    Attribute copy = attribute; // NOLINT(performance-unnecessary-copy-initialization): the copy is tested
    EXPECT_EQ(attribute.toString(), copy.toString());
}

// The default callbacks are member functions of every element: invoking them is defined on any
// element and throws the "not registered" errors.
TEST(AttributeSerializationCallbacks, DefaultsThrowOnEveryKindOfElement)
{
    const Callbacks callbacks;
    auto vertex = std::make_shared<Vertex>("v");
    auto edge = std::make_shared<Edge>(vertex, vertex, "e");
    GraphElement plain("g");
    DataElement<Edge> derived("test::DefaultCallbacks", "x");
    // Raw pointers only: the shared pointers and locals above own the elements and must outlive
    // this vector.
    std::vector<GraphElement*> elements{vertex.get(), edge.get(), &plain, &derived};
    for(GraphElement* element : elements)
    {
        // Four elements go through the same expectations, so the class name tells which one
        // failed.
        SCOPED_TRACE(element->getClassName());
        EXPECT_EQ(kNotRegistered + "serialization function not registered",
                  what([&] { (element->*callbacks.serializeFunction)(); }));
        EXPECT_EQ(kNotRegistered + "deserialization function not registered",
                  what([&] { (element->*callbacks.deserializeFunction)("text"); }));
        EXPECT_EQ(kNotRegistered + "print function not registered",
                  what([&] { (element->*callbacks.printFunction)(); }));
    }
    // The comparisons above look at the message; this one fixes the exception type as well.
    EXPECT_THROW((vertex.get()->*callbacks.serializeFunction)(), std::runtime_error);
    // The refused deserialization of "text" in the loop left the datum as it was constructed.
    EXPECT_EQ("x", derived.datum);

    // Called directly, without any element, the helper reports the same three texts.
    io::AttributeSerializationCallbackHelper helper;
    EXPECT_EQ(kNotRegistered + "serialization function not registered", what([&] { helper.serialize(); }));
    EXPECT_EQ(kNotRegistered + "deserialization function not registered", what([&] { helper.deserialize(""); }));
    EXPECT_EQ(kNotRegistered + "print function not registered", what([&] { helper.print(); }));
}

TEST(AttributeManager, RegisteredCallbacksRunOnTheElement)
{
    VertexTypeManager* registry = VertexTypeManager::getInstance();
    const std::string type = registerVertexType("test::RoundTrip");
    DataElement<Vertex>::registerDatum(*registry, type, "datum");

    // Id and type stay empty because class and member name are enough to find the entry.
    Callbacks callbacks = registry->getAttributeSerializationCallbacks(Attribute("", "datum", type, ""));
    DataElement<Vertex> element(type, "3");
    // Going through the base pointer shows that the stored callbacks reach the derived element's
    // datum: "3" serializes to "datum:3", and after deserializing "5" it prints "<5>".
    GraphElement* base = &element;
    EXPECT_EQ("datum:3", (base->*callbacks.serializeFunction)());
    (base->*callbacks.deserializeFunction)("5");
    EXPECT_EQ("5", element.datum);
    EXPECT_EQ("<5>", (base->*callbacks.printFunction)());
}

TEST(AttributeManager, SecondRegistrationReplacesAndNamesAreAscending)
{
    VertexTypeManager* registry = VertexTypeManager::getInstance();
    const std::string type = registerVertexType("test::Replace");
    // A registered type without attributes gives an empty list, not an error. This needs a type
    // name no other test has given attributes to.
    EXPECT_TRUE(registry->getAttributeNames(type).empty());

    const Callbacks defaults;
    // The throwing defaults go in first, so if the earlier entry won, the print call at the end
    // would throw instead of returning "<w>".
    registry->registerAttribute(type, "weights", defaults.serializeFunction, defaults.deserializeFunction,
                                defaults.printFunction);
    DataElement<Vertex>::registerDatum(*registry, type, "weights");
    DataElement<Vertex>::registerDatum(*registry, type, "alpha");
    // "alpha" was registered last yet comes first, and "weights" appears once despite its two
    // registrations.
    EXPECT_EQ((std::vector<std::string>{"alpha", "weights"}), registry->getAttributeNames(type));

    DataElement<Vertex> element(type, "w");
    Callbacks weights = registry->getAttributeSerializationCallbacks(Attribute("", "weights", type, ""));
    EXPECT_EQ("<w>", (element.*weights.printFunction)());
}

TEST(AttributeManager, UnknownTypesAndMembers)
{
    VertexTypeManager* registry = VertexTypeManager::getInstance();
    const Callbacks defaults;
    EXPECT_EQ("tessal::AttributeManager::registerAttribute: cannot register attribute for unknown type: test::Unknown",
              what([&] {
                  registry->registerAttribute("test::Unknown", "m", defaults.serializeFunction,
                                              defaults.deserializeFunction, defaults.printFunction);
              }));
    EXPECT_THROW(registry->registerAttribute("test::Unknown", "m", defaults.serializeFunction,
                                             defaults.deserializeFunction, defaults.printFunction),
                 std::invalid_argument);
    // Asking for names is lenient where registering throws; the empty list also shows that the
    // refused registrations left no entry behind.
    EXPECT_TRUE(registry->getAttributeNames("test::Unknown").empty());
    EXPECT_TRUE(registry->getAttributeNames("tessal::Vertex").empty());

    EXPECT_EQ("tessal::AttributeManager: cannot get callbacks for unknown type 'test::Unknown'",
              what([&] { registry->getAttributeSerializationCallbacks(Attribute("id", "m", "test::Unknown", "STRING")); }));
    const std::string type = registerVertexType("test::Members");
    // With the type known and one member present, the next lookup can fail only on the member
    // name.
    DataElement<Vertex>::registerDatum(*registry, type, "datum");
    EXPECT_EQ("tessal::AttributeManager cannot get callbacks for unknown member 'other' of type 'test::Members'",
              what([&] { registry->getAttributeSerializationCallbacks(Attribute("id", "other", type, "STRING")); }));
    EXPECT_THROW(registry->getAttributeSerializationCallbacks(Attribute("id", "other", type, "STRING")),
                 std::invalid_argument);

    // Only class and member name select the callbacks.
    Callbacks first = registry->getAttributeSerializationCallbacks(Attribute("a", "datum", type, "STRING"));
    // Same class and member as the first lookup, but a different id and type.
    Callbacks second = registry->getAttributeSerializationCallbacks(Attribute("b", "datum", type, "INT"));
    EXPECT_TRUE(first.serializeFunction == second.serializeFunction);
    EXPECT_TRUE(first.deserializeFunction == second.deserializeFunction);
    EXPECT_TRUE(first.printFunction == second.printFunction);
    // Without this check, two lookups that both fell back to the defaults would pass the three
    // comparisons above.
    EXPECT_FALSE(first.serializeFunction == Callbacks().serializeFunction);
}

TEST(AttributeManager, VertexAndEdgeTablesAreSeparate)
{
    VertexTypeManager* vertices = VertexTypeManager::getInstance();
    EdgeTypeManager* edges = EdgeTypeManager::getInstance();
    const std::string type = registerVertexType("test::VertexOnly");
    DataElement<Vertex>::registerDatum(*vertices, type, "datum");

    EXPECT_NO_THROW(vertices->getAttributeSerializationCallbacks(Attribute("", "datum", type, "")));
    EXPECT_THROW(edges->getAttributeSerializationCallbacks(Attribute("", "datum", type, "")), std::invalid_argument);
    // The type name is known to the vertex registry only, so the edge registry refuses the
    // attribute as it would for any unknown type.
    EXPECT_THROW(DataElement<Edge>::registerDatum(*edges, type, "datum"), std::invalid_argument);
    EXPECT_TRUE(edges->getAttributeNames(type).empty());
    // The refused edge registration has not disturbed the vertex entry.
    EXPECT_EQ((std::vector<std::string>{"datum"}), vertices->getAttributeNames(type));
}
