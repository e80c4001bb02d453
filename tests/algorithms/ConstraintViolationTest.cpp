// The constraint violation records and their texts, and the validation of stored flows
// (`MultiCommodityMinCostFlow::validateInflow`) on every backend.
#include "support/TestSupport.hpp"

#include <tessal/algorithms/ConstraintViolation.hpp>
#include <tessal/algorithms/MultiCommodityMinCostFlow.hpp>

#include <vardek/logging/Logger.hpp>

#include <gtest/gtest.h>

using namespace tessal;
using namespace tessal::algorithms;
using tessal::test::thrownText;
namespace logging = vardek::logging;

namespace {

typedef ConstraintViolation CV;

/// One vertex of a validation case: its label, per commodity the supply/demand and the minimum
/// trans-flow.
struct CaseVertex
{
    std::string label;
    // Positive for supply, negative for demand. This list and minTransFlow each need one entry per
    // commodity of the case, since the test reads indexes 0 to commodities - 1 of both without a
    // bounds check.
    std::vector<int32_t> supplyDemand;
    std::vector<uint32_t> minTransFlow;
};

// One edge of a validation case with the flow it already carries. No solver runs in these cases,
// so these numbers are exactly what the validation sees.
struct CaseEdge
{
    // Both must be labels of vertices of the same case: the test looks them up with the map's [],
    // which yields a null pointer for an unknown label.
    std::string from, to;
    // Indexed by commodity, with at least as many entries as the case has commodities.
    std::vector<uint32_t> flows;
};

/// What a record says, as one text: vertex label, type, commodities, delta, inflow, outflow.
std::string describe(const ConstraintViolation& violation)
{
    // Works for records of a vertex only, because getVertex() is null for a record made with an
    // edge. The type goes in as the number of its enumerator, since FlowBalance has no entry in
    // CV::TypeTxt.
    return violation.getVertex()->getLabel() + " " + std::to_string(violation.getType()) + " " +
           CV::toString(violation.getCommodities()) + " " + std::to_string(violation.getDelta()) + " " +
           std::to_string(violation.getInFlow()) + " " + std::to_string(violation.getOutFlow());
}

// One graph with stored flows and the records its validation must give. A case names no backend,
// so one table serves all three.
struct ValidationCase
{
    // Printed when the records differ, which is the only hint at the failing case, as a single
    // test runs through the whole table.
    std::string name;
    uint32_t commodities;
    std::vector<CaseVertex> vertices;
    std::vector<CaseEdge> edges;
    /// `describe` of each record, in order.
    std::vector<std::string> records;
};

// Each expected record is spelled in the format of `describe`, so a change there has to be made
// here too. An empty last list means that the stored flows satisfy every constraint.
std::vector<ValidationCase> validationCases()
{
    // MinFlow concerns a demand that is not met: delta is inflow plus the negative supplyDemand.
    // The sink that wants 5 and receives 3 gives 3 - 5 = -2.
    const std::string minFlow = std::to_string(CV::MinFlow);
    // The balance delta is outflow - inflow - supplyDemand, and 0 gives no record. The same sink
    // has 0 - 3 + 5 = 2, so its sign is opposite to that of MinFlow; a source that supplies 4 and
    // sends 1 has 1 - 0 - 4 = -3.
    const std::string balance = std::to_string(CV::FlowBalance);
    // TransFlow compares the inflow with the minimum, not the outflow: a source with minimum 1
    // that sends 2 but receives nothing still gets 0 - 1 = -1.
    const std::string transFlow = std::to_string(CV::TransFlow);
    // The total records come after the per-commodity records of their vertex. They list only the
    // commodities that fell short, while their inflow and outflow are summed over all: t in the
    // case of two commodities receives 2 + 1 = 3 but names commodity 1 alone.
    const std::string totalMin = std::to_string(CV::TotalMinFlow);
    // The total's delta adds up the shortfalls, and a surplus of another commodity does not offset
    // them. In the case of two commodities m receives 2 of 3 and 3 of 1, so the delta is -1
    // although the total inflow of 5 exceeds the total minimum of 4.
    const std::string totalTrans = std::to_string(CV::TotalTransFlow);
    return {
        {"a source that sends its supply", 1, {{"s", {5}, {0}}, {"t", {-5}, {0}}}, {{"s", "t", {5}}}, {}},
        {"a sink that receives 3 of 5",
         1,
         {{"s", {3}, {0}}, {"t", {-5}, {0}}},
         {{"s", "t", {3}}},
         {"t " + minFlow + " [ 0 ] -2 3 0", "t " + balance + " [ 0 ] 2 3 0", "t " + totalMin + " [ 0 ] -2 3 0"}},
        {"a transit vertex below its minimum",
         1,
         {{"s", {2}, {0}}, {"m", {0}, {4}}, {"t", {-2}, {0}}},
         {{"s", "m", {2}}, {"m", "t", {2}}},
         {"m " + transFlow + " [ 0 ] -2 2 2", "m " + totalTrans + " [ 0 ] -2 2 2"}},
        {"a transit vertex at its minimum",
         1,
         {{"s", {2}, {0}}, {"m", {0}, {2}}, {"t", {-2}, {0}}},
         {{"s", "m", {2}}, {"m", "t", {2}}},
         {}},
        {"a source without in-edges and a minimum",
         1,
         {{"s", {2}, {1}}, {"t", {-2}, {0}}},
         {{"s", "t", {2}}},
         {"s " + transFlow + " [ 0 ] -1 0 2", "s " + totalTrans + " [ 0 ] -1 0 2"}},
        {"totals are per vertex",
         1,
         {{"s", {4}, {0}}, {"t", {-3}, {0}}, {"u", {-1}, {0}}},
         {{"s", "t", {1}}, {"s", "u", {0}}},
         {"s " + balance + " [ 0 ] -3 0 1", "t " + minFlow + " [ 0 ] -2 1 0", "t " + balance + " [ 0 ] 2 1 0",
          "t " + totalMin + " [ 0 ] -2 1 0", "u " + minFlow + " [ 0 ] -1 0 0", "u " + balance + " [ 0 ] 1 0 0",
          "u " + totalMin + " [ 0 ] -1 0 0"}},
        {"records of two commodities in commodity order, totals over both",
         2,
         {{"s", {2, 3}, {0, 0}}, {"m", {0, 0}, {3, 1}}, {"t", {-2, -3}, {0, 0}}},
         {{"s", "m", {2, 3}}, {"m", "t", {2, 1}}},
         {"m " + transFlow + " [ 0 ] -1 2 2", "m " + balance + " [ 1 ] -2 3 1", "m " + totalTrans + " [ 0 ] -1 5 3",
          "t " + minFlow + " [ 1 ] -2 1 0", "t " + balance + " [ 1 ] 2 1 0", "t " + totalMin + " [ 1 ] -2 3 0"}},
        {"a vertex without edges that must supply or receive",
         1,
         {{"s", {1}, {0}}, {"t", {-1}, {0}}},
         {},
         {"s " + balance + " [ 0 ] -1 0 0", "t " + minFlow + " [ 0 ] -1 0 0", "t " + balance + " [ 0 ] 1 0 0",
          "t " + totalMin + " [ 0 ] -1 0 0"}},
        {"a loop counts into and out of its vertex", 1, {{"s", {0}, {2}}}, {{"s", "s", {2}}}, {}},
        {"no commodities", 0, {{"s", {}, {}}, {"t", {}, {}}}, {{"s", "t", {}}}, {}},
    };
}

// Carries nothing but the backend as its parameter; each test builds its graphs itself.
class ConstraintValidation : public ::testing::TestWithParam<BaseGraph::ImplementationType>
{
};

} // namespace

