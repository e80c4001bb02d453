// The multi-commodity minimum-cost flow: construction, the built problem (the two-commodity
// example byte for byte on every backend, and the rows of each kind), solving it with the
// installed glpsol, cbc and clp, what is written back and when, the copies under a prefix, the
// constraint look-ups, and problems that travel through graph files.
#include "lp/LpTestSupport.hpp"
#include "support/TestSupport.hpp"

#include <tessal/algorithms/MultiCommodityEdge.hpp>
#include <tessal/algorithms/MultiCommodityMinCostFlow.hpp>
#include <tessal/algorithms/MultiCommodityVertex.hpp>

#include <vardek/logging/Logger.hpp>

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>

using namespace tessal;
using namespace tessal::algorithms;
using tessal::test::StandIns;
using tessal::test::TemporaryDirectory;
using tessal::test::thrownText;
namespace logging = vardek::logging;

namespace {

typedef MultiCommodityMinCostFlow Flow;

/// Adds the vertices, then the edges, so that the graph iterates the vertices in the given order
/// (the LEMON backend iterates the newest vertex first, and the edges by their source vertex, the
/// newest edge of a vertex first).
void addInOrder(const BaseGraph::Ptr& graph, std::vector<Vertex::Ptr> vertices, std::vector<Edge::Ptr> edges)
{
    // The lists are taken by value, so reversing them leaves the caller's order alone. For {a, b,
    // c} the LEMON graph receives c, b, a and then iterates a, b, c. Without this the row and
    // column numbers expected below would differ between the backends.
    if(graph->getImplementationType() == BaseGraph::LEMON_DIRECTED_GRAPH)
    {
        std::reverse(vertices.begin(), vertices.end());
        std::reverse(edges.begin(), edges.end());
    }
    for(const Vertex::Ptr& vertex : vertices)
        graph->addVertex(vertex);
    // The vertices are already in the graph here, so adding an edge cannot change their order.
    for(const Edge::Ptr& edge : edges)
        graph->addEdge(edge);
}

/// Vertices a, b, c and edges e1 a->b, e2 b->c for two commodities: e1 capacity 10, commodity
/// capacities 5 and 0, costs 1 and 2; e2 capacity 6, capacities 3 and 3, costs 1 and 1, commodity
/// 1 at most 2; a supplies 2 units of commodity 0 to c; b passes at least 1 of commodity 0.
struct Example
{
    // The edges are built from a, b and c, so those members must stay declared before e1 and e2.
    // Costs that are not set keep the default of 1, and capacities that are not set stay 0. The
    // one feasible flow sends 2 units of commodity 0 along a->b->c and costs 2 * 1 + 2 * 1 = 4.
    explicit Example(BaseGraph::ImplementationType type = BaseGraph::LEMON_DIRECTED_GRAPH)
        : graph(BaseGraph::getInstance(type)), a(std::make_shared<MultiCommodityVertex>(2, "a")),
          b(std::make_shared<MultiCommodityVertex>(2, "b")), c(std::make_shared<MultiCommodityVertex>(2, "c")),
          e1(std::make_shared<MultiCommodityEdge>(a, b, 2, "e1")), e2(std::make_shared<MultiCommodityEdge>(b, c, 2, "e2"))
    {
        a->setCommoditySupplyDemand(0, 2);
        c->setCommoditySupplyDemand(0, -2);
        // The 2 units that must pass b already satisfy this minimum, so it adds a row without
        // changing the optimum.
        b->setCommodityMinTransFlow(0, 1);
        e1->setCapacityUpperBound(10);
        e1->setCommodityCapacityUpperBound(0, 5);
        e1->setCommodityCost(1, 2);
        e2->setCapacityUpperBound(6);
        e2->setCommodityCapacityUpperBound(0, 3);
        e2->setCommodityCapacityUpperBound(1, 3);
        // Tighter than the capacity of 3 that commodity 1 has on e2. It adds one row to the
        // problem, the third of the ten.
        e2->setSubCapacityUpperBound({1}, 2);
        addInOrder(graph, {a, b, c}, {e1, e2});
    }

    BaseGraph::Ptr graph;
    MultiCommodityVertex::Ptr a, b, c;
    MultiCommodityEdge::Ptr e1, e2;
};

/// True for the first line of a built problem: the name "multicommodity_min_cost_flow-" and
/// the time to the microsecond, "2026-12-19T07:02:54.316169", in the header comment.
bool isStampedName(const std::string& line)
{
    const std::string begin = "\\* Problem: multicommodity_min_cost_flow-";
    const std::string end = " *\\";
    const std::string pattern = "dddd-dd-ddTdd:dd:dd.dddddd";
    // The length is compared first, which keeps the index in the loop below inside the line. The
    // stamp must have the 26 characters of the pattern.
    if(line.size() != begin.size() + pattern.size() + end.size() || line.compare(0, begin.size(), begin) != 0 ||
       line.compare(line.size() - end.size(), end.size(), end) != 0)
        return false;
    for(size_t i = 0; i < pattern.size(); ++i)
    {
        const char c = line[begin.size() + i];
        // A 'd' in the pattern stands for one digit, and every other character must match itself.
        // The cast is needed because std::isdigit is undefined for negative char values.
        if(pattern[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != pattern[i])
            return false;
    }
    return true;
}

/// The text of a problem file without its first line (the name with its time stamp).
std::string withoutFirstLine(const std::string& text)
{
    // For a text without a line break find gives npos, npos + 1 wraps to 0, and the whole text is
    // returned.
    return text.substr(text.find('\n') + 1);
}

/// The rows of a written problem ("Subject To" to the empty line), one text.
std::string rowsOf(const std::string& problemFile)
{
    const std::string text = test::readFile(problemFile);
    // 11 is the length of "Subject To" with its line break, so the result starts at the first row.
    // The heading must be in the file.
    const size_t begin = text.find("Subject To\n") + 11;
    // The + 1 keeps the line break of the last row, so that expected texts can end every row in
    // the same way.
    return text.substr(begin, text.find("\n\n", begin) + 1 - begin);
}

/// The bounds section of a written problem, one text.
std::string boundsOf(const std::string& problemFile)
{
    const std::string text = test::readFile(problemFile);
    // 7 is the length of "Bounds" with its line break. The section holds the bounds of the
    // auxiliary variables ~r_n as well as those of the columns x_n.
    const size_t begin = text.find("Bounds\n") + 7;
    return text.substr(begin, text.find("\n\n", begin) + 1 - begin);
}

std::string backendName(const ::testing::TestParamInfo<BaseGraph::ImplementationType>& info)
{
    // The result becomes part of a test name, where GoogleTest accepts letters and digits. The
    // return after the switch serves values outside the listed enumerators.
    switch(info.param)
    {
    case BaseGraph::BOOST_DIRECTED_GRAPH:
        return "Boost";
    case BaseGraph::LEMON_DIRECTED_GRAPH:
        return "LEMON";
    case BaseGraph::SNAP_DIRECTED_GRAPH:
        return "SNAP";
    }
    return "unknown";
}

/// A SCIP report of `status` with the given variable lines.
std::string scipReport(const std::string& status, const std::string& objective, const std::string& variables)
{
    // The objective goes into the "Primal Bound" line, while the "objective value" line has a
    // fixed 4. The variable lines must bring their own line breaks, because "Statistics" follows
    // directly.
    return "SCIP Status        : " + status + "\n"
           "Primal Bound       : " + objective + " (1 solutions)\n"
           "objective value:                                    4\n" +
           variables + "Statistics\n";
}

/// Whether a priority-3 line holds every one of `pieces`.
bool warned(const logging::ScopedCapture& capture, const std::vector<std::string>& pieces)
{
    for(const std::string& text : capture.texts(logging::Warning))
        if(std::all_of(pieces.begin(), pieces.end(),
                       [&text](const std::string& piece) { return text.find(piece) != std::string::npos; }))
            return true;
    return false;
}

/// The flows of every commodity of an edge.
std::vector<uint32_t> flows(const MultiCommodityEdge::Ptr& edge)
{
    return edge->getCommodityFlows();
}

/// A side x side grid with edges both ways between neighbours for two commodities (capacity 5,
/// commodity capacities 3, cost 1): commodity 0 goes 2 units from one corner to the opposite one,
/// commodity 1 the other way. Every edge starts with the flows 7 and 7.
struct Grid
{
    explicit Grid(int side) : graph(BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH))
    {
        for(int v = 0; v < side * side; ++v)
        {
            vertices.push_back(std::make_shared<MultiCommodityVertex>(2, "v" + std::to_string(v)));
            graph->addVertex(vertices.back());
        }
        auto connect = [&](int from, int to) {
            auto edge = std::make_shared<MultiCommodityEdge>(vertices[from], vertices[to], 2);
            edge->setCapacityUpperBound(5);
            for(uint32_t k = 0; k < 2; ++k)
            {
                edge->setCommodityCapacityUpperBound(k, 3);
                edge->setCommodityFlow(k, 7);
            }
            graph->addEdge(edge);
            edges.push_back(edge);
        };
        for(int row = 0; row < side; ++row)
            for(int column = 0; column < side; ++column)
            {
                const int v = row * side + column;
                if(column + 1 < side)
                {
                    connect(v, v + 1);
                    connect(v + 1, v);
                }
                if(row + 1 < side)
                {
                    connect(v, v + side);
                    connect(v + side, v);
                }
            }
        vertices.front()->setCommoditySupplyDemand(0, 2);
        vertices.back()->setCommoditySupplyDemand(0, -2);
        vertices.back()->setCommoditySupplyDemand(1, 2);
        vertices.front()->setCommoditySupplyDemand(1, -2);
    }

    /// Whether every edge still has the flows 7 and 7.
    bool untouched() const
    {
        return std::all_of(edges.begin(), edges.end(),
                           [](const MultiCommodityEdge::Ptr& edge) { return flows(edge) == std::vector<uint32_t>{7, 7}; });
    }

    BaseGraph::Ptr graph;
    std::vector<MultiCommodityVertex::Ptr> vertices;
    std::vector<MultiCommodityEdge::Ptr> edges;
};

} // namespace

