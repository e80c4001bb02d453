// Filter trees: how own verdicts and child verdicts combine, edge-context verdicts, names, tables.
#include <tessal/filters/DenyAll.hpp>
#include <tessal/filters/PermitAll.hpp>
#include <tessal/filters/Type.hpp>

#include <gtest/gtest.h>


using namespace tessal;
using filters::DenyAll;
using filters::EdgeContextFilter;
using filters::PermitAll;

namespace {

/// A vertex filter with a fixed verdict that records its name each time it is asked.
class Probe : public Filter<Vertex::Ptr>
{
public:
    // The vector is borrowed, so it must outlive the probe. The probes of one tree share a single
    // vector, which is what records the order of calls across its levels.
    Probe(std::string name, bool verdict, std::vector<std::string>* asked)
        : mName(std::move(name)), mVerdict(verdict), mpAsked(asked)
    {}
    bool apply(Vertex::Ptr) const override
    {
        mpAsked->push_back(mName);
        return mVerdict;
    }

private:
    std::string mName;
    bool mVerdict;
    std::vector<std::string>* mpAsked;
};

/// Builds a vertex filter tree from a text such as "D(P(D),t)": P permit-all, D deny-all,
/// F the plain filter, t/f probes answering true/false, named by their position in the text.
class TreeParser
{
public:
    TreeParser(const std::string& text, std::vector<std::string>* asked) : mText(text), mpAsked(asked) {}

    // Recursive descent: one call reads one node with its bracketed children and leaves mPosition
    // on the character behind them. For "f(t)" the root takes position 0, the child call takes
    // position 2 and stops at 3 on ')', and the root ends at 4. The text must be well formed; at()
    // throws std::out_of_range when it breaks off early.
    Filter<Vertex::Ptr>::Ptr parse()
    {
        // Saved before the increment, so that a probe is named after its own letter and not after
        // the one behind it.
        const size_t position = mPosition;
        const char kind = mText.at(mPosition++);
        Filter<Vertex::Ptr>::Ptr filter;
        switch(kind)
        {
        case 'P': filter = std::make_shared<PermitAll<Vertex::Ptr>>(); break;
        case 'D': filter = std::make_shared<DenyAll<Vertex::Ptr>>(); break;
        case 'F': filter = std::make_shared<Filter<Vertex::Ptr>>(); break;
        default: filter = std::make_shared<Probe>(std::to_string(position), kind == 't', mpAsked); break;
        }
        if(mPosition < mText.size() && mText[mPosition] == '(')
        {
            do
            {
                // Steps over '(' in the first round and over ',' in later ones; the loop expects
                // at least one child.
                ++mPosition;
                filter->add(parse());
            } while(mText.at(mPosition) == ',');
            ++mPosition; // ')'
        }
        return filter;
    }

private:
    std::string mText;
    std::vector<std::string>* mpAsked;
    size_t mPosition = 0;
};

struct MatchCase
{
    std::string tree;
    int op;
    bool expected;
    std::vector<std::string> asked; ///< positions of the probes asked, in order
};

std::ostream& operator<<(std::ostream& out, const MatchCase& c)
{
    return out << c.tree << " op " << c.op;
}

class FilterMatches : public ::testing::TestWithParam<MatchCase>
{};

} // namespace

TEST_P(FilterMatches, CombinesOwnAndChildVerdicts)
{
    const MatchCase& c = GetParam();
    std::vector<std::string> asked;
    // The parser is a temporary and is gone after this line; the probes keep the pointer to asked,
    // not to the parser.
    Filter<Vertex::Ptr>::Ptr filter = TreeParser(c.tree, &asked).parse();
    EXPECT_EQ(c.expected, filter->matches(std::make_shared<Vertex>("v"), static_cast<filters::Operator>(c.op)));
    EXPECT_EQ(c.asked, asked);
}

