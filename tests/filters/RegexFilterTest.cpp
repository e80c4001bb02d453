// Regular-expression filters: verdicts on text forms and type names, names and text forms,
// invalid patterns, and the combined edge filter applied to a sub-graph.
#include "support/TestSupport.hpp"

#include <tessal/SubGraph.hpp>
#include <tessal/filters/CombinedEdgeRegexFilter.hpp>
#include <tessal/filters/DenyAll.hpp>
#include <tessal/filters/PermitAll.hpp>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <regex>

using namespace tessal;
using filters::CombinedEdgeRegexFilter;
using filters::EdgeRegexFilter;
using filters::RegexFilter;
using filters::VertexRegexFilter;
using tessal::test::iteratedLabels;
using tessal::test::thrownText;

namespace {

struct VerdictCase
{
    std::string pattern;
    filters::Type type;
    // An empty label makes the text form fall back to the type name, which the rows with "" rely
    // on.
    std::string label;
    bool expected; ///< not inverted; the inverted filter gives the opposite
};

std::ostream& operator<<(std::ostream& out, const VerdictCase& c)
{
    return out << "'" << c.pattern << "' " << c.type << " on '" << c.label << "'";
}

class VertexVerdict : public ::testing::TestWithParam<VerdictCase>
{};

// A fixture class of its own, since an instantiated table runs against every TEST_P of its fixture
// and edge rows must not reach the vertex test.
class EdgeVerdict : public ::testing::TestWithParam<VerdictCase>
{};

} // namespace

TEST_P(VertexVerdict, MatchesTheWholeText)
{
    const VerdictCase& c = GetParam();
    auto vertex = std::make_shared<Vertex>(c.label);
    EXPECT_EQ(c.expected, VertexRegexFilter(c.pattern, c.type, false).apply(vertex));
    EXPECT_EQ(!c.expected, VertexRegexFilter(c.pattern, c.type, true).apply(vertex));
    EXPECT_EQ(c.expected, RegexFilter<Vertex::Ptr>(c.pattern, c.type, false).apply(vertex));
}

// "A" and "B" on "AB" rule out a match on a mere beginning or end. "tessal::W" shows that the type
// name only stands in for a missing label, and "A.*" with CLASS on "Alpha" that the label plays no
// part in the class check.
INSTANTIATE_TEST_SUITE_P(
    RegexFilter, VertexVerdict,
    ::testing::Values(VerdictCase{"A.*", filters::CONTENT, "Alpha", true},
                      VerdictCase{"A.*", filters::CONTENT, "xAlpha", false},
                      VerdictCase{"A", filters::CONTENT, "AB", false},
                      VerdictCase{"B", filters::CONTENT, "AB", false},
                      VerdictCase{"a.*", filters::CONTENT, "Alpha", false}, // case-sensitive
                      VerdictCase{"A(l|x)pha", filters::CONTENT, "Alpha", true},
                      VerdictCase{"tessal::V.*", filters::CONTENT, "", true}, // no label: the type name
                      VerdictCase{"tessal::V.*", filters::CONTENT, "tessal::W", false},
                      VerdictCase{".*Vertex", filters::CLASS, "Alpha", true},
                      VerdictCase{".*Vertex", filters::CLASS, "", true},
                      VerdictCase{"A.*", filters::CLASS, "Alpha", false}));

TEST_P(EdgeVerdict, MatchesTheWholeText)
{
    const VerdictCase& c = GetParam();
    auto edge = std::make_shared<Edge>(std::make_shared<Vertex>("s"), std::make_shared<Vertex>("t"), c.label);
    EXPECT_EQ(c.expected, EdgeRegexFilter(c.pattern, c.type, false).apply(edge));
    EXPECT_EQ(!c.expected, EdgeRegexFilter(c.pattern, c.type, true).apply(edge));
}

// Without a label the text is "tessal::Edge", which is why "s" fails there although the source
// vertex is called s. The last two rows share the label "x12" and differ only in the pattern, so
// the type name alone decides them.
INSTANTIATE_TEST_SUITE_P(RegexFilter, EdgeVerdict,
                         ::testing::Values(VerdictCase{"x[0-9]+", filters::CONTENT, "x12", true},
                                           VerdictCase{"x[0-9]+", filters::CONTENT, "x12y", false},
                                           VerdictCase{"s", filters::CONTENT, "", false}, // end vertices do not count
                                           VerdictCase{"tessal::Edge", filters::CONTENT, "", true},
                                           VerdictCase{".*Edge", filters::CLASS, "x12", true},
                                           VerdictCase{".*Vertex", filters::CLASS, "x12", false}));