// --- construction ----------------------------------------------------------------------------

TEST(MultiCommodityFlow, ConstructionErrors)
{
    // The solver type is checked first, before the graph.
    EXPECT_EQ(thrownText<std::invalid_argument>([] { LPSolver::getInstance(LPSolver::UNKNOWN_LP_SOLVER); }),
              thrownText<std::invalid_argument>([] { Flow(BaseGraph::Ptr(), 0, LPSolver::UNKNOWN_LP_SOLVER); }));
    // A known solver type is needed to get as far as the check of the graph.
    EXPECT_EQ("tessal::algorithms::MultiCommodityMinCostFlow: pointer to graph is null",
              thrownText<std::invalid_argument>([] { Flow(BaseGraph::Ptr(), 2, LPSolver::GLPK_SOLVER); }));

    // The edge is looked at during construction even though the number of commodities is given, so
    // a plain first edge is refused before any build.
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    auto a = std::make_shared<MultiCommodityVertex>(1, "a");
    graph->addEdge(std::make_shared<Edge>(a, a, "plain"));
    EXPECT_EQ("tessal::algorithms::MultiCommodityMinCostFlow: cannot cast edge to MultiCommodityEdge",
              thrownText<std::runtime_error>([&] { Flow(graph, 1, LPSolver::GLPK_SOLVER); }));
}

TEST(MultiCommodityFlow, TheNumberOfCommoditiesIsInferredFromTheFirstEdgeOnlyWhenNotGiven)
{
    // The three blocks cover an inferred number, a given number that contradicts the edges, and a
    // graph without an edge to infer from.
    Example example;
    {
        logging::ScopedCapture capture;
        const Flow flow(example.graph);
        EXPECT_EQ(2u, flow.getCommodities());
        EXPECT_TRUE(capture.contains(logging::Info, "Number of commodities inferred from edges: 2"));
        EXPECT_EQ(example.graph, flow.getGraph());
        // Construction builds nothing; rows and columns exist after createProblem or solve.
        EXPECT_EQ(0u, flow.getNumberOfColumns());
        EXPECT_EQ(0u, flow.getNumberOfRows());
    }
    {
        // A given number is taken as it is: no message is logged, and the mismatch with the two
        // commodities of the edges stays unnoticed until the build.
        logging::ScopedCapture capture;
        Flow flow(example.graph, 3, LPSolver::CBC_SOLVER);
        EXPECT_EQ(3u, flow.getCommodities());
        EXPECT_TRUE(capture.texts(logging::Info).empty());
        // The build reads a third commodity that the first edge does not have.
        EXPECT_THROW(flow.createProblemCPLEX(), std::out_of_range);
    }
    {
        BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
        graph->addVertex(std::make_shared<MultiCommodityVertex>(2, "alone"));
        logging::ScopedCapture capture;
        const Flow flow(graph);
        // Zero stands for "not given" in the argument and is also a valid result of the inference.
        EXPECT_EQ(0u, flow.getCommodities());
        EXPECT_TRUE(capture.contains(logging::Info, "Number of commodities inferred from edges: 0"));
    }
}

// --- the built problem -----------------------------------------------------------------------

class MultiCommodityFlowBackends : public ::testing::TestWithParam<BaseGraph::ImplementationType>
{
};

TEST_P(MultiCommodityFlowBackends, TheWorkedExampleIsBuiltAsWritten)
{
    // The order fixed by addInOrder is what lets one expected text serve all three backends.
    Example example(GetParam());
    Flow flow(example.graph, 0, LPSolver::GLPK_SOLVER);
    const std::string file = flow.createProblemCPLEX();
    EXPECT_EQ(".lp", boost::filesystem::path(file).extension().string());
    const std::string text = test::readFile(file);
    EXPECT_TRUE(isStampedName(text.substr(0, text.find('\n')))) << text;
    // The first line holds the time of the build and differs on each run, so it is checked by
    // pattern above and left out here.
    EXPECT_EQ(withoutFirstLine(test::kWorkedExampleText), withoutFirstLine(text));
    EXPECT_EQ(4u, flow.getNumberOfColumns());
    // Three rows belong to edges: the bundles of e1 and e2 and the sub-capacity {1} of e2. The
    // other seven are the six balance rows, for three vertices with two commodities, and the
    // trans-flow row of b.
    EXPECT_EQ(10u, flow.getNumberOfRows());
    EXPECT_EQ((std::vector<Edge::Ptr>{example.e1, example.e2}), flow.getColumnEdges());
    // One entry per balance or trans-flow row, in row order. b appears twice for commodity 0,
    // first for its balance and then for its minimum trans-flow.
    const std::vector<Flow::VertexCommodity> constraints = {{example.a, 0}, {example.a, 1}, {example.b, 0},
                                                            {example.b, 0}, {example.b, 1}, {example.c, 0},
                                                            {example.c, 1}};
    EXPECT_EQ(constraints, flow.getConstraintVertices());

    // The column numbers: commodity + position * K + 1.
    EXPECT_EQ(1, flow.getColumnIndex(example.e1, 0));
    // e2 has position 1 and K is 2, so commodity 1 gives 1 + 1 * 2 + 1 = 4.
    EXPECT_EQ(4, flow.getColumnIndex(example.e2, 1));
    // The commodity is not compared with K.
    EXPECT_EQ(5, flow.getColumnIndex(example.e2, 2));

    // A second build gives the same numbering and lists each edge once.
    const std::string again = flow.createProblem(LPSolver::CPLEX);
    // Each build writes a file of its own, so a path returned earlier still names the earlier
    // problem.
    EXPECT_NE(file, again);
    EXPECT_EQ(withoutFirstLine(text), withoutFirstLine(test::readFile(again)));
    // Fails if a build appends to the lists of the one before instead of starting them afresh.
    EXPECT_EQ((std::vector<Edge::Ptr>{example.e1, example.e2}), flow.getColumnEdges());
    EXPECT_EQ(constraints, flow.getConstraintVertices());
}

