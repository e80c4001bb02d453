// The attribute queries of the type registries: attribute ids over the type hierarchy, legacy
// copies, the attributes of all types, and the serialized values of one element.
#include "RegistryTestElements.hpp"

#include <gtest/gtest.h>

using namespace tessal;
using tessal::test::DataElement;
using tessal::test::NamedElement;
using tessal::test::what;
using vardek::logging::Debug;
using vardek::logging::ScopedCapture;
using vardek::logging::Warning;

namespace {

/// (id, memberName, className) of each attribute; the type is checked separately.
typedef std::vector<std::vector<std::string>> AttributeRows;

// The type is left out of the rows and checked here instead. Any type other than STRING is a
// non-fatal failure that prints the whole attribute, so the caller's comparison of the rows still
// runs.
AttributeRows rows(const std::vector<Attribute>& attributes)
{
    AttributeRows result;
    for(const Attribute& attribute : attributes)
    {
        EXPECT_EQ("STRING", attribute.type) << attribute.toString();
        result.push_back({attribute.id, attribute.memberName, attribute.className});
    }
    return result;
}

// Runs each test below once per registry description, which supplies the element class, the
// manager and the expected wording. No test removes the types it registers, so each one uses type
// names of its own.
template <typename Registry>
class AttributeQuery : public ::testing::Test
{
protected:
    typedef typename Registry::Element Element;

    static typename Registry::Manager* registry() { return Registry::get(); }

    /// Registers `type` (a data element) with the given parents and members, unless it is already.
    static void registerData(const std::string& type, const std::vector<std::string>& parents,
                             const std::vector<std::string>& members)
    {
        typename Element::PtrList parentPrototypes;
        // A parent is handed over as a prototype built from its type name alone.
        for(const std::string& parent : parents)
            parentPrototypes.push_back(std::make_shared<NamedElement<Element>>(parent));
        // The type has to be registered before its members, since registering an attribute for an
        // unknown type throws std::invalid_argument.
        registry()->registerType(std::make_shared<DataElement<Element>>(type), parentPrototypes, false);
        for(const std::string& member : members)
            DataElement<Element>::registerDatum(*registry(), type, member);
    }
};

TYPED_TEST_SUITE(AttributeQuery, test::BothRegistries, test::RegistryNames);

} // namespace

// A query for an unknown type answers with an empty list and a warning, not with an exception.
TYPED_TEST(AttributeQuery, UnregisteredTypeGivesNothingAndAWarning)
{
    ScopedCapture capture;
    EXPECT_TRUE(this->registry()->getAttributes("test::NoAttributesKnown", true).empty());
    const std::string expected = "No extra attributes can be serialized for this " + std::string(TypeParam::word) +
                                 " type: 'test::NoAttributesKnown': " +
                                 TypeParam::unknownError("test::NoAttributesKnown");
    // Comparing the whole list also proves that the query warned exactly once.
    EXPECT_EQ((std::vector<std::string>{expected}), capture.texts(Warning));

    // Emptied so that the check below sees just the default type's query: that type has no
    // attributes either, but it is known and must not warn.
    capture.clear();
    EXPECT_TRUE(this->registry()->getAttributes(TypeParam::defaultType, true).empty());
    EXPECT_TRUE(capture.texts(Warning).empty());
}

// Numbers run on through the hierarchy, by type name and then by member name. The members y and x
// are registered in reverse to show that registration order does not count: x gets 0, y gets 1,
// and the child's z continues with 2.
TYPED_TEST(AttributeQuery, InheritedAttributesAndLegacyCopies)
{
    // The parent sorts before the child: its members are numbered first.
    this->registerData("test::InheritP", {}, {"y", "x"});
    this->registerData("test::InheritT", {"test::InheritP"}, {"z"});

    EXPECT_EQ((AttributeRows{{"test::InheritP-attribute-0", "x", "test::InheritP"},
                             {"test::InheritP-attribute-1", "y", "test::InheritP"},
                             {"test::InheritT-attribute-2", "z", "test::InheritT"}}),
              rows(this->registry()->getAttributes("test::InheritT", false)));

    // Starts after the first query, so the Debug texts counted below come from the query with
    // legacy copies alone.
    ScopedCapture capture;
    // Each inherited attribute is followed by a legacy copy whose id starts with the queried
    // type's name. The copy keeps the number and the class name of the parent, so x appears as
    // InheritP-attribute-0 and InheritT-attribute-0. The child's own z needs no copy.
    EXPECT_EQ((AttributeRows{{"test::InheritP-attribute-0", "x", "test::InheritP"},
                             {"test::InheritT-attribute-0", "x", "test::InheritP"},
                             {"test::InheritP-attribute-1", "y", "test::InheritP"},
                             {"test::InheritT-attribute-1", "y", "test::InheritP"},
                             {"test::InheritT-attribute-2", "z", "test::InheritT"}}),
              rows(this->registry()->getAttributes("test::InheritT", true)));
    const std::string custom = "Adding custom " + std::string(TypeParam::word) + " attribute: ";
    const std::string legacy = "Adding legacy support " + std::string(TypeParam::word) + " attribute: ";
    std::vector<std::string> logs = capture.texts(Debug);
    // Three attributes and two legacy copies make five texts, logged in the order of the result.
    // The check is fatal because the lines below index into the list.
    ASSERT_EQ(5u, logs.size());
    EXPECT_EQ(custom + "id: test::InheritP-attribute-0, member name: x, class name: test::InheritP, type: STRING", logs[0]);
    EXPECT_EQ(legacy + "id: test::InheritT-attribute-0, member name: x, class name: test::InheritP, type: STRING", logs[1]);
    EXPECT_EQ(custom + "id: test::InheritT-attribute-2, member name: z, class name: test::InheritT, type: STRING", logs[4]);
    EXPECT_TRUE(capture.texts(Warning).empty());

    // The parent's own attributes have no legacy copies.
    EXPECT_EQ(2u, this->registry()->getAttributes("test::InheritP", true).size());
}