// Compares whole texts, so indentation, line ends and the order of the lines are all pinned.
TEST(ConstraintViolationRecords, TheTextsOfARecordAndOfAList)
{
    // The arguments of a record are the element, the commodity or a set of them, delta, inflow,
    // outflow and type. Delta, inflow and outflow are plain numbers in a row, so a swap would
    // compile and show up only in texts like these.
    auto t = std::make_shared<MultiCommodityVertex>(2, "t");
    const CV record(t, 1u, -2, 3, 0, CV::MinFlow);
    // The argument is the indent of the heading; the lines below it stand four columns deeper.
    EXPECT_EQ("ConstraintViolation of MinFlow:\n"
              "    t\n"
              "    commodities: [ 1 ]\n"
              "    delta: -2\n"
              "    inFlow: 3\n"
              "    outFlow: 0\n",
              record.toString(0));
    // A record made with one number instead of a set holds just that commodity, which is what
    // getCommodity() needs.
    EXPECT_EQ(1u, record.getCommodity());

    // The balance type has no text; an unlabelled vertex shows its class.
    const CV balance(std::make_shared<MultiCommodityVertex>(1), std::set<uint32_t>{0, 2}, 5, 1, 6, CV::FlowBalance);
    // Indent 2 puts the heading at column 2 and the fields at 2 + 4 = 6. The commodity 2 is
    // accepted although the vertex was made for one commodity only.
    EXPECT_EQ("  ConstraintViolation of :\n"
              "      MultiCommodityVertex\n"
              "      commodities: [ 0 2 ]\n"
              "      delta: 5\n"
              "      inFlow: 1\n"
              "      outFlow: 6\n",
              balance.toString(2));
    // The missing entry is the reason for the blank in "of :" above. Code that looks up a type's
    // text with at() has to expect std::out_of_range for this type.
    EXPECT_EQ(0u, CV::TypeTxt.count(CV::FlowBalance));
    EXPECT_EQ("TotalTransFlow", CV::TypeTxt.at(CV::TotalTransFlow));

    // The same record on an edge: the edge's label takes the place of the vertex's, and toString()
    // without an argument prints as with indent 0.
    const CV onEdge(std::make_shared<MultiCommodityEdge>(1, "e"), 0u, 1, 2, 3, CV::TransFlow);
    EXPECT_EQ("ConstraintViolation of TransFlow:\n"
              "    e\n"
              "    commodities: [ 0 ]\n"
              "    delta: 1\n"
              "    inFlow: 2\n"
              "    outFlow: 3\n",
              onEdge.toString());
    // A caller that reads the vertex of a record must be ready for null when the record was made
    // with an edge.
    EXPECT_EQ(nullptr, onEdge.getVertex());
    // The null pointer is typed to choose the vertex constructor; a bare nullptr would fit the
    // vertex and the edge pointer alike.
    const CV nothing(MultiCommodityVertex::Ptr(), std::set<uint32_t>{}, 0, 0, 0, CV::TotalMinFlow);
    // With neither element set the placeholder line starts at column 0, unlike a label, which is
    // indented by four.
    EXPECT_EQ("ConstraintViolation of TotalMinFlow:\n"
              "no edge or vertex set\n"
              "    commodities: [ ]\n"
              "    delta: 0\n"
              "    inFlow: 0\n"
              "    outFlow: 0\n",
              nothing.toString());

    EXPECT_EQ("ConstraintsViolations:\n", CV::toString(std::vector<CV>{}, 0));
    // A list prints its records four columns deeper than its own heading: list indent 1 gives
    // record indent 5. The records follow in the order of the vector, with no separator between
    // them.
    EXPECT_EQ(" ConstraintsViolations:\n" + record.toString(5) + nothing.toString(5),
              CV::toString(std::vector<CV>{record, nothing}, 1));
    EXPECT_EQ("[ ]", CV::toString(std::set<uint32_t>{}));
    // The set sorts its numbers, so 2 and 0 given in that order print as 0 and 2.
    EXPECT_EQ("[ 0 2 ]", CV::toString(std::set<uint32_t>{2, 0}));
}