TEST_P(MultiCommodityFlowBackends, TheWorkedExampleIsSolvedByGlpsolAndCbc)
{
    for(LPSolver::Type type : {LPSolver::GLPK_SOLVER, LPSolver::CBC_SOLVER})
    {
        // A fresh example for each solver: solve writes flows into the edges, and results of the
        // first solver could otherwise hide a failure of the second.
        Example example(GetParam());
        Flow flow(example.graph, 0, type);
        EXPECT_EQ(LPSolver::STATUS_OPTIMAL, flow.solve()) << LPSolver::TypeTxt.at(type);
        EXPECT_EQ(4.0, flow.getCost()) << LPSolver::TypeTxt.at(type);
        // Commodity 1 has no supply anywhere, so its balance rows hold it at 0 on both edges.
        EXPECT_EQ((std::vector<uint32_t>{2, 0}), flows(example.e1)) << LPSolver::TypeTxt.at(type);
        EXPECT_EQ((std::vector<uint32_t>{2, 0}), flows(example.e2)) << LPSolver::TypeTxt.at(type);
        // Checks the flows stored in the edges against the vertices, independently of what the
        // solver reported.
        EXPECT_TRUE(flow.validateInflow().empty()) << LPSolver::TypeTxt.at(type);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, MultiCommodityFlowBackends,
                         ::testing::Values(BaseGraph::BOOST_DIRECTED_GRAPH, BaseGraph::LEMON_DIRECTED_GRAPH,
                                           BaseGraph::SNAP_DIRECTED_GRAPH),
                         backendName);

TEST(MultiCommodityFlow, ClpSolvesTheRelaxationOfTheWorkedExample)
{
    // Clp solves linear programs without integrality. The balance rows leave a single feasible
    // point here, with 2 units of commodity 0 on both edges, so the relaxation has the same
    // whole-numbered optimum as the integer problem.
    Example example;
    Flow flow(example.graph, 0, LPSolver::CLP_SOLVER);
    EXPECT_EQ(LPSolver::STATUS_OPTIMAL, flow.solve("", false));
    EXPECT_EQ(4.0, flow.getCost());
    EXPECT_EQ((std::vector<uint32_t>{2, 0}), flows(example.e1));
    EXPECT_EQ((std::vector<uint32_t>{2, 0}), flows(example.e2));
}

TEST(MultiCommodityFlow, FractionalCostsAreSolvedAsTheyAre)
{
    for(LPSolver::Type type : {LPSolver::GLPK_SOLVER, LPSolver::CBC_SOLVER})
    {
        Example example;
        // With 2 units on both edges the cost is 2 * 0.4 + 2 * 2.5 = 5.8. Costs cut to whole
        // numbers would give 2 * 0 + 2 * 2 = 4 instead.
        example.e1->setCommodityCost(0, 0.4);
        example.e2->setCommodityCost(0, 2.5);
        Flow flow(example.graph, 0, type);
        EXPECT_EQ(LPSolver::STATUS_OPTIMAL, flow.solve()) << LPSolver::TypeTxt.at(type);
        // 0.4 has no exact binary form, so the comparison allows a few units in the last place.
        EXPECT_DOUBLE_EQ(2 * 0.4 + 2 * 2.5, flow.getCost()) << LPSolver::TypeTxt.at(type);
    }
}

TEST(MultiCommodityFlow, RowsOfEachKind)
{
    // s -> t and u -> t for one commodity; t has no out-edges.
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    // Vertices and edges carry two commodities. With st before ut in the column order, x1 and x2
    // are commodities 0 and 1 of st, and x3 and x4 those of ut.
    auto s = std::make_shared<MultiCommodityVertex>(2, "s");
    auto t = std::make_shared<MultiCommodityVertex>(2, "t");
    auto u = std::make_shared<MultiCommodityVertex>(2, "u");
    auto alone = std::make_shared<MultiCommodityVertex>(2, "alone");
    auto st = std::make_shared<MultiCommodityEdge>(s, t, 2, "st");
    auto ut = std::make_shared<MultiCommodityEdge>(u, t, 2, "ut");
    st->setCapacityUpperBound(9);
    // Commodity 1 of st keeps the capacity 0, as commodity 0 of ut does below; both appear in the
    // bounds as columns fixed to 0.
    st->setCommodityCapacityUpperBound(0, 4);
    ut->setCapacityUpperBound(9);
    ut->setCommodityCapacityUpperBound(1, 5);
    // The sets are given in another order than their rows appear: {0} becomes y3 and {0, 1}
    // becomes y4. The rows follow the order of the sets, not the order of the calls.
    ut->setSubCapacityUpperBound({0, 1}, 7);
    ut->setSubCapacityUpperBound({0}, 1);
    // No balance row for a vertex without edges, whatever its supply.
    alone->setCommoditySupplyDemand(0, 5);
    // Trans-flow: a maximum alone gives a range from 0, a minimum alone a lower bound.
    t->setCommodityMaxTransFlow(0, 7);
    t->setCommodityMinTransFlow(1, 2);
    // In-flow: a maximum alone gives a range from 0, a minimum alone a lower bound, both a range;
    // an entry with neither gives no row.
    t->setCommoditiesMaxInFlow({0, 1}, 5);
    t->setCommoditiesMinInFlow({1}, 3);
    t->setCommoditiesMinInFlow({0}, 1);
    // Completes the minimum 1 set on the same set {0} above. Both values belong to one entry and
    // give one row, y11, with the range 1 to 6.
    t->setCommoditiesMaxInFlow({0}, 6);
    t->setCommoditiesMinInFlow({}, 0);
    // s has no in-edges: its in-flow row cannot be made.
    s->setCommoditiesMinInFlow({0}, 1);
    addInOrder(graph, {s, t, u, alone}, {st, ut});

    // Started before the construction so that it also holds every message of the build; the texts
    // are checked at the end of the test.
    logging::ScopedCapture capture;
    Flow flow(graph, 2, LPSolver::GLPK_SOLVER);
    const std::string file = flow.createProblemCPLEX();
    // Edge rows come first, then the vertices in order: for each commodity the balance followed by
    // its trans-flow, and after the commodities the in-flow sets. A row with two different bounds
    // is written as an equation with an auxiliary variable: 1 <= x1 + x3 <= 6 becomes x1 + x3 -
    // ~r_6 = 0 with ~r_6 between 1 and 6. In a balance row outgoing columns count positive and
    // incoming ones negative.
    EXPECT_EQ(" y1: + x1 + x2 - ~r_1 = 0\n"      // bundle of st
              " y2: + x3 + x4 - ~r_2 = 0\n"      // bundle of ut
              " y3: + x3 - ~r_3 = 0\n"           // sub-capacity {0} of ut
              " y4: + x3 + x4 - ~r_4 = 0\n"      // sub-capacity {0, 1} of ut
              " y5: + x1 = 0\n"                  // balance s, 0
              " y6: + x2 = 0\n"                  // balance s, 1
              " y7: - 1 x1 - 1 x3 = 0\n"         // balance t, 0
              " y8: + x1 + x3 - ~r_5 = 0\n"      // trans-flow t, 0: at most 7
              " y9: - 1 x2 - 1 x4 = 0\n"         // balance t, 1
              " y10: + x2 + x4 >= 2\n"           // trans-flow t, 1: at least 2
              " y11: + x1 + x3 - ~r_6 = 0\n"     // in-flow {0}: 1 .. 6
              " y12: + x1 + x2 + x3 + x4 - ~r_7 = 0\n" // in-flow {0, 1}: at most 5
              " y13: + x2 + x4 >= 3\n"           // in-flow {1}: at least 3
              " y14: + x3 = 0\n"                 // balance u, 0
              " y15: + x4 = 0\n",                // balance u, 1
              rowsOf(file));
    // The auxiliary variables take the ranges of their rows. The rows with a lower bound alone,
    // y10 and y13, need none and are missing here.
    EXPECT_EQ(" 0 <= ~r_1 <= 9\n"
              " 0 <= ~r_2 <= 9\n"
              " 0 <= ~r_3 <= 1\n"
              " 0 <= ~r_4 <= 7\n"
              " 0 <= ~r_5 <= 7\n"
              " 1 <= ~r_6 <= 6\n"
              " 0 <= ~r_7 <= 5\n"
              " 0 <= x1 <= 4\n"
              " 0 <= x2 <= 0\n" // capacity 0: the commodity may not use the edge
              " 0 <= x3 <= 0\n"
              " 0 <= x4 <= 5\n",
              boundsOf(file));
    EXPECT_EQ(15u, flow.getNumberOfRows());
    // The seven auxiliary variables belong to the written file and are not counted as columns.
    EXPECT_EQ(4u, flow.getNumberOfColumns());
    // Balance and trans-flow rows only; in-flow rows are not recorded.
    const std::vector<Flow::VertexCommodity> constraints = {{s, 0}, {s, 1}, {t, 0}, {t, 0}, {t, 1}, {t, 1}, {u, 0}, {u, 1}};
    EXPECT_EQ(constraints, flow.getConstraintVertices());

    // The minimum 1 that s asks for leaves no row in the problem; at build time this warning is
    // its one trace. Turning such a case into an infeasible result is the work of solve.
    EXPECT_TRUE(capture.contains(logging::Warning, "Add min/max inflow not possible - no inedges"));
    EXPECT_TRUE(capture.contains(logging::Info, "Add transflow row: y8 min:0 max: 7\n"));
    // 4294967295 is the largest 32-bit unsigned value and stands for "no maximum", which is why
    // y10 has a lower bound alone.
    EXPECT_TRUE(capture.contains(logging::Info, "Add transflow row: y10 min:2 max: 4294967295\n"));
    EXPECT_TRUE(capture.contains(logging::Debug, "Add subcapacity row: y3"));
    // The row number and the row name follow each other without a space, hence "12y12".
    EXPECT_TRUE(capture.contains(logging::Debug, "Add min/max inflow row: 12y12\n commodities2\n min:0 max: 5\n"));
    EXPECT_TRUE(capture.contains(logging::Debug, "Adding balance constraint via row 'y7' for vertex '" +
                                                     std::to_string(t->getId(graph->getId())) +
                                                     "' and commodity '0' with supply: 0"));
    // ut has position 1, so its commodity 1 gets column 1 + 1 * 2 + 1 = 4.
    EXPECT_TRUE(capture.contains(logging::Debug, "Adding column 'x4' for edge: '" + ut->toString() + "' (id: " +
                                                     std::to_string(ut->getId(graph->getId())) +
                                                     ") and commodity '1' -- lb: 0.0, ub: 5"));
    EXPECT_TRUE(capture.contains(logging::Debug, "Column index '" + ut->toString() + "' commodity: '1' is 4"));
}

TEST(MultiCommodityFlow, AnEdgeWithoutCapacityIsLoggedAndClosed)
{
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    auto a = std::make_shared<MultiCommodityVertex>(1, "a");
    auto b = std::make_shared<MultiCommodityVertex>(1, "b");
    auto ab = std::make_shared<MultiCommodityEdge>(a, b, 1, "ab");
    // The commodity could use 3 units by its own bound, but the edge as a whole has no capacity.
    // The bundle row has to close the edge.
    ab->setCommodityCapacityUpperBound(0, 3);
    graph->addEdge(ab);
    logging::ScopedCapture capture;
    Flow flow(graph, 1, LPSolver::GLPK_SOLVER);
    const std::string file = flow.createProblemCPLEX();
    // The message is information and not an error: the build goes on and the edge keeps its column
    // and its bundle row.
    EXPECT_TRUE(capture.contains(logging::Info, "tessal::algorithms::MultiCommodityMinCostFlow::run: trying to add "
                                                "edge with CapacityUpperBound = 0 : MultiCommodityEdge: UB:0\n"
                                                " #0: cost: 1, ub: 3, flow: 0\n"));
    // LEMON iterates b, the vertex added last, first.
    EXPECT_EQ(" y1: + x1 - ~r_1 = 0\n y2: - 1 x1 = 0\n y3: + x1 = 0\n", rowsOf(file));
    // x1 keeps its own bound of 3. Since x1 - ~r_1 = 0 and ~r_1 is fixed to 0, no flow is
    // possible.
    EXPECT_EQ(" 0 <= ~r_1 <= 0\n 0 <= x1 <= 3\n", boundsOf(file));
}

TEST(MultiCommodityFlow, BuildErrors)
{
    // A plain edge after the first one is found by the build.
    {
        Example example;
        auto d = std::make_shared<MultiCommodityVertex>(2, "d");
        example.graph->addVertex(d);
        auto plain = std::make_shared<Edge>(example.c, d, "plain");
        example.graph->addEdge(plain);
        example.graph->addEdge(std::make_shared<MultiCommodityEdge>(example.c, d, 2, "cd"));
        Edge::PtrList before = example.graph->getAllEdges();
        // The constructor looks at the first edge and would already throw if the plain edge came
        // first, so the test would not reach the build.
        ASSERT_NE(plain, before.front());
        // Removes the plain edge and all edges iterated after it. What remains are the edges the
        // build has handled before it fails.
        before.erase(std::find(before.begin(), before.end(), plain), before.end());
        Flow flow(example.graph);
        EXPECT_EQ("tessal::algorithms::MultiCommodityMinCostFlow::run cannot cast edge to MultiCommodityEdge",
                  thrownText<std::runtime_error>([&] { flow.createProblemCPLEX(); }));
        // The column order keeps the edges before the plain one.
        EXPECT_EQ(before, flow.getColumnEdges());
    }
    // A plain vertex.
    {
        // The constructor does not look at the vertices, so the plain one is found by the build.
        Example example;
        example.graph->addVertex(std::make_shared<Vertex>("plain"));
        Flow flow(example.graph);
        EXPECT_EQ("tessal::algorithms::MultiCommodityMinCostFlow: cannot cast vertex to MultiCommodityVertex",
                  thrownText<std::runtime_error>([&] { flow.createProblemCPLEX(); }));
    }
    // A vertex with a shorter list.
    {
        Example example;
        // K is 2 from the edges, but this vertex holds one entry; reading its commodity 1 throws.
        example.graph->addVertex(std::make_shared<MultiCommodityVertex>(1, "short"));
        Flow flow(example.graph);
        EXPECT_THROW(flow.createProblemCPLEX(), std::out_of_range);
    }
    // Commodity sets naming a commodity without columns.
    {
        Example example;
        // By the column formula commodity 2 of e1 would be 2 + 0 * 2 + 1 = 3, which is the column
        // of commodity 0 of e2. The check stops the sub-capacity from limiting a different edge.
        example.e1->setSubCapacityUpperBound({0, 2}, 1);
        Flow flow(example.graph);
        EXPECT_EQ("tessal::algorithms::MultiCommodityMinCostFlow::createProblemCPLEX: commodity 2 of the sub-capacity "
                  "set [ 0 2 ] of edge 'e1' is not below the number of commodities 2",
                  thrownText<std::out_of_range>([&] { flow.createProblemCPLEX(); }));
    }
    {
        Example example;
        // In-flow sets are compared with K in the same way, and the message names the whole set
        // and the vertex so that the wrong entry can be found.
        example.c->setCommoditiesMaxInFlow({5}, 1);
        Flow flow(example.graph);
        EXPECT_EQ("tessal::algorithms::MultiCommodityMinCostFlow::createProblemCPLEX: commodity 5 of the in-flow set "
                  "[ 5 ] of vertex 'c' is not below the number of commodities 2",
                  thrownText<std::out_of_range>([&] { flow.createProblemCPLEX(); }));
    }
    // Other formats.
    {
        Example example;
        Flow flow(example.graph);
        EXPECT_EQ("tessal::algorithms::MultiCommodityMinCostFlow:format 'GLPK' is unsupported for problem generation",
                  thrownText<std::invalid_argument>([&] { flow.createProblem(LPSolver::GLPK); }));
        EXPECT_EQ("tessal::algorithms::MultiCommodityMinCostFlow:format 'unknown problem format' is unsupported for "
                  "problem generation",
                  thrownText<std::invalid_argument>([&] { flow.createProblem(LPSolver::UNKNOWN_PROBLEM_FORMAT); }));
        // A number outside the enumeration ends in another exception type than the known but
        // unsupported formats above.
        EXPECT_THROW(flow.createProblem(static_cast<LPSolver::ProblemFormat>(17)), std::out_of_range);
    }
    // A problem without columns cannot be written.
    {
        // A vertex without edges gets no balance row, so this problem has neither rows nor
        // columns. createProblemCPLEX throws here, while solve answers such a problem without
        // writing or running anything.
        BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
        graph->addVertex(std::make_shared<MultiCommodityVertex>(1, "alone"));
        Flow flow(graph, 1, LPSolver::GLPK_SOLVER);
        EXPECT_THROW(flow.createProblemCPLEX(), std::invalid_argument);
        EXPECT_EQ(0u, flow.getNumberOfColumns());
        EXPECT_EQ(0u, flow.getNumberOfRows());
    }
}

TEST(MultiCommodityFlow, ColumnLookUp)
{
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    auto a = std::make_shared<MultiCommodityVertex>(3, "a");
    auto b = std::make_shared<MultiCommodityVertex>(3, "b");
    auto first = std::make_shared<MultiCommodityEdge>(a, b, 3, "first");
    auto second = std::make_shared<MultiCommodityEdge>(b, a, 3, "second");
    addInOrder(graph, {a, b}, {first, second});
    Flow flow(graph);
    // The edge belongs to the graph, but columns are assigned by the build, so a look-up before it
    // fails.
    EXPECT_EQ("tessal::algorithms::MultiCommodityMinCostFlow::getColumnIndex: edge '" + first->toString() +
                  "' is not associated with a column",
              thrownText<std::invalid_argument>([&] { flow.getColumnIndex(first, 0); }));
    flow.createProblemCPLEX();
    // With K = 3 and position 1, commodity 1 gives 1 + 1 * 3 + 1 = 5.
    EXPECT_EQ(5, flow.getColumnIndex(second, 1));
    // Same end vertices and same attributes as "first", but another object that was never added.
    // The look-up goes by the edge object, not by what it connects.
    auto other = std::make_shared<MultiCommodityEdge>(a, b, 3, "other");
    EXPECT_EQ("tessal::algorithms::MultiCommodityMinCostFlow::getColumnIndex: edge 'MultiCommodityEdge: UB:0\n"
              " #0: cost: 1, ub: 0, flow: 0\n #1: cost: 1, ub: 0, flow: 0\n #2: cost: 1, ub: 0, flow: 0\n"
              "' is not associated with a column",
              thrownText<std::invalid_argument>([&] { flow.getColumnIndex(other, 0); }));
}

// --- solving and results ---------------------------------------------------------------------

TEST(MultiCommodityFlow, APrefixGetsCopiesOfProblemAndSolutionThatReplaceOldFiles)
{
    TemporaryDirectory directory;
    const std::string prefix = directory.file("run");
    // Both targets exist before the solve, one as a plain file and one as a link, so that
    // replacing is tested and not just creating.
    test::writeFile(prefix + ".problem", "old problem");
    test::writeFile(directory.file("target"), "old solution");
    boost::filesystem::create_symlink(directory.file("target"), prefix + ".solution");

    Example example;
    Flow flow(example.graph, 0, LPSolver::GLPK_SOLVER);
    EXPECT_EQ(LPSolver::STATUS_OPTIMAL, flow.solve(prefix, false));
    EXPECT_EQ(withoutFirstLine(test::kWorkedExampleText), withoutFirstLine(test::readFile(prefix + ".problem")));
    // The wording of glpsol for an integer problem, which shows that the copy is the solver's own
    // report.
    EXPECT_NE(std::string::npos, test::readFile(prefix + ".solution").find("INTEGER OPTIMAL"));
    // As every file the library writes: a link is followed, the file it names replaced, and the
    // link stays.
    EXPECT_TRUE(boost::filesystem::is_symlink(prefix + ".solution"));
    EXPECT_EQ(test::readFile(prefix + ".solution"), test::readFile(directory.file("target")));
    // Nothing is left beside the copies.
    EXPECT_EQ(3, std::distance(boost::filesystem::directory_iterator(directory.path()),
                               boost::filesystem::directory_iterator()));
}

TEST(MultiCommodityFlow, AVertexWithoutEdgesThatMustSupplyMakesTheProblemInfeasibleWithoutASolver)
{
    // Both signs are tried because neither a surplus nor a demand can be routed without edges.
    for(int32_t supply : {5, -5})
    {
        Example example;
        // A marker: no solve of this example would give 7, so finding it afterwards proves that
        // the edges were not written.
        example.e1->setCommodityFlow(0, 7);
        auto alone = std::make_shared<MultiCommodityVertex>(2, "alone");
        alone->setCommoditySupplyDemand(1, supply);
        // The build makes no balance row for this vertex, so a solver would report an optimum for
        // the rest of the graph. solve therefore has to look for such vertices itself.
        example.graph->addVertex(alone);
        Flow flow(example.graph, 0, LPSolver::GLPK_SOLVER);
        // No solver is on PATH: a run would throw.
        test::ScopedPath noSolvers("/nonexistent");
        logging::ScopedCapture capture;
        EXPECT_EQ(LPSolver::STATUS_INFEASIBLE, flow.solve());
        EXPECT_TRUE(capture.contains(logging::Info, "tessal::algorithms::MultiCommodityMinCostFlow::solve: vertex "
                                                    "'alone' has no edges but the supply/demand " +
                                                        std::to_string(supply) +
                                                        " of commodity 1 -- the problem is infeasible; no solver is run"));
        // The cost stays 0 when no solver has run.
        EXPECT_EQ(0.0, flow.getCost());
        EXPECT_EQ((std::vector<uint32_t>{7, 0}), flows(example.e1));
        // The validation finds what the solver never saw.
        const std::vector<ConstraintViolation> violations = flow.validateInflow();
        // Any violation at this vertex will do, because the marker flow of 7 on e1 breaks balances
        // at other vertices too.
        EXPECT_TRUE(std::any_of(violations.begin(), violations.end(),
                                [&](const ConstraintViolation& violation) { return violation.getVertex() == alone; }));
    }
}

TEST(MultiCommodityFlow, MinimumsWithoutColumnsToMeetThemMakeTheProblemInfeasibleWithoutASolver)
{
    struct Case
    {
        std::string name;
        // Applied to a fresh example before the flow is constructed, so each case differs from the
        // solvable example in one setting.
        std::function<void(Example&)> change;
        /// The reason logged, or empty when the solver decides (the optimum 4 of the example).
        std::string reason;
    };
    // a has no in-edges, so its in-flow and trans-flow are 0 and any minimum above 0 fails. The
    // empty set fails at c although c has an in-edge, since no columns can add up to 1. Maximums
    // such as 3 or 1 hold for 0.
    const std::vector<Case> cases = {
        {"a minimum trans-flow of a vertex without in-edges",
         [](Example& e) { e.a->setCommodityMinTransFlow(1, 1); },
         "vertex 'a' has no in-edges but the minimum trans-flow 1 of commodity 1"},
        {"a minimum in-flow of a vertex without in-edges",
         [](Example& e) { e.a->setCommoditiesMinInFlow({0, 1}, 2); },
         "vertex 'a' has no in-flow column of the commodities [ 0 1 ] but their minimum in-flow 2"},
        {"a minimum in-flow of no commodities",
         [](Example& e) { e.c->setCommoditiesMinInFlow({}, 1); },
         "vertex 'c' has no in-flow column of the commodities [ ] but their minimum in-flow 1"},
        // Maximums alone are met by no flow at all.
        {"a maximum trans-flow of a vertex without in-edges", [](Example& e) { e.a->setCommodityMaxTransFlow(0, 3); }, ""},
        {"a maximum in-flow of a vertex without in-edges", [](Example& e) { e.a->setCommoditiesMaxInFlow({0}, 1); }, ""},
    };
    for(const Case& c : cases)
    {
        Example example;
        c.change(example);
        Flow flow(example.graph, 0, LPSolver::GLPK_SOLVER);
        logging::ScopedCapture capture;
        // These cases need the real solver, so they are handled before the path is emptied below.
        if(c.reason.empty())
        {
            EXPECT_EQ(LPSolver::STATUS_OPTIMAL, flow.solve()) << c.name;
            EXPECT_EQ(4.0, flow.getCost()) << c.name;
            continue;
        }
        test::ScopedPath noSolvers("/nonexistent");
        EXPECT_EQ(LPSolver::STATUS_INFEASIBLE, flow.solve()) << c.name;
        EXPECT_TRUE(capture.contains(logging::Info, "tessal::algorithms::MultiCommodityMinCostFlow::solve: " + c.reason +
                                                        " -- the problem is infeasible; no solver is run"))
            << c.name;
        // The problem file is still written as built.
        EXPECT_NO_THROW(flow.createProblemCPLEX()) << c.name;
    }
}

TEST(MultiCommodityFlow, ProblemsWithoutColumnsAndNothingToRouteAreOptimalWithoutASolver)
{
    // No solver is on PATH: a run would throw.
    test::ScopedPath noSolvers("/nonexistent");
    {
        // No edges.
        BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
        graph->addVertex(std::make_shared<MultiCommodityVertex>(2, "a"));
        graph->addVertex(std::make_shared<MultiCommodityVertex>(2, "b"));
        // The vertices have no supply, demand or minimum, so sending nothing meets everything at
        // cost 0.
        Flow flow(graph, 2, LPSolver::CBC_SOLVER);
        EXPECT_EQ(LPSolver::STATUS_OPTIMAL, flow.solve());
        EXPECT_EQ(0.0, flow.getCost());
        EXPECT_EQ(0u, flow.getNumberOfColumns());
    }
    {
        // No vertices at all, and no commodities.
        Flow flow(BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH));
        EXPECT_EQ(LPSolver::STATUS_OPTIMAL, flow.solve());
        EXPECT_TRUE(flow.validateInflow().empty());
    }
    {
        // Edges without commodities.
        BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
        auto a = std::make_shared<MultiCommodityVertex>("a");
        // The edge exists but has no columns, since columns are made per commodity. This is a
        // different way to an empty problem than a graph without edges.
        graph->addEdge(std::make_shared<MultiCommodityEdge>(a, a, 0, "loop"));
        Flow flow(graph);
        EXPECT_EQ(0u, flow.getCommodities());
        EXPECT_EQ(LPSolver::STATUS_OPTIMAL, flow.solve());
        // The bundle row is made per edge and exists even without columns. Balance rows are made
        // per commodity, and there are none.
        EXPECT_EQ(1u, flow.getNumberOfRows());
    }
}

