// The vertex and edge type registries: registration, lookup, creation, default types and parents.
// Tests that hold for both registries run over both, with each registry's own texts.
#include "RegistryTestElements.hpp"
#include "support/TestSupport.hpp"

#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

using namespace tessal;
using tessal::test::messages;
using tessal::test::NamedElement;
using tessal::test::TagElement;
using tessal::test::what;
using vardek::logging::Debug;
using vardek::logging::Info;
using vardek::logging::ScopedCapture;
using vardek::logging::Warning;

namespace {

typedef std::vector<std::pair<int, std::string>> Messages;

struct StaticInitTag
{
    static std::string name() { return "test::RegisteredAtLoad"; }
};
struct GenericTag
{
    static std::string name() { return "test::Generic"; }
};

// Element classes register from static initialisers, before main, as the library's own do.
const bool gRegisteredAtLoad = [] {
    // The true flag turns a name that is already taken into an exception. Thrown from a static
    // initialiser, it would end the program before main, so this name must stay unique to its tag.
    VertexTypeManager::getInstance()->registerType<TagElement<Vertex, StaticInitTag>, Vertex>(true);
    EdgeTypeManager::getInstance()->registerType<TagElement<Edge, StaticInitTag>, Edge>(true);
    return true;
}();

// Registry is a traits class that supplies the manager, the element class and the expected texts.
// The managers are shared by the whole program and keep their registrations from test to test. So
// tests register type names of their own, names such as test::Missing must stay unregistered, and
// a test that changes the default type has to put it back.
template <typename Registry>
class TypeRegistry : public ::testing::Test
{
protected:
    typedef typename Registry::Element Element;
    typedef typename Element::Ptr Ptr;
    typedef NamedElement<Element> Named;

    static typename Registry::Manager* registry() { return Registry::get(); }
    static Ptr named(const std::string& className) { return std::make_shared<Named>(className); }
    /// Registers a prototype of that class name without parents and returns it.
    static Ptr registerNamed(const std::string& className)
    {
        Ptr prototype = named(className);
        // The empty list means no parents. With true a repeated name throws, so a name reused by
        // another test shows up at once instead of quietly leaving the older prototype in place.
        registry()->registerType(prototype, {}, true);
        return prototype;
    }
};

TYPED_TEST_SUITE(TypeRegistry, test::BothRegistries, test::RegistryNames);

} // namespace

TYPED_TEST(TypeRegistry, DefaultTypeStandsInForUnregisteredNames)
{
    const std::string type = TypeParam::defaultType;
    EXPECT_EQ(1u, this->registry()->getSupportedTypes().count(type));
    EXPECT_EQ(type, TypeParam::byType(type, true)->getClassName());

    ScopedCapture capture;
    // With false an unknown name is no error: the default type is cloned in its place and still
    // gets the label that was asked for. The log shows both steps, first the failed lookup, then
    // the switch to the default.
    auto element = TypeParam::create("test::NotRegistered", "stand-in", false);
    EXPECT_EQ(type, element->getClassName());
    EXPECT_EQ("stand-in", element->getLabel());
    EXPECT_EQ((std::vector<std::string>{TypeParam::missing("test::NotRegistered"), TypeParam::usingDefault(type)}),
              capture.texts(Debug));

    capture.clear();
    // With true the same lookup throws. The log then holds just the entry for the missing name, so
    // the default is not even considered.
    EXPECT_EQ(TypeParam::lookupError("test::NotRegistered"),
              what([] { TypeParam::create("test::NotRegistered", "x", true); }));
    EXPECT_EQ((std::vector<std::string>{TypeParam::missing("test::NotRegistered")}), capture.texts(Debug));
    EXPECT_THROW(TypeParam::byType("test::NotRegistered", true), std::runtime_error);
}