// The order of the type names decides the numbering, not the depth in the hierarchy. OrderA sorts
// before its parent OrderB, so the child's z gets 0 and the inherited x and y get 1 and 2, in
// their legacy copies too.
TYPED_TEST(AttributeQuery, ChildSortingFirstIsNumberedFirst)
{
    this->registerData("test::OrderB", {}, {"x", "y"});
    this->registerData("test::OrderA", {"test::OrderB"}, {"z"});
    EXPECT_EQ((AttributeRows{{"test::OrderA-attribute-0", "z", "test::OrderA"},
                             {"test::OrderB-attribute-1", "x", "test::OrderB"},
                             {"test::OrderA-attribute-1", "x", "test::OrderB"},
                             {"test::OrderB-attribute-2", "y", "test::OrderB"},
                             {"test::OrderA-attribute-2", "y", "test::OrderB"}}),
              rows(this->registry()->getAttributes("test::OrderA", true)));
}

TYPED_TEST(AttributeQuery, KnownAttributesOfAllOrChosenTypes)
{
    this->registerData("test::KnownOne", {}, {"a", "b"});
    this->registerData("test::KnownTwo", {"test::KnownOne"}, {"c"});

    // Builds the expected answer for all types by joining the single queries, without legacy
    // copies, in the order of the supported types.
    std::vector<Attribute> concatenated;
    for(const std::string& type : this->registry()->getSupportedTypes())
    {
        std::vector<Attribute> own = this->registry()->getAttributes(type, false);
        concatenated.insert(concatenated.end(), own.begin(), own.end());
    }
    const std::vector<Attribute> all = this->registry()->getKnownAttributes({});
    EXPECT_EQ(rows(concatenated), rows(all));
    // KnownOne gives a and b, KnownTwo gives a, b and c, hence at least five. The bound is open
    // because other tests may have added types to the same registry.
    EXPECT_GE(all.size(), 5u);

    // Unknown names are passed over. A list that holds nothing else gives an empty result and is
    // not treated like the empty list, which stands for all types.
    EXPECT_TRUE(this->registry()->getKnownAttributes({"test::NotAType", "test::NorThis"}).empty());
    // The result does not follow the order of the request: KnownOne comes first although KnownTwo
    // was asked for first. Attributes a and b come twice, once for their own type and once as
    // inherited by KnownTwo.
    EXPECT_EQ((AttributeRows{{"test::KnownOne-attribute-0", "a", "test::KnownOne"},
                             {"test::KnownOne-attribute-1", "b", "test::KnownOne"},
                             {"test::KnownOne-attribute-0", "a", "test::KnownOne"},
                             {"test::KnownOne-attribute-1", "b", "test::KnownOne"},
                             {"test::KnownTwo-attribute-2", "c", "test::KnownTwo"}}),
              rows(this->registry()->getKnownAttributes({"test::KnownTwo", "test::KnownOne", "test::NotAType"})));
}

TYPED_TEST(AttributeQuery, ValuesOfAnElement)
{
    typedef typename TypeParam::Element Element;
    this->registerData("test::ValuesP", {}, {"p"});
    this->registerData("test::ValuesT", {"test::ValuesP"}, {"t"});

    // The parent's callbacks run on the child's object, which is of a class derived from it.
    auto element = std::make_shared<DataElement<Element>>("test::ValuesT", "7");
    // Each pair holds an attribute id and the serialized text, and legacy ids are absent. Both
    // members are served by the same datum, so the value 7 gives "datum:7" twice.
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"test::ValuesP-attribute-0", "datum:7"},
                                                                {"test::ValuesT-attribute-1", "datum:7"}}),
              this->registry()->getAttributeValues(element));

    EXPECT_TRUE(this->registry()->getAttributeValues(std::make_shared<Element>("plain")).empty());

    // An element whose type was never registered gives no values and one warning; the capture
    // starts here to count that query alone.
    ScopedCapture capture;
    EXPECT_TRUE(
        this->registry()->getAttributeValues(std::make_shared<DataElement<Element>>("test::ValuesUnknown")).empty());
    EXPECT_EQ(1u, capture.texts(Warning).size());
}

// An exception from a serialization callback leaves getAttributeValues with its message unchanged,
// so the caller gets no partial list.
TYPED_TEST(AttributeQuery, ValuesPassOnCallbackErrors)
{
    typedef typename TypeParam::Element Element;
    this->registerData("test::ValuesDefault", {}, {});
    // Default-constructed callbacks throw when invoked, which makes "unset" an attribute that is
    // listed but cannot be serialized.
    const io::AttributeSerializationCallbacks defaults;
    this->registry()->registerAttribute("test::ValuesDefault", "unset", defaults.serializeFunction,
                                        defaults.deserializeFunction, defaults.printFunction);
    auto element = std::make_shared<DataElement<Element>>("test::ValuesDefault");
    EXPECT_EQ("tessal::io::AttributeSerializationCallbackHelper: serialization function not registered",
              what([&] { this->registry()->getAttributeValues(element); }));
}