// getCommodity() demands exactly one commodity. None and several are told apart by their messages,
// both as std::runtime_error.
TEST(ConstraintViolationRecords, TheCommodityOfARecord)
{
    auto v = std::make_shared<MultiCommodityVertex>(1, "v");
    EXPECT_EQ("tessal::algorithms::ConstraintViolation::getCommodity: no commodities set for constraint violation",
              thrownText<std::runtime_error>([&] { CV(v, std::set<uint32_t>{}, 0, 0, 0, CV::TotalMinFlow).getCommodity(); }));
    EXPECT_EQ("tessal::algorithms::ConstraintViolation::getCommodity: multiple commodities available for constraint "
              "violation",
              thrownText<std::runtime_error>([&] { CV(v, std::set<uint32_t>{0, 1}, 0, 0, 0, CV::TotalMinFlow).getCommodity(); }));
    // The number comes back as it was stored, without a check against the vertex, which has a
    // single commodity.
    EXPECT_EQ(7u, CV(v, std::set<uint32_t>{7}, 0, 0, 0, CV::TotalMinFlow).getCommodity());
}

// Builds each case on the backend under test, stores the flows in the edges and compares the
// records as an ordered list, so a right record in the wrong place fails too.
TEST_P(ConstraintValidation, RecordsInVertexOrderThenCommodityOrder)
{
    for(const ValidationCase& c : validationCases())
    {
        BaseGraph::Ptr graph = BaseGraph::getInstance(GetParam());
        // Finds the end vertices of the edges by label, so labels must be unique within a case.
        std::map<std::string, MultiCommodityVertex::Ptr> vertices;
        // Kept beside the map because the map sorts by label, whereas the expected records follow
        // the order of the case.
        std::vector<Vertex::Ptr> vertexOrder;
        for(const CaseVertex& v : c.vertices)
        {
            auto vertex = std::make_shared<MultiCommodityVertex>(c.commodities, v.label);
            for(uint32_t k = 0; k < c.commodities; ++k)
            {
                vertex->setCommoditySupplyDemand(k, v.supplyDemand[k]);
                vertex->setCommodityMinTransFlow(k, v.minTransFlow[k]);
            }
            vertices[v.label] = vertex;
            vertexOrder.push_back(vertex);
        }
        // The vertices are iterated in the order of the case (the LEMON backend iterates the newest
        // first).
        if(GetParam() == BaseGraph::LEMON_DIRECTED_GRAPH)
            std::reverse(vertexOrder.begin(), vertexOrder.end());
        // All vertices go in before the first edge. This fixes the iteration order independently
        // of the edges, and it brings in vertices that have no edge at all, as one case needs.
        for(const Vertex::Ptr& vertex : vertexOrder)
            graph->addVertex(vertex);
        for(const CaseEdge& e : c.edges)
        {
            // An edge is made for the same number of commodities as the vertices; a shorter flow
            // list would make the validation throw std::out_of_range.
            auto edge = std::make_shared<MultiCommodityEdge>(vertices[e.from], vertices[e.to], c.commodities);
            for(uint32_t k = 0; k < c.commodities; ++k)
                edge->setCommodityFlow(k, e.flows[k]);
            graph->addEdge(edge);
        }
        // The problem is never run: validateInflow() works on the flows that the edges already
        // hold.
        const MultiCommodityMinCostFlow flow(graph, c.commodities, LPSolver::GLPK_SOLVER);
        std::vector<std::string> records;
        for(const ConstraintViolation& violation : flow.validateInflow())
            records.push_back(describe(violation));
        EXPECT_EQ(c.records, records) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ConstraintValidation,
                         ::testing::Values(BaseGraph::BOOST_DIRECTED_GRAPH, BaseGraph::LEMON_DIRECTED_GRAPH,
                                           BaseGraph::SNAP_DIRECTED_GRAPH),
                         [](const ::testing::TestParamInfo<BaseGraph::ImplementationType>& info) {
                             // The text becomes part of the test's name, for which GoogleTest
                             // allows only letters, digits and underscores and which must differ
                             // between the parameters.
                             return std::string(info.param == BaseGraph::BOOST_DIRECTED_GRAPH   ? "Boost"
                                                : info.param == BaseGraph::LEMON_DIRECTED_GRAPH ? "LEMON"
                                                                                                : "SNAP");
                         });

// Follows one violation through both outputs, the text of the returned records and the log. The
// source is balanced, 3 - 0 - 3 = 0, so the three records all belong to t.
TEST(ConstraintValidationDetails, TheExampleSinkInTextAndLog)
{
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::BOOST_DIRECTED_GRAPH);
    auto s = std::make_shared<MultiCommodityVertex>(1, "s");
    auto t = std::make_shared<MultiCommodityVertex>(1, "t");
    s->setCommoditySupplyDemand(0, 3);
    t->setCommoditySupplyDemand(0, -5);
    auto st = std::make_shared<MultiCommodityEdge>(s, t, 1, "st");
    st->setCommodityFlow(0, 3);
    // The vertices are not added on their own; the edge brings them into the graph, as the records
    // for t show.
    graph->addEdge(st);
    const MultiCommodityMinCostFlow flow(graph, 1, LPSolver::GLPK_SOLVER);
    // Must exist before validateInflow() is called, since the flow text is logged during that
    // call.
    logging::ScopedCapture capture;
    const std::vector<ConstraintViolation> violations = flow.validateInflow();
    EXPECT_EQ("ConstraintsViolations:\n"
              "    ConstraintViolation of MinFlow:\n"
              "        t\n"
              "        commodities: [ 0 ]\n"
              "        delta: -2\n"
              "        inFlow: 3\n"
              "        outFlow: 0\n"
              "    ConstraintViolation of :\n"
              "        t\n"
              "        commodities: [ 0 ]\n"
              "        delta: 2\n"
              "        inFlow: 3\n"
              "        outFlow: 0\n"
              "    ConstraintViolation of TotalMinFlow:\n"
              "        t\n"
              "        commodities: [ 0 ]\n"
              "        delta: -2\n"
              "        inFlow: 3\n"
              "        outFlow: 0\n",
              CV::toString(violations, 0));
    // The balance is 0 - 3 + 5 = 2, as in the record. The test sets no limits for the trans-flow,
    // so the text shows the defaults: 0 and the largest uint32_t.
    EXPECT_TRUE(capture.contains(logging::Info, "Flow : \n"
                                                "    commodity: 0\n"
                                                "    in: 3\n"
                                                "    out:0\n"
                                                "    supplyDemand: -5\n"
                                                "    balance: 2\n"
                                                "    vertex: t(MultiCommodityVertex) supply/demand: [-5]\n"
                                                "         min-trans-flow: [0]\n"
                                                "         max-trans-flow: [4294967295]\n"));
    // The records share the vertex with the graph.
    EXPECT_EQ(t, violations[0].getVertex());
}