TYPED_TEST(TypeRegistry, CreatedElementsAreNewClonesWithTheirOwnUuids)
{
    auto prototype = this->registerNamed("test::Created");

    ScopedCapture capture;
    auto first = TypeParam::create("test::Created", "first", true);
    EXPECT_EQ((std::vector<std::string>{TypeParam::found("test::Created")}), capture.texts(Debug));
    auto second = TypeParam::create("test::Created", "second", false);

    EXPECT_EQ("test::Created", first->getClassName());
    EXPECT_EQ("test::Created", second->getClassName());
    EXPECT_EQ("first", first->getLabel());
    EXPECT_EQ("second", second->getLabel());
    EXPECT_NE(first, second);
    EXPECT_NE(first, prototype);
    EXPECT_EQ("", prototype->getLabel());
    EXPECT_EQ(prototype, TypeParam::byType("test::Created", true));

    // Each created element is an element of its own: its own UUID, found under it.
    EXPECT_NE(first->getUuid(), second->getUuid());
    EXPECT_NE(first->getUuid(), prototype->getUuid());
    EXPECT_EQ(first, GraphElement::fromUuid(first->getUuid()));
    EXPECT_EQ(second, GraphElement::fromUuid(second->getUuid()));
    EXPECT_EQ(prototype, GraphElement::fromUuid(prototype->getUuid()));
    // The UUID is copied first because reset() drops the element it belongs to. The lookup then
    // throws, which shows that the UUID index does not keep elements alive. The other two elements
    // can still be found.
    const boost::uuids::uuid gone = first->getUuid();
    first.reset();
    EXPECT_THROW(GraphElement::fromUuid(gone), std::invalid_argument);
    EXPECT_EQ(second, GraphElement::fromUuid(second->getUuid()));
    EXPECT_EQ(prototype, GraphElement::fromUuid(prototype->getUuid()));
}

TYPED_TEST(TypeRegistry, RegistrationLogsAndKeepsTheFirstPrototype)
{
    // The parent is created but not registered. Registration accepts that, and the hierarchy
    // lookup further down relies on it to get an error that names the parent.
    auto parent = this->named("test::KeptParent");
    auto prototype = this->named("test::Kept");

    ScopedCapture capture;
    this->registry()->registerType(prototype, {parent}, true);
    Messages expected;
    if(TypeParam::logsParents)
        expected.emplace_back(Warning, "Subclass of: test::KeptParent");
    expected.emplace_back(Debug, TypeParam::missing("test::Kept"));
    expected.emplace_back(Info, TypeParam::newly("test::Kept"));
    EXPECT_EQ(expected, messages(capture));

    // Again without throwing: nothing changes, neither prototype nor parents.
    capture.clear();
    // The parent list passed here is empty. If it replaced the stored one, getTypeHierarchy would
    // succeed with test::Kept alone, so the error about test::KeptParent proves that the first
    // list is still there.
    this->registry()->registerType("test::Kept", this->named("test::Kept"), {}, false);
    expected.clear();
    expected.emplace_back(Debug, TypeParam::found("test::Kept"));
    expected.emplace_back(Info, TypeParam::already("test::Kept"));
    EXPECT_EQ(expected, messages(capture));
    EXPECT_EQ(prototype, TypeParam::byType("test::Kept", true));
    EXPECT_EQ(TypeParam::unknownError("test::KeptParent"),
              what([this] { this->registry()->getTypeHierarchy("test::Kept"); }));

    // Again, asking for an error: the error comes after the log.
    capture.clear();
    EXPECT_EQ(TypeParam::alreadyError("test::Kept"),
              what([this] { this->registry()->registerType(this->named("test::Kept"), {}, true); }));
    EXPECT_EQ(expected, messages(capture));
    EXPECT_EQ(prototype, TypeParam::byType("test::Kept", true));
}

TYPED_TEST(TypeRegistry, PrototypeMustCarryTheTypeName)
{
    ScopedCapture capture;
    // This overload takes the name separately, and it has to equal the prototype's getClassName().
    // On a mismatch neither name may end up in the registry, and no Info entry may report a
    // registration.
    EXPECT_EQ(TypeParam::wrongNameError("test::AskedName", "test::ClassName"),
              what([this] { this->registry()->registerType("test::AskedName", this->named("test::ClassName"), {}, true); }));
    EXPECT_TRUE(capture.texts(Info).empty());
    EXPECT_EQ(0u, this->registry()->getSupportedTypes().count("test::AskedName"));
    EXPECT_EQ(0u, this->registry()->getSupportedTypes().count("test::ClassName"));
    EXPECT_TRUE(this->registry()->getAttributeNames("test::AskedName").empty());
    EXPECT_THROW(this->registry()->getTypeHierarchy("test::AskedName"), std::runtime_error);
}