TEST(RegexFilter, NamesAndTextForms)
{
    // Each row sets exactly one of the two pointers, because vertex and edge filters have
    // different base types.
    const struct
    {
        std::shared_ptr<Filter<Vertex::Ptr>> vertexFilter;
        std::shared_ptr<Filter<Edge::Ptr>> edgeFilter;
        std::string text;
        // The class name followed by the text form in quotes. A quote inside the pattern is not
        // escaped, as "e'1" shows, and an empty pattern leaves the text form starting with a
        // slash.
        std::string name;
    } cases[] = {
        {std::make_shared<VertexRegexFilter>("A.*", filters::CONTENT, false), nullptr, "A.*/CONTENT/not-inverted",
         "tessal::filters::VertexRegexFilter: 'A.*/CONTENT/not-inverted'"},
        {std::make_shared<VertexRegexFilter>("A.*", filters::CLASS, true), nullptr, "A.*/CLASS/inverted",
         "tessal::filters::VertexRegexFilter: 'A.*/CLASS/inverted'"},
        {std::make_shared<RegexFilter<Vertex::Ptr>>("", filters::CONTENT, true), nullptr, "/CONTENT/inverted",
         "tessal::filters::RegexFilter: '/CONTENT/inverted'"},
        {nullptr, std::make_shared<EdgeRegexFilter>("e'1", filters::CLASS, false), "e'1/CLASS/not-inverted",
         "tessal::filters::EdgeRegexFilter: 'e'1/CLASS/not-inverted'"},
        {nullptr, std::make_shared<RegexFilter<Edge::Ptr>>(".*", filters::CLASS, false), ".*/CLASS/not-inverted",
         "tessal::filters::RegexFilter: '.*/CLASS/not-inverted'"},
    };
    for(const auto& c : cases)
    {
        if(c.vertexFilter)
        {
            EXPECT_EQ(c.text, c.vertexFilter->toString());
            EXPECT_EQ(c.name, c.vertexFilter->getName());
        }
        else
        {
            EXPECT_EQ(c.text, c.edgeFilter->toString());
            EXPECT_EQ(c.name, c.edgeFilter->getName());
        }
    }
}

// The expression is compiled during construction, so a bad pattern yields no filter at all. The
// four patterns have an unclosed group, an unclosed bracket, a repeat range with its bounds
// reversed and a repeat with nothing before it.
TEST(RegexFilter, InvalidPatternThrows)
{
    for(const char* pattern : {"(", "[a", "a{2,1}", "*"})
    {
        EXPECT_THROW(VertexRegexFilter(pattern, filters::CONTENT, false), std::regex_error) << pattern;
        EXPECT_THROW(EdgeRegexFilter(pattern, filters::CLASS, false), std::regex_error) << pattern;
        EXPECT_THROW(RegexFilter<Vertex::Ptr>(pattern, filters::CONTENT, false), std::regex_error) << pattern;
    }
}

TEST(RegexFilter, CopiesKeepPatternAndChildren)
{
    VertexRegexFilter original("A.*", filters::CONTENT, false);
    original.add(std::make_shared<filters::DenyAll<Vertex::Ptr>>());
    const VertexRegexFilter copy = original;
    // "Beta" fails "A.*", so a true verdict from matches() can come only from the deny-all child.
    auto beta = std::make_shared<Vertex>("Beta");
    // The name contains pattern, type and inversion, so this one comparison covers all three.
    EXPECT_EQ(original.getName(), copy.getName());
    EXPECT_TRUE(copy.apply(std::make_shared<Vertex>("Alpha")));
    EXPECT_FALSE(copy.apply(beta));
    EXPECT_TRUE(copy.matches(beta, filters::OR)); // through the copied child
}

TEST(RegexFilter, PlainEdgeFilterIsNoContextForItsParent)
{
    auto edge = std::make_shared<Edge>(std::make_shared<Vertex>("s"), std::make_shared<Vertex>("t"));
    filters::PermitAll<Edge::Ptr> parent;
    // ".*" accepts the edge's text, so the child does match; matches() confirms this, and the
    // false context verdicts then rest on the child's type.
    parent.add(std::make_shared<EdgeRegexFilter>(".*", filters::CONTENT, false));
    EXPECT_TRUE(parent.matches(edge, filters::OR));
    EXPECT_FALSE(parent.matchesTarget(edge));
    EXPECT_FALSE(parent.matchesSource(edge));
}