TEST(MultiCommodityFlow, OnlyAnOptimalResultIsWrittenIntoTheEdges)
{
    // Infeasible for glpsol and cbc: b must pass 3 units, but c demands only 2 and a supplies 2.
    for(LPSolver::Type type : {LPSolver::GLPK_SOLVER, LPSolver::CBC_SOLVER})
    {
        Example example;
        // The balance rows fix e1 at 2 units of commodity 0, so a minimum of 3 at b cannot be met.
        example.b->setCommodityMinTransFlow(0, 3);
        // The marker 9 on commodity 1 would be overwritten with 0 if the result were stored.
        example.e1->setCommodityFlow(1, 9);
        Flow flow(example.graph, 0, type);
        EXPECT_EQ(LPSolver::STATUS_INFEASIBLE, flow.solve()) << LPSolver::TypeTxt.at(type);
        EXPECT_EQ((std::vector<uint32_t>{0, 9}), flows(example.e1));
        logging::ScopedCapture capture;
        // solve has already declined to store. The explicit call shows that storeResult decides by
        // the last status itself and does not rely on its caller.
        flow.storeResult();
        EXPECT_EQ((std::vector<uint32_t>{0, 9}), flows(example.e1));
        EXPECT_TRUE(capture.contains(logging::Info, "tessal::algorithms::MultiCommodityMinCostFlow::storeResult: the "
                                                    "last solve gave STATUS_INFEASIBLE -- the edges keep their flows"));
    }
    // A run of unknown outcome.
    {
        StandIns standIns;
        // The report offers a primal bound and a solution, yet the interrupted status decides: a
        // feasible but unproven solution is not written.
        standIns.scip("SCIP Status        : solving was interrupted [time limit reached]\n"
                      "Primal Bound       : +5.00000000000000e+00 (1 solutions)\n");
        Example example;
        example.e2->setCommodityFlow(0, 8);
        Flow flow(example.graph, 0, LPSolver::SCIP_SOLVER);
        EXPECT_EQ(LPSolver::STATUS_UNKNOWN, flow.solve());
        EXPECT_EQ((std::vector<uint32_t>{8, 0}), flows(example.e2));
    }
    // A solver that is not there: the error passes, and a later storeResult writes nothing.
    {
        Example example;
        example.e2->setCommodityFlow(0, 8);
        Flow flow(example.graph, 0, LPSolver::GLPK_SOLVER);
        EXPECT_EQ(LPSolver::STATUS_OPTIMAL, flow.solve());
        EXPECT_EQ((std::vector<uint32_t>{2, 0}), flows(example.e2));
        // Replaces the stored 2 by a marker. If the next call stored the earlier optimum again,
        // the 2 would return.
        example.e2->setCommodityFlow(0, 8);
        test::ScopedPath noSolvers("/nonexistent");
        EXPECT_THROW(flow.solve(), std::invalid_argument);
        // The failed run must also discard the optimal status of the first solve; otherwise this
        // call would write an outdated solution.
        flow.storeResult();
        EXPECT_EQ((std::vector<uint32_t>{8, 0}), flows(example.e2));
    }
    // Before any solve.
    {
        Example example;
        example.e2->setCommodityFlow(0, 8);
        Flow flow(example.graph);
        // A built problem has columns but no solution, so storing leaves the edges alone.
        flow.createProblemCPLEX();
        flow.storeResult();
        EXPECT_EQ((std::vector<uint32_t>{8, 0}), flows(example.e2));
    }
}