TYPED_TEST(TypeRegistry, SetDefaultType)
{
    const std::string original = TypeParam::defaultType;
    this->registerNamed("test::NewDefault");

    EXPECT_EQ(TypeParam::defaultError("test::NoSuchDefault"),
              what([this] { this->registry()->setDefaultType("test::NoSuchDefault"); }));
    EXPECT_EQ(original, TypeParam::create("test::Missing", "", false)->getClassName());

    this->registry()->setDefaultType("test::NewDefault");
    ScopedCapture capture;
    auto element = TypeParam::create("test::Missing", "m", false);
    // The old default returns before the checks because other tests on the same registry expect
    // it. The element created above keeps its class, since it has already been cloned.
    this->registry()->setDefaultType(original);
    EXPECT_EQ("test::NewDefault", element->getClassName());
    EXPECT_EQ(TypeParam::usingDefault("test::NewDefault"), capture.texts(Debug).back());
    EXPECT_EQ(original, TypeParam::create("test::Missing", "", false)->getClassName());
}

TYPED_TEST(TypeRegistry, HierarchyIsSortedAndNeedsRegisteredParents)
{
    // The line of descent is Z, A, M, while alphabetical order is A, M, Z. A list in walking order
    // would therefore fail the comparison below.
    auto root = this->named("test::HierarchyM");
    auto parent = this->named("test::HierarchyA");
    // Parents given twice collapse; the child sorts after its ancestors.
    this->registry()->registerType(this->named("test::HierarchyZ"), {parent, parent}, true);
    // A child may be registered before its parent. The parent is needed only when the hierarchy is
    // asked for, and the error then names the parent, not the child.
    EXPECT_EQ(TypeParam::unknownError("test::HierarchyA"),
              what([this] { this->registry()->getTypeHierarchy("test::HierarchyZ"); }));

    this->registry()->registerType(parent, {root}, true);
    // This registers a second object with the class name of root, not root itself. The hierarchy
    // still resolves, so parents are found by name and not by object.
    this->registerNamed("test::HierarchyM");
    EXPECT_EQ((std::vector<std::string>{"test::HierarchyA", "test::HierarchyM", "test::HierarchyZ"}),
              this->registry()->getTypeHierarchy("test::HierarchyZ"));
    EXPECT_EQ((std::vector<std::string>{"test::HierarchyM"}), this->registry()->getTypeHierarchy("test::HierarchyM"));
    EXPECT_EQ((std::vector<std::string>{TypeParam::defaultType}),
              this->registry()->getTypeHierarchy(TypeParam::defaultType));
    EXPECT_EQ(TypeParam::unknownError("test::NeverRegistered"),
              what([this] { this->registry()->getTypeHierarchy("test::NeverRegistered"); }));
}

TYPED_TEST(TypeRegistry, HierarchyRefusesCyclesButNotSharedAncestors)
{
    // A diamond: D has parents B and C, which both have parent A.
    auto a = this->registerNamed("test::DiamondA");
    this->registry()->registerType(this->named("test::DiamondB"), {a}, true);
    this->registry()->registerType(this->named("test::DiamondC"), {a}, true);
    // D is given fresh B and C objects, so A can be reached only through the registered entries of
    // those names. The walk meets A twice, once through B and once through C, and must list it
    // once without taking the second meeting for a cycle.
    this->registry()->registerType(this->named("test::DiamondD"),
                                   {this->named("test::DiamondB"), this->named("test::DiamondC")}, true);
    EXPECT_EQ((std::vector<std::string>{"test::DiamondA", "test::DiamondB", "test::DiamondC", "test::DiamondD"}),
              this->registry()->getTypeHierarchy("test::DiamondD"));

    // X and Y are each other's parent; S is its own.
    this->registry()->registerType(this->named("test::CycleX"), {this->named("test::CycleY")}, true);
    this->registry()->registerType(this->named("test::CycleY"), {this->named("test::CycleX")}, true);
    this->registry()->registerType(this->named("test::CycleS"), {this->named("test::CycleS")}, true);
    EXPECT_EQ(std::string(TypeParam::manager) + "::getTypeHierarchy: type 'test::CycleX' is among its own ancestors",
              what([this] { this->registry()->getTypeHierarchy("test::CycleX"); }));
    EXPECT_THROW(this->registry()->getTypeHierarchy("test::CycleY"), std::runtime_error);
    EXPECT_THROW(this->registry()->getTypeHierarchy("test::CycleS"), std::runtime_error);

    ScopedCapture capture;
    // getAttributes does not pass the cycle error on to its caller. The result is empty, and a
    // single warning in the log tells that something went wrong.
    EXPECT_TRUE(this->registry()->getAttributes("test::CycleS", true).empty());
    EXPECT_EQ(1u, capture.texts(Warning).size());
}