TEST(ConstraintValidationDetails, ElementsOfOtherClassesAndShortLists)
{
    {
        BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
        graph->addVertex(std::make_shared<Vertex>("plain"));
        // Construction and validation both stand inside the lambda, so this check leaves open
        // which of the two throws.
        EXPECT_EQ("tessal::algorithms::MultiCommodityMinCostFlow: cannot cast vertex to MultiCommodityVertex",
                  thrownText<std::runtime_error>([&] { MultiCommodityMinCostFlow(graph, 1).validateInflow(); }));
        // With no commodities nothing is looked at.
        EXPECT_TRUE(MultiCommodityMinCostFlow(graph, 0).validateInflow().empty());
    }
    {
        BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
        auto a = std::make_shared<MultiCommodityVertex>(1, "a");
        auto b = std::make_shared<MultiCommodityVertex>(1, "b");
        // The constructor looks at the first edge only: here the multi-commodity one.
        graph->addEdge(std::make_shared<Edge>(b, a, "plain"));
        // Added last because this backend lists the newest edge first. The constructor thus meets
        // an edge it accepts, and the plain one is found only by validateInflow().
        graph->addEdge(std::make_shared<MultiCommodityEdge>(a, b, 1, "ab"));
        // Guards the premise of this block: with another edge order the constructor would look at
        // the plain edge instead.
        ASSERT_EQ("ab", graph->getAllEdges().front()->getLabel());
        const MultiCommodityMinCostFlow flow(graph, 1);
        EXPECT_EQ("tessal::algorithms::MultiCommodityMinCostFlow::run cannot cast edge to MultiCommodityEdge",
                  thrownText<std::runtime_error>([&] { flow.validateInflow(); }));
    }
    {
        BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
        auto a = std::make_shared<MultiCommodityVertex>(2, "a");
        auto b = std::make_shared<MultiCommodityVertex>(2, "b");
        // The edge holds a flow for commodity 0 only, while vertices and problem have two, so
        // reading commodity 1 runs past the list.
        graph->addEdge(std::make_shared<MultiCommodityEdge>(a, b, 1, "short"));
        EXPECT_THROW(MultiCommodityMinCostFlow(graph, 2).validateInflow(), std::out_of_range);
    }
}