// A value within 1e-9 of a whole number is that number; others are rounded up, what is not
// positive gives 0.
TEST(MultiCommodityFlow, TheFlowOfAColumnValue)
{
    const std::pair<double, uint32_t> cases[] = {
        {2.0, 2},          {2.0000000001, 2}, {1.9999999999, 2}, {3.0000000001, 3}, {2.0000000009, 2},
        {2.0000001, 3},    {2.5, 3},          {0.2, 1},          {-0.3, 0},         {-1e-10, 0},
        {0.0, 0},          {1e-10, 0},        {4294967295.0, 4294967295u},          {5e9, 4294967295u},
        {4294967294.5, 4294967295u},          {std::numeric_limits<double>::quiet_NaN(), 0},
        {-std::numeric_limits<double>::infinity(), 0},  {std::numeric_limits<double>::infinity(), 4294967295u},
    };
    for(const auto& c : cases)
        EXPECT_EQ(c.second, Flow::flowOfValue(c.first)) << c.first;
}

// A stand-in cbc answers x1 = 3.0000000001 on an edge of capacity 3: the flow is 3, not 4.
TEST(MultiCommodityFlow, AValueJustAboveAWholeNumberStoresThatNumber)
{
    StandIns standIns;
    standIns.cbc("Optimal - objective value 3.00000000\n"
                 "      0 y1                     3                       0\n"
                 "      1 y2                    -3                       0\n"
                 "      2 y3                     3                       0\n"
                 "      0 x1          3.0000000001                       1\n"
                 "      1 ~r_1                   3                       0\n");
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    auto a = std::make_shared<MultiCommodityVertex>(1, "a");
    auto b = std::make_shared<MultiCommodityVertex>(1, "b");
    auto ab = std::make_shared<MultiCommodityEdge>(a, b, 1, "ab");
    ab->setCapacityUpperBound(3);
    ab->setCommodityCapacityUpperBound(0, 3);
    a->setCommoditySupplyDemand(0, 3);
    b->setCommoditySupplyDemand(0, -3);
    graph->addEdge(ab);
    Flow flow(graph, 1, LPSolver::CBC_SOLVER);
    EXPECT_EQ(LPSolver::STATUS_OPTIMAL, flow.solve("", false));
    EXPECT_EQ((std::vector<uint32_t>{3}), flows(ab));
    EXPECT_TRUE(flow.validateInflow().empty());
}