TYPED_TEST(TypeRegistry, GenericRegistrationRegistersAttributesEachTime)
{
    typedef TagElement<typename TypeParam::Element, GenericTag> Generic;
    // The counter is a static member, one per instantiation, so the vertex and edge runs count
    // separately. Setting it to zero makes the totals below absolute.
    Generic::attributeRegistrations = 0;
    this->registry()->template registerType<Generic, typename TypeParam::Element>(true);
    EXPECT_EQ(1, Generic::attributeRegistrations);
    auto prototype = TypeParam::byType("test::Generic", true);
    EXPECT_EQ("test::Generic", prototype->getClassName());
    EXPECT_EQ("", prototype->getLabel());
    EXPECT_EQ((std::vector<std::string>{"datum"}), this->registry()->getAttributeNames("test::Generic"));
    EXPECT_EQ((std::vector<std::string>{"test::Generic"}), this->registry()->getTypeHierarchy("test::Generic"));

    // The name is taken, so the prototype stays, yet the attributes are registered once more and
    // the count goes from 1 to 2.
    this->registry()->template registerType<Generic, typename TypeParam::Element>(false);
    EXPECT_EQ(2, Generic::attributeRegistrations);
    EXPECT_EQ(prototype, TypeParam::byType("test::Generic", true));

    // Here the exception comes before the attribute step, so the count stays at 2.
    EXPECT_EQ(TypeParam::alreadyError("test::Generic"),
              what([this] { this->registry()->template registerType<Generic, typename TypeParam::Element>(true); }));
    EXPECT_EQ(2, Generic::attributeRegistrations);
}

TYPED_TEST(TypeRegistry, StaticInitialisersRegisterBeforeMain)
{
    ASSERT_TRUE(gRegisteredAtLoad);
    EXPECT_EQ(1u, this->registry()->getSupportedTypes().count("test::RegisteredAtLoad"));
    EXPECT_EQ((std::vector<std::string>{"datum"}), this->registry()->getAttributeNames("test::RegisteredAtLoad"));
    EXPECT_EQ("test::RegisteredAtLoad", TypeParam::create("test::RegisteredAtLoad", "l", true)->getClassName());
    // Registering a type before main must not make it the default: an unknown name still yields
    // the usual default type.
    EXPECT_EQ(TypeParam::defaultType, TypeParam::create("test::Missing", "", false)->getClassName());
}

TYPED_TEST(TypeRegistry, SupportedTypesAreACopy)
{
    this->registerNamed("test::Copied");
    std::set<std::string> types = this->registry()->getSupportedTypes();
    EXPECT_EQ(1u, types.count("test::Copied"));
    types.insert("test::Inserted");
    types.erase("test::Copied");
    EXPECT_EQ(0u, this->registry()->getSupportedTypes().count("test::Inserted"));
    EXPECT_EQ(1u, this->registry()->getSupportedTypes().count("test::Copied"));
    EXPECT_THROW(TypeParam::byType("test::Inserted", true), std::runtime_error);
}

namespace {

/// An element class whose getClone() yields a plain element of the base class.
template <typename Base>
class BadClone : public NamedElement<Base>
{
public:
    using NamedElement<Base>::NamedElement;
    // Only the label travels to the clone. The class name given to the constructor is lost, so the
    // clone reports the base class's own name instead of the registered one.
    Base* getClone() const override { return new Base(this->getLabel()); }
};

} // namespace