namespace {

CombinedEdgeRegexFilter::Ptr combined(const std::string& source, const std::string& edge, const std::string& target)
{
    return std::make_shared<CombinedEdgeRegexFilter>(VertexRegexFilter(source, filters::CONTENT, false),
                                                     EdgeRegexFilter(edge, filters::CONTENT, false),
                                                     VertexRegexFilter(target, filters::CONTENT, false));
}

/// A LEMON graph with the edges S1>T1 "st", S1>X1 "sx", X1>T1 "xt" and T1>S1 "ts".
class CombinedFilter : public ::testing::Test
{
protected:
    // The vertices have to exist first: operator[] on the map would insert a null pointer for a
    // missing name. Only edges are added to the graph; no vertex is added on its own.
    void SetUp() override
    {
        for(const char* label : {"S1", "T1", "X1"})
            vertices[label] = std::make_shared<Vertex>(label);
        for(const auto& e : std::vector<std::array<const char*, 3>>{
                {"S1", "T1", "st"}, {"S1", "X1", "sx"}, {"X1", "T1", "xt"}, {"T1", "S1", "ts"}})
            graph->addEdge(std::make_shared<Edge>(vertices[e[0]], vertices[e[1]], e[2]));
    }

    // Applies the filter as edge filter to a view and collects the labels of the edges disabled
    // there, in the iteration order of the graph.
    std::vector<std::string> disabledEdges(const Filter<Edge::Ptr>::Ptr& filter) const
    {
        SubGraph::Ptr view = BaseGraph::applyFilters(graph, nullptr, filter);
        std::vector<std::string> result;
        // Walks the graph and not the view, whose own iterator would pass over the very edges
        // sought.
        EdgeIterator::Ptr it = graph->getEdgeIterator();
        while(it->next())
            if(view->disabled(it->current()))
                result.push_back(it->current()->getLabel());
        return result;
    }

    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    std::map<std::string, Vertex::Ptr> vertices;
};

} // namespace

TEST_F(CombinedFilter, DisablesEdgesWhoseEdgeSourceAndTargetAllMatch)
{
    // "sx" fails on its target X1, "xt" on its source X1 and "ts" on its source T1; "st" alone
    // passes all three parts.
    EXPECT_EQ(std::vector<std::string>{"st"}, disabledEdges(combined("S.*", ".*", "T.*")));
    // The whole label has to match: "sx" and "xt" contain an x, but no label is just "x".
    EXPECT_EQ(std::vector<std::string>{}, disabledEdges(combined("S.*", "x", "T.*")));
    // "st" and "xt" end in t and lead to T1. The expected order is that of the graph's edge
    // iterator, which here is not the order of addition.
    EXPECT_EQ((std::vector<std::string>{"xt", "st"}), disabledEdges(combined(".*", ".t", "T1")));

    // Each part after its own inversion.
    auto invertedTarget = std::make_shared<CombinedEdgeRegexFilter>(VertexRegexFilter("S.*", filters::CONTENT, false),
                                                                    EdgeRegexFilter(".*", filters::CONTENT, false),
                                                                    VertexRegexFilter("T.*", filters::CONTENT, true));
    // "st" and "sx" start at S1; the inverted target refuses T1, so only the edge to X1 remains.
    EXPECT_EQ(std::vector<std::string>{"sx"}, disabledEdges(invertedTarget));
}

TEST_F(CombinedFilter, VerdictsOfItsParts)
{
    const Edge::Ptr st = std::make_shared<Edge>(vertices["S1"], vertices["T1"], "st");
    // The source and target filters count with their own verdicts only, not their children's.
    VertexRegexFilter source("nothing", filters::CONTENT, false);
    // With OR this child would make source.matches() true; the false source verdicts below show
    // that it is not consulted.
    source.add(std::make_shared<filters::DenyAll<Vertex::Ptr>>());
    CombinedEdgeRegexFilter filter(source, EdgeRegexFilter("s.", filters::CONTENT, false),
                                   VertexRegexFilter("T1", filters::CONTENT, false));
    EXPECT_FALSE(filter.apply(st));
    EXPECT_TRUE(filter.matches(st, filters::OR)); // through its child, the copy of the edge filter
    EXPECT_FALSE(filter.evaluateSource(st));
    EXPECT_TRUE(filter.evaluateTarget(st));
    // The child edge filter matches "st" but is a plain filter without context verdicts, so it
    // does not turn this into true.
    EXPECT_FALSE(filter.matchesSource(st));
    EXPECT_TRUE(filter.matchesTarget(st));
}

TEST(CombinedEdgeRegexFilter, NameAndTextForm)
{
    const CombinedEdgeRegexFilter filter(VertexRegexFilter("S.*", filters::CONTENT, false),
                                         EdgeRegexFilter(".*", filters::CLASS, true),
                                         VertexRegexFilter("T.*", filters::CONTENT, false));
    // The parts come in constructor order, source, edge and target, and each is followed by a
    // comma and a space, the last one included.
    const std::string text = "source node filter: S.*/CONTENT/not-inverted, edge: .*/CLASS/inverted, "
                             "target node filter: T.*/CONTENT/not-inverted, ";
    EXPECT_EQ(text, filter.toString());
    EXPECT_EQ("tessal::filters::CombindedEdgeRegexFilter: '" + text + "'", filter.getName());
}