// The commodities run outside and the edges inside: for commodity 0 every in-edge, then every
// out-edge, is cast and read, and so on. A vertex m with a loop whose flows list is too short and
// a plain out-edge: with a list of one flow the plain edge fails first (at commodity 0), with an
// empty list the loop does (as an in-edge, before the out-edges are looked at).
TEST(ConstraintValidationDetails, ForEachCommodityTheInEdgesThenTheOutEdgesAreRead)
{
    // The list of one flow is what tells the loop orders apart. If the edges ran outside, the loop
    // would be asked for commodity 1 before the plain edge is cast, and std::out_of_range would
    // come instead of the cast error.
    for(uint32_t loopCommodities : {1u, 0u})
    {
        BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
        auto c = std::make_shared<MultiCommodityVertex>(2, "c");
        auto m = std::make_shared<MultiCommodityVertex>(2, "m");
        // c goes in first so that m is validated first. From c the plain edge is an in-edge, and
        // its failed cast would come first for both values of loopCommodities.
        graph->addVertex(c);
        graph->addVertex(m);
        // The LEMON backend lists the newest element first: m is validated before c.
        ASSERT_EQ("m", graph->getAllVertices().front()->getLabel());
        // The constructor looks at the first edge only: the loop, the newest.
        graph->addEdge(std::make_shared<Edge>(m, c, "plain"));
        graph->addEdge(std::make_shared<MultiCommodityEdge>(m, m, loopCommodities, "loop"));
        ASSERT_EQ("loop", graph->getAllEdges().front()->getLabel());
        // Stands outside the checks below, so the constructor has to accept the loop even when its
        // flow list is empty.
        const MultiCommodityMinCostFlow flow(graph, 2);
        if(loopCommodities == 1)
            EXPECT_EQ("tessal::algorithms::MultiCommodityMinCostFlow::run cannot cast edge to MultiCommodityEdge",
                      thrownText<std::runtime_error>([&] { flow.validateInflow(); }));
        else
            EXPECT_THROW(flow.validateInflow(), std::out_of_range);
    }
}