// An optimal answer is checked against the problem that was built: the columns' values whole and
// within their bounds, the rows met, the objective that of the values. One that fails is unknown,
// logged at priority 3 with what failed first, stores no flows and is not cached.
TEST(MultiCommodityFlow, AnAnswerThatDoesNotSatisfyTheProblemIsUnknown)
{
    struct Case
    {
        std::string name;
        std::string objective;
        std::string variables;
        /// What the log names; empty for an answer that passes (the optimum 4: x1 = x3 = 2).
        std::string fault;
    };
    auto line = [](const std::string& name, const std::string& value) {
        return name + "                                      " + value + "   (obj:1)\n";
    };
    // The values of x1 to x4.
    auto answer = [&line](const std::string& x1, const std::string& x2, const std::string& x3, const std::string& x4) {
        return line("x1", x1) + line("x2", x2) + line("x3", x3) + line("x4", x4);
    };
    const Case cases[] = {
        {"the optimum", "+4.00000000000000e+00", answer("2", "0", "2", "0"), ""},
        {"values within 1e-9 of whole numbers", "+4.00000000000000e+00",
         answer("2.0000000001", "0", "1.9999999999", "-0.0000000001"), ""},
        {"a column above its bound", "+8.00000000000000e+00", answer("6", "0", "2", "0"),
         "column 'x1' has the value 6, outside its bounds 0 .. 5"},
        {"a value that is not whole", "+4.00000000000000e+00", answer("2", "0", "2.5", "0"),
         "column 'x3' has the value 2.5, which is not a whole number"},
        {"a value just too far from a whole number", "+4.00000000000000e+00", answer("2.000000002", "0", "2", "0"),
         "column 'x1' has the value 2.000000002, which is not a whole number"},
        {"a negative value", "+4.00000000000000e+00", answer("2", "0", "2", "-0.3"),
         "column 'x4' has the value -0.3, which is not a whole number"},
        {"a missing column", "+4.00000000000000e+00", line("x1", "2") + line("x2", "0") + line("x4", "0"),
         "column 'x3' has no value in the answer"},
        {"the columns renamed from x0", "+4.00000000000000e+00",
         line("x0", "2") + line("x1", "0") + line("x2", "2") + line("x3", "0"),
         "column 'x2' has the value 2, outside its bounds 0 .. 0"},
        {"a balance that does not hold", "+3.00000000000000e+00", answer("2", "0", "1", "0"),
         "row 'y6' has the activity -1, not its value 0"},
        {"a sub-capacity exceeded", "+6.00000000000000e+00", answer("2", "0", "2", "3"),
         "row 'y3' has the activity 3, outside its bounds 0 .. 2"},
        {"another objective", "+5.00000000000000e+00", answer("2", "0", "2", "0"),
         "the reported objective 5 is not the objective 4 of the values"},
    };
    StandIns standIns;
    for(const Case& c : cases)
    {
        standIns.scip(scipReport("problem is solved [optimal solution found]", c.objective, c.variables));
        Example example;
        example.e1->setCommodityFlow(0, 7);
        example.e2->setCommodityFlow(1, 6);
        Flow flow(example.graph, 0, LPSolver::SCIP_SOLVER);
        logging::ScopedCapture capture;
        const LPSolver::Status status = flow.solve("", true);
        std::vector<std::string> faults;
        for(const std::string& warning : capture.texts(logging::Warning))
            if(warning.find("tessal::algorithms::MultiCommodityMinCostFlow::solve: ") == 0)
                faults.push_back(warning);
        bool cached = false;
        for(const auto& entry : LPSolver::knownSolutions())
            cached = cached || entry.second.solutionFile == standIns.scipSolution();
        if(c.fault.empty())
        {
            EXPECT_EQ(LPSolver::STATUS_OPTIMAL, status) << c.name;
            EXPECT_EQ((std::vector<uint32_t>{2, 0}), flows(example.e1)) << c.name;
            EXPECT_EQ((std::vector<uint32_t>{2, 0}), flows(example.e2)) << c.name;
            EXPECT_TRUE(flow.validateInflow().empty()) << c.name;
            EXPECT_TRUE(faults.empty()) << c.name;
            EXPECT_TRUE(cached) << c.name;
            continue;
        }
        EXPECT_EQ(LPSolver::STATUS_UNKNOWN, status) << c.name;
        EXPECT_EQ((std::vector<uint32_t>{7, 0}), flows(example.e1)) << c.name;
        EXPECT_EQ((std::vector<uint32_t>{0, 6}), flows(example.e2)) << c.name;
        ASSERT_EQ(1u, faults.size()) << c.name;
        EXPECT_NE(std::string::npos, faults[0].find("the answer of SCIP_SOLVER in '" + standIns.scipSolution() +
                                                    "' does not satisfy the problem '"))
            << faults[0];
        EXPECT_NE(std::string::npos, faults[0].find("': " + c.fault + " -- taken as STATUS_UNKNOWN; no flows are stored"))
            << faults[0];
        EXPECT_FALSE(cached) << c.name;
    }
}

TEST(MultiCommodityFlow, StoreResultErrors)
{
    Example example;
    Flow flow(example.graph, 0, LPSolver::GLPK_SOLVER);
    // An optimal status is needed first: without it storeResult returns before it looks at the
    // edges and none of the errors below could occur.
    ASSERT_EQ(LPSolver::STATUS_OPTIMAL, flow.solve());
    // An edge added after the build has no columns (LEMON iterates it first).
    auto late = std::make_shared<MultiCommodityEdge>(example.c, example.a, 2, "late");
    example.graph->addEdge(late);
    // The graph must keep the edges it had at the build until the result is stored. The column
    // look-up fails for the new edge instead of taking it as unused.
    EXPECT_THROW(flow.storeResult(), std::invalid_argument);
    // Taken out again so that the next error comes from the plain edge and not from this one.
    example.graph->removeEdge(late);
    // A plain edge.
    auto plain = std::make_shared<Edge>(example.c, example.a, "plain");
    example.graph->addEdge(plain);
    EXPECT_EQ("tessal::algorithms::MultiCommodityMinCostFlow::storeResult: cannot cast edge to MultiCommodityEdge",
              thrownText<std::runtime_error>([&] { flow.storeResult(); }));
}