TEST(VertexTypeManager, CloneOfAnotherClassIsRefused)
{
    VertexTypeManager* registry = VertexTypeManager::getInstance();
    // Registration succeeds because the prototype itself reports the right name. The mismatch
    // appears only when createVertex clones it, and the same text is then both logged as a warning
    // and thrown.
    registry->registerType(std::make_shared<BadClone<Vertex>>("test::BadVertexClone"), {}, true);
    const std::string text = "tessal::VertexTypeManager: cannot create cloned vertex of type test::BadVertexClone it "
                             "seems the 'virtual Vertex* getClone() const' function of this class is implemented wrong";
    ScopedCapture capture;
    EXPECT_EQ(text, what([&] { registry->createVertex("test::BadVertexClone", "v", true); }));
    EXPECT_EQ((std::vector<std::string>{text}), capture.texts(Warning));
}

TEST(EdgeTypeManager, CloneOfAnotherClassIsReturned)
{
    EdgeTypeManager* registry = EdgeTypeManager::getInstance();
    registry->registerType(std::make_shared<BadClone<Edge>>("test::BadEdgeClone"), {}, true);
    ScopedCapture capture;
    // The edge registry accepts the clone as it is, without a warning. The class name of the
    // result can thus differ from the requested type even when the flag asks for errors.
    Edge::Ptr edge = registry->createEdge("test::BadEdgeClone", "e", true);
    EXPECT_EQ("tessal::Edge", edge->getClassName());
    EXPECT_EQ("e", edge->getLabel());
    EXPECT_TRUE(capture.texts(Warning).empty());
}

TEST(EdgeTypeManager, CreateWithEndVertices)
{
    EdgeTypeManager* registry = EdgeTypeManager::getInstance();
    registry->registerType(std::make_shared<NamedElement<Edge>>("test::Ends"), {}, true);
    auto a = std::make_shared<Vertex>("a");
    auto b = std::make_shared<Vertex>("b");
    Edge::Ptr edge = registry->createEdge("test::Ends", a, b, "a->b", true);
    EXPECT_EQ("test::Ends", edge->getClassName());
    EXPECT_EQ("a->b", edge->getLabel());
    EXPECT_EQ(a, edge->getSourceVertex());
    EXPECT_EQ(b, edge->getTargetVertex());
    // The end vertices are set on the clone. The prototype must keep none, or later edges of this
    // type could start out attached to a.
    EXPECT_EQ(nullptr, registry->edgeByType("test::Ends", true)->getSourceVertex());

    Edge::Ptr loose = registry->createEdge("test::Missing", nullptr, b, "", false);
    EXPECT_EQ("tessal::Edge", loose->getClassName());
    EXPECT_EQ(nullptr, loose->getSourceVertex());
    EXPECT_EQ(b, loose->getTargetVertex());
    EXPECT_THROW(registry->createEdge("test::Missing", a, b, "", true), std::runtime_error);
}

// Elements created by type name go into a graph side by side (distinct UUIDs, distinct objects).
TEST(VertexTypeManager, CreatedVerticesShareAGraph)
{
    VertexTypeManager* vertices = VertexTypeManager::getInstance();
    EdgeTypeManager* edges = EdgeTypeManager::getInstance();
    auto graph = std::make_shared<test::MapGraph>();
    Vertex::Ptr a = vertices->createVertex("tessal::Vertex", "a", true);
    Vertex::Ptr b = vertices->createVertex("tessal::Vertex", "b", true);
    // Only the edge is added explicitly. Its end vertices a and b come into the graph with it,
    // which is why two vertices are counted.
    graph->addEdge(edges->createEdge("tessal::Edge", a, b, "ab", true));
    EXPECT_EQ(2u, graph->getAllVertices().size());
    EXPECT_EQ(1u, graph->getAllEdges().size());
    EXPECT_NE(a->getUuid(), b->getUuid());
    EXPECT_TRUE(vertices->vertexByType("tessal::Vertex", true)->getGraphAssociations().empty());
}