// P, D and F leave no entry, so only trees with probes expect positions. In "t(f(t),t)" with AND
// the root answers true; the child at 2 answers false but is asked with OR and gets true from its
// own child at 4; then 7 answers true. The result is true and the order 0, 2, 4, 7. Had AND been
// handed down, the child at 2 would have closed the result as false.
INSTANTIATE_TEST_SUITE_P(
    TruthTable, FilterMatches,
    ::testing::Values(
        // the plain filter matches nothing
        MatchCase{"F", filters::OR, false, {}}, MatchCase{"F", filters::AND, false, {}},
        // permit-all with a deny-all child
        MatchCase{"P(D)", filters::OR, true, {}}, MatchCase{"P(D)", filters::AND, false, {}},
        // deny-all alone, and with a permit-all child
        MatchCase{"D", filters::AND, true, {}}, MatchCase{"D", filters::OR, true, {}},
        MatchCase{"D(P)", filters::AND, false, {}},
        // children are asked with OR whatever their parent got: the grandchild answers true
        MatchCase{"D(P(D))", filters::AND, true, {}}, MatchCase{"P(P(D))", filters::OR, true, {}},
        // another operator value: the own verdict alone, no child asked
        MatchCase{"D(P)", 2, true, {}}, MatchCase{"P(D)", -1, false, {}}, MatchCase{"t(f)", 7, true, {"0"}},
        // children in order, only while the result is open
        MatchCase{"t(t,t)", filters::OR, true, {"0"}}, MatchCase{"f(f,t,t)", filters::OR, true, {"0", "2", "4"}},
        MatchCase{"f(f,f)", filters::OR, false, {"0", "2", "4"}}, MatchCase{"f(t)", filters::AND, false, {"0"}},
        MatchCase{"t(t,f,t)", filters::AND, false, {"0", "2", "4"}},
        MatchCase{"t(f(t),t)", filters::AND, true, {"0", "2", "4", "7"}}));

// A permit-all filter answers false itself, so the true verdict with OR at the end must come from
// the child added before the rejected call.
TEST(Filter, AddRejectsNullAndKeepsChildren)
{
    auto filter = std::make_shared<PermitAll<Vertex::Ptr>>();
    filter->add(std::make_shared<DenyAll<Vertex::Ptr>>());
    try
    {
        filter->add(nullptr);
        FAIL();
    }
    catch(const std::runtime_error& e)
    {
        // Compares the characters; EXPECT_EQ on what() would compare pointers.
        EXPECT_STREQ("Filter: cannot add a null object as filter", e.what());
    }
    // Still exactly the one deny-all child.
    EXPECT_TRUE(filter->matches(std::make_shared<Vertex>(), filters::OR));
}

TEST(Filter, ExceptionOfAChildReachesTheCaller)
{
    struct Throwing : Filter<Vertex::Ptr>
    {
        bool apply(Vertex::Ptr) const override { throw std::logic_error("bad filter"); }
    };
    // The parent has to answer false itself: with OR a true verdict would settle the result before
    // the throwing child is asked.
    auto filter = std::make_shared<PermitAll<Vertex::Ptr>>();
    filter->add(std::make_shared<Throwing>());
    EXPECT_THROW(filter->matches(std::make_shared<Vertex>(), filters::OR), std::logic_error);
}

TEST(Filter, Names)
{
    struct Context : EdgeContextFilter
    {};
    // A vector of pairs and not a map, because "tessal::Filter" is expected three times. Each row
    // holds the expected text, then the results of getName() and toString().
    std::vector<std::pair<std::string, std::pair<std::string, std::string>>> names = {
        {"tessal::Filter", {Filter<Vertex::Ptr>().getName(), Filter<Vertex::Ptr>().toString()}},
        {"tessal::Filter", {Filter<Edge::Ptr>().getName(), Filter<Edge::Ptr>().toString()}},
        {"tessal::Filter", {Context().getName(), Context().toString()}},
        {"tessal::filter::PermitAll", {PermitAll<Vertex::Ptr>().getName(), PermitAll<Vertex::Ptr>().toString()}},
        {"tessal::filter::PermitAll (Edges)", {PermitAll<Edge::Ptr>().getName(), PermitAll<Edge::Ptr>().toString()}},
        {"tessal::filter::DenyAll", {DenyAll<Vertex::Ptr>().getName(), DenyAll<Vertex::Ptr>().toString()}},
        {"tessal::filter::DenyAll (Edges)", {DenyAll<Edge::Ptr>().getName(), DenyAll<Edge::Ptr>().toString()}},
    };
    for(const auto& entry : names)
    {
        EXPECT_EQ(entry.first, entry.second.first);
        EXPECT_EQ(entry.first, entry.second.second);
    }
}