TEST(MultiCommodityFlow, ConstraintLookUps)
{
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    auto a = std::make_shared<MultiCommodityVertex>(1, "a");
    auto b = std::make_shared<MultiCommodityVertex>(1, "b");
    auto first = std::make_shared<MultiCommodityEdge>(a, b, 1, "first");
    auto second = std::make_shared<MultiCommodityEdge>(b, a, 1, "second");
    // A loop at a, so a has two out-edges. LEMON goes by source vertex, which makes the column
    // order first, third, second rather than the order given here.
    auto third = std::make_shared<MultiCommodityEdge>(a, a, 1, "third");
    addInOrder(graph, {a, b}, {first, second, third});
    Flow flow(graph);
    flow.createProblemCPLEX();
    // With one commodity and no trans-flow limits there is one balance row per vertex. They follow
    // the three bundle rows, so counted from 0 the rows 0 to 2 belong to edges, 3 to a and 4 to b.
    ASSERT_EQ(2u, flow.getConstraintVertices().size());

    // The indices count edges from 0 in column order. Repeated ones are merged by the set, and
    // those past the last edge, such as 7 here and 3 below, are ignored.
    EXPECT_EQ((std::set<Edge::Ptr>{first}), flow.edgeConstraints({0, 0, 7}));
    EXPECT_EQ((std::set<Edge::Ptr>{second, third}), flow.edgeConstraints({2, 1, 3}));
    // Row 1 is a bundle row, and rows of edges name no vertex.
    EXPECT_TRUE(flow.vertexConstraints({1}).empty());
    // Row 4 minus the three edge rows is entry 1 of the constraint list, which is b. Row 0 is
    // skipped and the repeated 4 gives one entry.
    EXPECT_EQ((std::set<Flow::VertexCommodity>{{b, 0}}), flow.vertexConstraints({0, 4, 4}));
    EXPECT_EQ((std::set<Flow::VertexCommodity>{{a, 0}, {b, 0}}), flow.vertexConstraints({3, 4}));
    // Unlike the edge look-up, an index past the end is an error here. 5 is the first such row,
    // and the valid 3 beside it does not save the call.
    EXPECT_EQ("tessal::algorithms::MultiCommodityMinCostFlow::vertexConstraints: vertex idx exceeds number of existing "
              "constraints",
              thrownText<std::invalid_argument>([&] { flow.vertexConstraints({3, 5}); }));
    EXPECT_EQ("tessal::algorithms::MultiCommodityMinCostFlow::vertexConstraints: vertex idx exceeds number of existing "
              "constraints",
              thrownText<std::invalid_argument>([&] { flow.vertexConstraints({100}); }));
    // Without indices both look-ups ask the solver for the infeasible constraints, and that
    // request ends in this exception.
    EXPECT_EQ("tessal::algorithms::LPSolver::infeasibleCconstraints: not implemented",
              thrownText<std::runtime_error>([&] { flow.vertexConstraints(); }));
    EXPECT_EQ("tessal::algorithms::LPSolver::infeasibleCconstraints: not implemented",
              thrownText<std::runtime_error>([&] { flow.edgeConstraints(); }));
}

class MultiCommodityFlowFiles : public ::testing::TestWithParam<representation::Type>
{
};

TEST_P(MultiCommodityFlowFiles, ASolvedProblemTravelsThroughAGraphFile)
{
    Example example;
    Flow flow(example.graph, 0, LPSolver::CBC_SOLVER);
    ASSERT_EQ(LPSolver::STATUS_OPTIMAL, flow.solve());
    TemporaryDirectory directory;
    // The file is read back below with the format UNKNOWN, so reading has to find the format
    // without being told.
    const std::string file =
        directory.file(GetParam() == representation::GEXF ? "flow.gexf" : "flow.graphml");
    flow.save(file, GetParam());

    // Another solver than the one that produced the flows: the solver is chosen by the caller of
    // fromFile.
    Flow read = Flow::fromFile(file, representation::UNKNOWN, LPSolver::GLPK_SOLVER);
    EXPECT_EQ(2u, read.getCommodities());
    EXPECT_EQ(BaseGraph::LEMON_DIRECTED_GRAPH, read.getGraph()->getImplementationType());
    // Keyed by label, because reading creates new vertex and edge objects and their order need not
    // match.
    std::map<std::string, std::string> texts;
    for(const Vertex::Ptr& vertex : read.getGraph()->getAllVertices())
        texts[vertex->getLabel()] = std::dynamic_pointer_cast<MultiCommodityVertex>(vertex)->serializeAttributes();
    for(const Edge::Ptr& edge : read.getGraph()->getAllEdges())
        texts[edge->getLabel()] = std::dynamic_pointer_cast<MultiCommodityEdge>(edge)->serializeAttributes() + " " +
                                  edge->getSourceVertex()->getLabel() + "->" + edge->getTargetVertex()->getLabel();
    // The end vertices are compared as well as the attributes, so a reversed or misplaced edge
    // would be found.
    EXPECT_EQ((std::map<std::string, std::string>{
                  {"a", example.a->serializeAttributes()},
                  {"b", example.b->serializeAttributes()},
                  {"c", example.c->serializeAttributes()},
                  {"e1", example.e1->serializeAttributes() + " a->b"},
                  {"e2", example.e2->serializeAttributes() + " b->c"},
              }),
              texts);
    // The flows came along; the sub-capacity map did not, so the read problem lets commodity 1
    // use e2 up to its capacity of 3.
    for(const Edge::Ptr& edge : read.getGraph()->getAllEdges())
    {
        auto mc = std::dynamic_pointer_cast<MultiCommodityEdge>(edge);
        EXPECT_EQ((std::vector<uint32_t>{2, 0}), mc->getCommodityFlows());
        EXPECT_TRUE(mc->getSubCapacityUpperBounds().empty());
    }
    // Runs before the new solve, so it judges the flows that came from the file.
    EXPECT_TRUE(read.validateInflow().empty());
    EXPECT_EQ(LPSolver::STATUS_OPTIMAL, read.solve());
    EXPECT_EQ(4.0, read.getCost());
    // One row fewer than the ten of the original, because the sub-capacity row of e2 is gone. The
    // trans-flow row of b is still there, so vertex limits survive the file.
    EXPECT_EQ(9u, read.getNumberOfRows());
}

INSTANTIATE_TEST_SUITE_P(Formats, MultiCommodityFlowFiles, ::testing::Values(representation::GEXF, representation::GRAPHML),
                         [](const ::testing::TestParamInfo<representation::Type>& info) {
                             // Used as part of the test name, as backendName is for the graph
                             // backends.
                             return info.param == representation::GEXF ? std::string("GEXF") : std::string("GraphML");
                         });

TEST(MultiCommodityFlow, FileErrorsPassThrough)
{
    TemporaryDirectory directory;
    EXPECT_THROW(Flow::fromFile(directory.file("missing.gexf")), std::invalid_argument);
    // A graph without vertices and edges can be held by a flow, and even solved, but not saved.
    Flow empty(BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH));
    EXPECT_THROW(empty.save(directory.file("empty.gexf")), std::invalid_argument);
}

// With a limit on the size of files, the solver programs stop writing their solution files in
// the middle (glpsol exits 1, cbc and clp 0): the cut-off answer is unknown and stores no flows.
TEST(MultiCommodityFlow, ACutOffSolutionFileStoresNoFlows)
{
    for(LPSolver::Type type : {LPSolver::GLPK_SOLVER, LPSolver::CBC_SOLVER, LPSolver::CLP_SOLVER})
    {
        const std::string& what = LPSolver::TypeTxt.at(type);
        Grid grid(5);
        Flow flow(grid.graph, 0, type);
        // The sizes of the problem file and the solution file of a whole run.
        TemporaryDirectory directory;
        const std::string prefix = directory.file("whole");
        ASSERT_EQ(LPSolver::STATUS_OPTIMAL, flow.solve(prefix, false)) << what;
        EXPECT_FALSE(grid.untouched()) << what;
        EXPECT_TRUE(flow.validateInflow().empty()) << what;
        const size_t problem = test::readFile(prefix + ".problem").size();
        const size_t solution = test::readFile(prefix + ".solution").size();
        ASSERT_LT(problem + 2000, solution) << what;

        Grid cut(5);
        Flow cutFlow(cut.graph, 0, type);
        logging::ScopedCapture capture;
        LPSolver::Status status;
        {
            test::FileSizeLimit limit((problem + solution) / 2);
            status = cutFlow.solve("", false);
        }
        EXPECT_EQ(LPSolver::STATUS_UNKNOWN, status) << what;
        EXPECT_TRUE(cut.untouched()) << what;
        bool logged = false;
        for(const std::string& warning : capture.texts(logging::Warning))
            logged = logged || warning.find("-solution.lp' is incomplete: ") != std::string::npos;
        EXPECT_TRUE(logged) << what;
    }
}