// A true verdict means that the edge is to be filtered out, hence false throughout for permit-all
// and true for deny-all.
TEST(Filter, EdgeFormsOfPermitAllAndDenyAll)
{
    auto edge = std::make_shared<Edge>(std::make_shared<Vertex>("s"), std::make_shared<Vertex>("t"));
    PermitAll<Edge::Ptr> permit;
    DenyAll<Edge::Ptr> deny;
    EXPECT_FALSE(permit.apply(edge));
    EXPECT_FALSE(permit.matchesTarget(edge));
    EXPECT_FALSE(permit.matchesSource(edge));
    EXPECT_TRUE(deny.apply(edge));
    EXPECT_TRUE(deny.matchesTarget(edge));
    EXPECT_TRUE(deny.matchesSource(edge));
    EXPECT_FALSE(EdgeContextFilter().matchesTarget(edge));
}

TEST(Filter, ContextVerdictsAskOnlyEdgeContextChildren)
{
    // Derives from the plain Filter, so it takes part in matches() but has no source or target
    // verdict to ask for.
    struct MatchesEveryEdge : Filter<Edge::Ptr>
    {
        bool apply(Edge::Ptr) const override { return true; }
    };
    auto edge = std::make_shared<Edge>(std::make_shared<Vertex>("s"), std::make_shared<Vertex>("t"));

    auto withContextChild = std::make_shared<PermitAll<Edge::Ptr>>();
    withContextChild->add(std::make_shared<DenyAll<Edge::Ptr>>());
    EXPECT_TRUE(withContextChild->matchesTarget(edge));
    EXPECT_TRUE(withContextChild->matchesSource(edge));

    auto withPlainChild = std::make_shared<PermitAll<Edge::Ptr>>();
    withPlainChild->add(std::make_shared<MatchesEveryEdge>());
    // Proves that the child is attached and matching, so the two false results below come from its
    // type alone.
    EXPECT_TRUE(withPlainChild->matches(edge, filters::OR));
    EXPECT_FALSE(withPlainChild->matchesTarget(edge));
    EXPECT_FALSE(withPlainChild->matchesSource(edge));

    // The search goes down the tree of edge-context filters.
    auto nested = std::make_shared<PermitAll<Edge::Ptr>>();
    // Both permit-all levels answer false themselves, so the verdict can come only from the
    // deny-all filter two levels down, and the plain filter added first must not end the search.
    auto middle = std::make_shared<PermitAll<Edge::Ptr>>();
    middle->add(std::make_shared<DenyAll<Edge::Ptr>>());
    nested->add(std::make_shared<MatchesEveryEdge>());
    nested->add(middle);
    EXPECT_TRUE(nested->matchesTarget(edge));
}

TEST(Filter, TypeTables)
{
    EXPECT_EQ((std::map<filters::Type, std::string>{{filters::CONTENT, "CONTENT"}, {filters::CLASS, "CLASS"}}),
              filters::TypeTxt);
    EXPECT_EQ((std::map<std::string, filters::Type>{{"CONTENT", filters::CONTENT}, {"CLASS", filters::CLASS}}),
              filters::TxtType);
    EXPECT_EQ(filters::CLASS, filters::TxtType.at("CLASS"));
    EXPECT_EQ(0, filters::CONTENT);
    EXPECT_EQ(1, filters::CLASS);
    // MatchCase stores operators as int; its values -1, 2 and 7 count as other operators only
    // while AND and OR are 0 and 1.
    EXPECT_EQ(0, filters::AND);
    EXPECT_EQ(1, filters::OR);
}