// glpsol's values come at full precision (its report prints 1234567 as 1.23457e+06); cbc and clp
// print 8 significant digits, so 123456789 comes back from them as 123456790, above the capacity:
// that answer is unknown rather than a flow over the capacity.
TEST(MultiCommodityFlow, LargeFlowsAreExactOrUnknown)
{
    struct Case
    {
        LPSolver::Type type;
        uint32_t units;
        LPSolver::Status status;
    };
    const Case cases[] = {
        {LPSolver::GLPK_SOLVER, 1234567, LPSolver::STATUS_OPTIMAL},
        {LPSolver::GLPK_SOLVER, 123456789, LPSolver::STATUS_OPTIMAL},
        {LPSolver::CBC_SOLVER, 1234567, LPSolver::STATUS_OPTIMAL},
        {LPSolver::CLP_SOLVER, 1234567, LPSolver::STATUS_OPTIMAL},
        {LPSolver::CBC_SOLVER, 123456789, LPSolver::STATUS_UNKNOWN},
        {LPSolver::CLP_SOLVER, 123456789, LPSolver::STATUS_UNKNOWN},
    };
    for(const Case& c : cases)
    {
        const std::string what = LPSolver::TypeTxt.at(c.type) + " " + std::to_string(c.units);
        BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
        auto a = std::make_shared<MultiCommodityVertex>(1, "a");
        auto b = std::make_shared<MultiCommodityVertex>(1, "b");
        auto ab = std::make_shared<MultiCommodityEdge>(a, b, 1, "ab");
        ab->setCapacityUpperBound(c.units);
        ab->setCommodityCapacityUpperBound(0, c.units);
        a->setCommoditySupplyDemand(0, static_cast<int32_t>(c.units));
        b->setCommoditySupplyDemand(0, -static_cast<int32_t>(c.units));
        graph->addEdge(ab);
        Flow flow(graph, 1, c.type);
        logging::ScopedCapture capture;
        EXPECT_EQ(c.status, flow.solve("", false)) << what;
        if(c.status == LPSolver::STATUS_OPTIMAL)
        {
            EXPECT_EQ((std::vector<uint32_t>{c.units}), flows(ab)) << what;
            EXPECT_EQ(static_cast<double>(c.units), flow.getCost()) << what;
        }
        else
        {
            EXPECT_EQ((std::vector<uint32_t>{0}), flows(ab)) << what;
            EXPECT_TRUE(warned(capture, {"' does not satisfy the problem '",
                                         ": column 'x1' has the value 123456790, outside its bounds 0 .. 123456789"}))
                << what;
        }
    }
}

// Two commodities crossing a ring of four vertices whose links each carry one unit in either
// direction (a link u-v is the edges u->m, v->m, m->n of capacity 1, n->u and n->v): no integral
// flow routes both, half of each commodity on each side does. clp answers with that relaxation,
// which the check refuses; cbc and glpsol find the problem infeasible.
TEST(MultiCommodityFlow, ClpsFractionalAnswerIsUnknown)
{
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    std::vector<MultiCommodityVertex::Ptr> ring;
    for(int i = 0; i < 4; ++i)
    {
        ring.push_back(std::make_shared<MultiCommodityVertex>(2, "r" + std::to_string(i)));
        graph->addVertex(ring.back());
    }
    auto connect = [&](const MultiCommodityVertex::Ptr& from, const MultiCommodityVertex::Ptr& to, uint32_t capacity) {
        auto edge = std::make_shared<MultiCommodityEdge>(from, to, 2);
        edge->setCapacityUpperBound(capacity);
        edge->setCommodityCapacityUpperBound(0, capacity);
        edge->setCommodityCapacityUpperBound(1, capacity);
        graph->addEdge(edge);
    };
    for(int i = 0; i < 4; ++i)
    {
        const MultiCommodityVertex::Ptr& u = ring[i];
        const MultiCommodityVertex::Ptr& v = ring[(i + 1) % 4];
        auto m = std::make_shared<MultiCommodityVertex>(2, "m" + std::to_string(i));
        auto n = std::make_shared<MultiCommodityVertex>(2, "n" + std::to_string(i));
        graph->addVertex(m);
        graph->addVertex(n);
        connect(u, m, 9);
        connect(v, m, 9);
        connect(m, n, 1);
        connect(n, u, 9);
        connect(n, v, 9);
    }
    ring[0]->setCommoditySupplyDemand(0, 1);
    ring[2]->setCommoditySupplyDemand(0, -1);
    ring[1]->setCommoditySupplyDemand(1, 1);
    ring[3]->setCommoditySupplyDemand(1, -1);

    for(LPSolver::Type type : {LPSolver::CBC_SOLVER, LPSolver::GLPK_SOLVER})
        EXPECT_EQ(LPSolver::STATUS_INFEASIBLE, Flow(graph, 0, type).solve("", false)) << LPSolver::TypeTxt.at(type);
    Flow flow(graph, 0, LPSolver::CLP_SOLVER);
    logging::ScopedCapture capture;
    EXPECT_EQ(LPSolver::STATUS_UNKNOWN, flow.solve("", false));
    EXPECT_TRUE(warned(capture, {"the answer of CLP_SOLVER in '",
                                 "has the value 0.5, which is not a whole number -- taken as STATUS_UNKNOWN"}));
    for(const Edge::Ptr& edge : graph->getAllEdges())
        EXPECT_EQ((std::vector<uint32_t>{0, 0}), flows(std::dynamic_pointer_cast<MultiCommodityEdge>(edge)));
}

// The files under a prefix belong to the solve that returned: a solve decided without a solver
// removes those of an earlier solve, so that no caller pairs the new status with the old problem.
TEST(MultiCommodityFlow, ASolveWithoutASolverRemovesTheFilesUnderItsPrefix)
{
    struct Case
    {
        std::string name;
        std::function<void(Example&)> change;
        LPSolver::Status status;
    };
    const Case cases[] = {
        {"a vertex without edges that has a supply",
         [](Example& e) {
             auto alone = std::make_shared<MultiCommodityVertex>(2, "alone");
             alone->setCommoditySupplyDemand(0, 1);
             e.graph->addVertex(alone);
         },
         LPSolver::STATUS_INFEASIBLE},
        {"a problem without columns",
         [](Example& e) {
             e.graph->removeEdge(e.e1);
             e.graph->removeEdge(e.e2);
             e.a->setCommoditySupplyDemand(0, 0);
             e.c->setCommoditySupplyDemand(0, 0);
             e.b->setCommodityMinTransFlow(0, 0);
         },
         LPSolver::STATUS_OPTIMAL},
        {"a row that 0 cannot meet", [](Example& e) { e.a->setCommodityMinTransFlow(1, 1); },
         LPSolver::STATUS_INFEASIBLE},
    };
    for(const Case& c : cases)
    {
        TemporaryDirectory directory;
        const std::string prefix = directory.file("run");
        Example example;
        Flow flow(example.graph, 0, LPSolver::GLPK_SOLVER);
        ASSERT_EQ(LPSolver::STATUS_OPTIMAL, flow.solve(prefix, false)) << c.name;
        ASSERT_TRUE(boost::filesystem::exists(prefix + ".problem")) << c.name;
        ASSERT_TRUE(boost::filesystem::exists(prefix + ".solution")) << c.name;
        c.change(example);
        test::ScopedPath noSolvers("/nonexistent");
        EXPECT_EQ(c.status, flow.solve(prefix, false)) << c.name;
        EXPECT_FALSE(boost::filesystem::exists(prefix + ".problem")) << c.name;
        EXPECT_FALSE(boost::filesystem::exists(prefix + ".solution")) << c.name;
        // Nothing to remove is no error.
        EXPECT_EQ(c.status, flow.solve(prefix, false)) << c.name;
    }
}

// A solver that writes no solution file: the solve returns its status and says so, with or
// without a prefix, instead of failing to copy the missing file; the prefix keeps nothing.
TEST(MultiCommodityFlow, ASolverThatWritesNoSolutionFile)
{
    TemporaryDirectory directory;
    const std::string prefix = directory.file("run");
    Example example;
    Flow flow(example.graph, 0, LPSolver::GLPK_SOLVER);
    ASSERT_EQ(LPSolver::STATUS_OPTIMAL, flow.solve(prefix, false));
    StandIns standIns;
    standIns.failingGlpsol();
    for(const std::string& given : {prefix, std::string()})
    {
        example.e1->setCommodityFlow(0, 7);
        logging::ScopedCapture capture;
        LPSolver::Status status = LPSolver::STATUS_OPTIMAL;
        EXPECT_NO_THROW(status = flow.solve(given, false)) << given;
        EXPECT_EQ(LPSolver::STATUS_UNKNOWN, status) << given;
        EXPECT_TRUE(warned(capture, {"tessal::algorithms::MultiCommodityMinCostFlow::solve: GLPK_SOLVER wrote no "
                                     "solution file '"}))
            << given;
        EXPECT_FALSE(boost::filesystem::exists(prefix + ".problem")) << given;
        EXPECT_FALSE(boost::filesystem::exists(prefix + ".solution")) << given;
        EXPECT_EQ((std::vector<uint32_t>{7, 0}), flows(example.e1)) << given;
    }
}
