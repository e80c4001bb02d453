// Floyd-Warshall on every backend: the rules for parallel edges, loops, rounding noise and
// negative cycles; the same values as the algorithm run on a lazily filled ordered map, on random
// graphs with parallel edges, loops and negative cycles; and NetworkX's floyd_warshall on random
// simple digraphs (/usr/bin/python3).
#include "support/TestSupport.hpp"

#include <tessal/algorithms/FloydWarshall.hpp>

#include <vardek/util/Process.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <sstream>

using namespace tessal;
using tessal::algorithms::FloydWarshall;
using tessal::test::thrownText;

namespace {

const double kInfinity = std::numeric_limits<double>::infinity();
// Thrown by the reference below and expected from the library, so that the two can be compared by
// their messages.
const std::string kNegativeCycle = "tessal::algorithms::FloydWarshall::allShortestPaths: negative cycle detected";

/// The algorithm as the look-ups of a lazily filled map do it, step by step: the reference for the
/// matrix version's values.
FloydWarshall::DistanceMap mapFloydWarshall(const BaseGraph::Ptr& graph, const FloydWarshall::EdgeWeight& weight,
                                            bool detectNegativeCycle)
{
    // Zeros go in first and edges second, so a loop overwrites the 0 of its vertex whatever its
    // length.
    FloydWarshall::DistanceMap d;
    for(VertexIterator::Ptr v = graph->getVertexIterator(); v->next();)
        d[{v->current(), v->current()}] = 0;
    // Plain assignment makes the last parallel edge count, not the shortest. The ends are read
    // from the edge, so an end that is not in the graph gets an entry as well.
    for(EdgeIterator::Ptr e = graph->getEdgeIterator(); e->next();)
        d[{e->current()->getSourceVertex(), e->current()->getTargetVertex()}] = weight(e->current());
    // k, the intermediate vertex, must be the outermost loop: a pass over all pairs i, j relies on
    // the paths through the earlier k being complete.
    for(VertexIterator::Ptr k = graph->getVertexIterator(); k->next();)
        for(VertexIterator::Ptr i = graph->getVertexIterator(); i->next();)
        {
            // Read once before the loop over j and kept, even if the step j = k then lowers the
            // entry of i and k. Reading it again for each j could change the values when the
            // diagonal is negative.
            const double dik = FloydWarshall::getDistanceLazy(d, i->current(), k->current());
            for(VertexIterator::Ptr j = graph->getVertexIterator(); j->next();)
            {
                // A look-up of an absent pair stores infinity. This is how the result comes to
                // hold an entry for every pair of the graph's vertices, reachable or not.
                const double dij = FloydWarshall::getDistanceLazy(d, i->current(), j->current());
                const double dkj = FloydWarshall::getDistanceLazy(d, k->current(), j->current());
                const double c = dkj + dik;
                if(j->current() != i->current())
                {
                    // Strictly less, so a tie keeps the entry, and infinity never replaces
                    // infinity.
                    if(c < dij)
                        d[{i->current(), j->current()}] = c;
                }
                else if(!(std::fabs(c) < std::numeric_limits<double>::epsilon()) && c < dij)
                {
                    // Reached only if the candidate beats the present diagonal and is at least
                    // epsilon away from 0. A loop of -1 gets here with k = i = j: the candidate -1
                    // + -1 = -2 is below -1.
                    if(detectNegativeCycle && c < 0)
                        throw std::runtime_error(kNegativeCycle);
                    // Without detection the diagonal keeps falling, and later steps build on it: a
                    // single vertex with a loop of -1 ends at -2, not -1.
                    d[{i->current(), i->current()}] = c;
                }
            }
        }
    return d;
}

/// "from->to=distance" for every entry, sorted by the labels.
std::vector<std::string> describe(const FloydWarshall::DistanceMap& distances)
{
    // Numbers print with the stream's default of six significant digits, and an unreachable pair
    // as "inf". The NetworkX script below prints in the same form, so the two must change
    // together.
    std::vector<std::string> lines;
    for(const auto& entry : distances)
    {
        std::ostringstream line;
        line << entry.first.first->getLabel() << "->" << entry.first.second->getLabel() << "=" << entry.second;
        lines.push_back(line.str());
    }
    // Makes the result independent of how the map orders its vertex keys.
    std::sort(lines.begin(), lines.end());
    return lines;
}

/// A graph of one backend with labelled vertices and edges whose lengths a table gives.
class FloydWarshallGraph : public ::testing::TestWithParam<BaseGraph::ImplementationType>
{
protected:
    // Each test starts with an empty graph of the backend under test. Tests that build several
    // graphs replace it and must then clear both tables as well.
    FloydWarshallGraph() : graph(BaseGraph::getInstance(GetParam())) {}

    Vertex::Ptr vertex(const std::string& label)
    {
        // The first use of a label creates an empty entry, which is filled through this reference.
        // Later uses return the same vertex and do not add it to the graph again.
        auto& v = vertices[label];
        if(!v)
        {
            v = std::make_shared<Vertex>(label);
            graph->addVertex(v);
        }
        return v;
    }
    /// An edge from..to labelled "<from><to>#<n>", of the given length.
    void edge(const std::string& from, const std::string& to, double length)
    {
        // The number is the count of lengths so far, taken before this edge is entered: the first
        // edge from 0 to 1 is "01#0", and parallel edges get different labels.
        auto e = std::make_shared<Edge>(vertex(from), vertex(to), from + to + "#" + std::to_string(lengths.size()));
        // Keyed by address, which does not keep the edge alive; the graph does that. Entries must
        // not outlive their graph, as a new edge could get an old address.
        lengths[e.get()] = length;
        graph->addEdge(e);
    }
    FloydWarshall::EdgeWeight weight()
    {
        // Reads the table at the time of the call, so lengths changed after weight() still count.
        // An edge that is not in the table throws std::out_of_range.
        return [this](const Edge::Ptr& e) { return lengths.at(e.get()); };
    }
    double distance(const FloydWarshall::DistanceMap& d, const std::string& from, const std::string& to)
    {
        // Throws for an unknown label or an absent pair, so a missing entry cannot pass for a
        // distance.
        return d.at({vertices.at(from), vertices.at(to)});
    }

    BaseGraph::Ptr graph;
    std::map<std::string, Vertex::Ptr> vertices;
    std::map<const Edge*, double> lengths;
};

std::string backendName(const ::testing::TestParamInfo<BaseGraph::ImplementationType>& info)
{
    return info.param == BaseGraph::LEMON_DIRECTED_GRAPH ? "Lemon" : info.param == BaseGraph::BOOST_DIRECTED_GRAPH ? "Boost" : "Snap";
}

} // namespace

TEST_P(FloydWarshallGraph, EmptyGraphAndOneVertex)
{
    // Without vertices there are no pairs, hence an empty map.
    EXPECT_TRUE(FloydWarshall::allShortestPaths(graph, weight(), true).empty());
    vertex("v");
    EXPECT_EQ(std::vector<std::string>{"v->v=0"}, describe(FloydWarshall::allShortestPaths(graph, weight(), true)));
    // No edge, so the empty function is never called.
    EXPECT_EQ(1u, FloydWarshall::allShortestPaths(graph, FloydWarshall::EdgeWeight(), true).size());
}

TEST_P(FloydWarshallGraph, PathsAndUnreachablePairs)
{
    edge("a", "b", 1);
    edge("b", "c", 2);
    // Three vertices give 3 * 3 = 9 entries, unreachable pairs included. The path from a to c sums
    // to 1 + 2 = 3.
    EXPECT_EQ((std::vector<std::string>{"a->a=0", "a->b=1", "a->c=3", "b->a=inf", "b->b=0", "b->c=2", "c->a=inf",
                                        "c->b=inf", "c->c=0"}),
              describe(FloydWarshall::allShortestPaths(graph, weight(), true)));
}

// The cycle is -2 + 1 + 1.5 = 0.5 long. As that is not below 0, the diagonal stays 0 and detection
// has nothing to report, although one edge is negative.
TEST_P(FloydWarshallGraph, NegativeEdgesWithoutANegativeCycle)
{
    edge("a", "b", -2);
    edge("b", "c", 1);
    edge("c", "a", 1.5);
    const FloydWarshall::DistanceMap d = FloydWarshall::allShortestPaths(graph, weight(), true);
    EXPECT_EQ(-1, distance(d, "a", "c"));
    EXPECT_EQ(2.5, distance(d, "b", "a"));
    // From c through a: 1.5 - 2 = -0.5.
    EXPECT_EQ(-0.5, distance(d, "c", "b"));
    EXPECT_EQ(0, distance(d, "a", "a"));
}

TEST_P(FloydWarshallGraph, TheLastParallelEdgeInIterationOrderWins)
{
    // Placeholder lengths: which of the two edges the backend lists first is known only once both
    // are in the graph.
    edge("a", "b", 0);
    edge("a", "b", 0);
    // Lengths by position in the backend's edge order: 1 first, then 5.
    std::vector<Edge::Ptr> order = graph->getAllEdges();
    lengths[order[0].get()] = 1;
    lengths[order[1].get()] = 5;
    // 5 is the length of the later edge; taking the minimum would give 1.
    EXPECT_EQ(5, distance(FloydWarshall::allShortestPaths(graph, weight(), true), "a", "b"));
}

TEST_P(FloydWarshallGraph, ALoopReplacesTheZeroOfItsVertex)
{
    // The 3 stays because going round twice, 3 + 3 = 6, is no shorter.
    edge("v", "v", 3);
    EXPECT_EQ(3, distance(FloydWarshall::allShortestPaths(graph, weight(), true), "v", "v"));

    // A shorter cycle through the vertex replaces the loop's length.
    edge("v", "w", 1);
    edge("w", "v", 1);
    // v -> w -> v is 1 + 1 = 2, shorter than the loop's 3. The same cycle seen from w competes
    // with 0 and loses, so w keeps its 0.
    EXPECT_EQ(2, distance(FloydWarshall::allShortestPaths(graph, weight(), true), "v", "v"));
    EXPECT_EQ(0, distance(FloydWarshall::allShortestPaths(graph, weight(), true), "w", "w"));
}

TEST_P(FloydWarshallGraph, NegativeLoop)
{
    edge("v", "v", -1);
    EXPECT_EQ(kNegativeCycle, thrownText<std::runtime_error>([&] { FloydWarshall::allShortestPaths(graph, weight(), true); }));
    // EXPECT_GT(0, x) asks for x < 0. Only the sign is checked, since the amount depends on how
    // often the algorithm goes round the loop.
    EXPECT_GT(0, distance(FloydWarshall::allShortestPaths(graph, weight(), false), "v", "v"));
}

TEST_P(FloydWarshallGraph, NegativeCycle)
{
    // The cycle a, b, c has length 1 - 3 + 1 = -1; d hangs off it, so its distances are affected
    // too.
    edge("a", "b", 1);
    edge("b", "c", -3);
    edge("c", "a", 1);
    edge("c", "d", 1);
    EXPECT_EQ(kNegativeCycle, thrownText<std::runtime_error>([&] { FloydWarshall::allShortestPaths(graph, weight(), true); }));
    const FloydWarshall::DistanceMap d = FloydWarshall::allShortestPaths(graph, weight(), false);
    EXPECT_GT(0, distance(d, "a", "a"));
    // With a negative cycle there is no shortest length to write down. The values result from the
    // order of the steps, so they are compared with those of the reference.
    EXPECT_EQ(mapFloydWarshall(graph, weight(), false), d);
}

TEST_P(FloydWarshallGraph, ACycleWithinRoundingOfZeroLeavesTheDiagonal)
{
    edge("a", "b", 0.1);
    edge("b", "a", -0.1);
    const FloydWarshall::DistanceMap d = FloydWarshall::allShortestPaths(graph, weight(), true);
    EXPECT_EQ(0, distance(d, "a", "a"));
    EXPECT_EQ(0, distance(d, "b", "b"));

    // A cycle of length -2^-53 is taken for noise, one of -2^-51 is a negative cycle.
    edge("c", "d", 0.5);
    // 0.5 + 2^-53 is exactly representable, so the cycle's sum is -2^-53 without rounding. That is
    // below epsilon, 2^-52, in size, so the diagonal stays exactly 0 and nothing is thrown.
    edge("d", "c", -(0.5 + std::ldexp(1.0, -53)));
    const FloydWarshall::DistanceMap noise = FloydWarshall::allShortestPaths(graph, weight(), true);
    EXPECT_EQ(0, distance(noise, "c", "c"));
    EXPECT_EQ(0, distance(noise, "d", "d"));
    edge("e", "f", 0.5);
    // -2^-51 is twice epsilon in size and therefore counts as a real cycle.
    edge("f", "e", -(0.5 + std::ldexp(1.0, -51)));
    EXPECT_EQ(kNegativeCycle, thrownText<std::runtime_error>([&] { FloydWarshall::allShortestPaths(graph, weight(), true); }));
}

// A NaN length compared false with every candidate, so it stayed and hid the paths through its
// pair: 0->1 of NaN beside 0->2->1 gave d(0, 1) = NaN and d(0, 3) = +infinity. Infinite lengths
// keep their meaning.
TEST_P(FloydWarshallGraph, ANaNLengthIsRefusedAndInfiniteLengthsKeepTheirMeaning)
{
    struct Case
    {
        double length;
        // If not empty, the call must fail with this text, and the two distances are not looked
        // at.
        std::string error;
        double d01, d03;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // With +infinity the edge 0->1 is as good as absent, so the detour over 2 gives 1 + 1 = 2, and
    // 3 on to vertex 3. With -infinity the edge wins, and adding 1 leaves -infinity.
    const std::vector<Case> cases = {
        {nan, "tessal::algorithms::FloydWarshall::allShortestPaths: the length of edge '01#0' is NaN", 0, 0},
        {kInfinity, "", 2, 3},
        {-kInfinity, "", -kInfinity, -kInfinity},
    };
    for(const Case& c : cases)
    {
        // A fresh graph with cleared tables for each case. The cleared lengths also restart the
        // numbering, which the '01#0' in the expected message relies on.
        graph = BaseGraph::getInstance(GetParam());
        vertices.clear();
        lengths.clear();
        edge("0", "1", c.length);
        edge("0", "2", 1);
        edge("2", "1", 1);
        edge("1", "3", 1);
        // A NaN must be refused whether or not negative cycles are looked for.
        for(bool detect : {true, false})
        {
            if(!c.error.empty())
            {
                EXPECT_EQ(c.error, thrownText<std::invalid_argument>([&] { FloydWarshall::allShortestPaths(graph, weight(), detect); }));
                continue;
            }
            const FloydWarshall::DistanceMap d = FloydWarshall::allShortestPaths(graph, weight(), detect);
            EXPECT_EQ(c.d01, distance(d, "0", "1")) << c.length;
            EXPECT_EQ(c.d03, distance(d, "0", "3")) << c.length;
            EXPECT_EQ(0, distance(d, "0", "0")) << c.length;
        }
    }
}

TEST_P(FloydWarshallGraph, FailuresOfTheLengthFunctionReachTheCaller)
{
    edge("a", "b", 1);
    // One edge is enough to make the algorithm call the empty function, which then throws; on a
    // graph without edges the same argument is accepted.
    EXPECT_THROW(FloydWarshall::allShortestPaths(graph, FloydWarshall::EdgeWeight(), true), std::bad_function_call);
    // The exception must arrive with its own type and text, neither wrapped nor replaced.
    EXPECT_EQ("no length", thrownText<std::logic_error>([&] {
                  FloydWarshall::allShortestPaths(graph, [](const Edge::Ptr&) -> double { throw std::logic_error("no length"); },
                                                  true);
              }));
}

TEST_P(FloydWarshallGraph, AnEdgeMovedOffTheGraphKeepsItsLength)
{
    edge("a", "b", 1);
    auto stranger = std::make_shared<Vertex>("x");
    // Changes the edge only; x itself is never added to the graph.
    graph->getAllEdges()[0]->setTargetVertex(stranger);
    // Entered directly, because vertex("x") would make another vertex and add it to the graph.
    vertices["x"] = stranger;
    const FloydWarshall::DistanceMap d = FloydWarshall::allShortestPaths(graph, weight(), true);
    // The reference yields five entries: the four pairs of a and b, and a->x from the edge. There
    // is none for x->x, as x is not among the graph's vertices, and the equality demands the same
    // of the library.
    EXPECT_EQ(mapFloydWarshall(graph, weight(), true), d);
    EXPECT_EQ(1, distance(d, "a", "x"));
    EXPECT_EQ(kInfinity, distance(d, "a", "b"));
}

TEST(FloydWarshallLazy, AMissingPairIsStoredAsInfinity)
{
    FloydWarshall::DistanceMap d;
    auto a = std::make_shared<Vertex>("a");
    auto b = std::make_shared<Vertex>("b");
    d[{a, a}] = -4;
    EXPECT_EQ(-4, FloydWarshall::getDistanceLazy(d, a, a));
    // The look-up changes the map it reads: the pair a, b is now stored, which takes the size from
    // 1 to 2.
    EXPECT_EQ(kInfinity, FloydWarshall::getDistanceLazy(d, a, b));
    EXPECT_EQ(2u, d.size());
    EXPECT_EQ(kInfinity, d.at({a, b}));
}

// The matrix gives exactly the values of the map's look-ups: random graphs with parallel edges,
// loops and real lengths of both signs, with and without negative cycles.
TEST_P(FloydWarshallGraph, SameValuesAsTheLookUpsOfALazyMap)
{
    // A fixed seed per backend makes a failing round repeatable on the same build and gives the
    // backends different graphs.
    std::mt19937 random(7 + static_cast<unsigned>(GetParam()));
    for(int round = 0; round < 12; ++round)
    {
        graph = BaseGraph::getInstance(GetParam());
        vertices.clear();
        lengths.clear();
        // Sizes run from 1 to 34 vertices.
        const int n = 1 + round * 3;
        std::uniform_int_distribution<int> pick(0, n - 1);
        // Every third round allows lengths down to -1, which makes negative cycles likelier; the
        // others stop at -0.2.
        std::uniform_real_distribution<double> length(round % 3 == 0 ? -1.0 : -0.2, 3.0);
        // All vertices are entered first, so those that no edge happens to touch are in the graph
        // too.
        for(int v = 0; v < n; ++v)
            vertex("v" + std::to_string(v));
        for(int e = 0; e < 3 * n; ++e)
            edge("v" + std::to_string(pick(random)), "v" + std::to_string(pick(random)), length(random));
        for(bool detect : {false, true})
        {
            // Must equal the text that thrownText gives when nothing is thrown; rounds without an
            // error are compared by it.
            std::string expectedError = "(no exception)";
            FloydWarshall::DistanceMap expected;
            try
            {
                expected = mapFloydWarshall(graph, weight(), detect);
            }
            catch(const std::runtime_error& e)
            {
                expectedError = e.what();
            }
            // Either both throw the same message or neither throws. The maps are compared only if
            // the library returns, and then with ==, without a tolerance: the additions must be
            // the same ones.
            EXPECT_EQ(expectedError, thrownText<std::runtime_error>([&] {
                          FloydWarshall::DistanceMap d = FloydWarshall::allShortestPaths(graph, weight(), detect);
                          EXPECT_EQ(expected, d) << "round " << round;
                      })) << "round " << round;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, FloydWarshallGraph,
                         ::testing::Values(BaseGraph::LEMON_DIRECTED_GRAPH, BaseGraph::BOOST_DIRECTED_GRAPH,
                                           BaseGraph::SNAP_DIRECTED_GRAPH),
                         backendName);

// NetworkX takes the minimum of parallel edges and keeps 0 for a loop, so the graphs are simple
// and loop-free; integer lengths (negative ones through vertex potentials, so that no cycle is
// negative) keep every sum exact.
TEST(FloydWarshallNetworkX, SameDistancesAsNetworkX)
{
    test::TemporaryDirectory directory;
    const std::string file = directory.file("graphs.txt");
    std::ofstream out(file);
    // The lengths are keyed by edge address, so each table is kept together with the graph that
    // holds its edges.
    std::vector<std::pair<BaseGraph::Ptr, std::map<const Edge*, double>>> graphs;
    std::mt19937 random(20240611);
    for(int round = 0; round < 6; ++round)
    {
        // Sizes run from 5 to 50 vertices.
        const int n = 5 + round * 9;
        BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
        Vertex::PtrList vs;
        std::vector<int> potential;
        std::uniform_int_distribution<int> potentials(-20, 20), base(0, 30);
        for(int v = 0; v < n; ++v)
        {
            vs.push_back(std::make_shared<Vertex>("v" + std::to_string(v)));
            graph->addVertex(vs.back());
            potential.push_back(potentials(random));
        }
        std::map<const Edge*, double> lengths;
        // Sparse and dense graphs in turn; the sparse ones are likelier to have unreachable pairs.
        std::bernoulli_distribution present(round % 2 == 0 ? 0.15 : 0.5);
        out << "graph " << n << "\n";
        for(int u = 0; u < n; ++u)
            for(int v = 0; v < n; ++v)
                if(u != v && present(random))
                {
                    auto e = std::make_shared<Edge>(vs[u], vs[v]);
                    graph->addEdge(e);
                    // Along a cycle the potentials cancel, leaving a sum of base lengths, which is
                    // never negative. A single edge can be: base 3 from potential 5 to 20 gives 3
                    // + 5 - 20 = -12.
                    lengths[e.get()] = base(random) + potential[u] - potential[v];
                    out << "v" << u << " v" << v << " " << lengths[e.get()] << "\n";
                }
        graphs.emplace_back(graph, lengths);
    }
    // Flushes the file before the other process reads it.
    out.close();

    // Nodes are added by count before any edge, so isolated ones appear in the output as well.
    // Each line reads "<graph> <from>-><to>=<distance>". A path has at most 49 edges, so a
    // distance is at most 49 * 30 + 40 = 1510 and fits the six digits of %g.
    const std::string script = R"(
import sys, networkx as nx
graphs = []
for line in open(sys.argv[1]):
    words = line.split()
    if words[0] == "graph":
        g = nx.DiGraph()
        g.add_nodes_from("v%d" % i for i in range(int(words[1])))
        graphs.append(g)
    else:
        graphs[-1].add_edge(words[0], words[1], weight=float(words[2]))
for number, g in enumerate(graphs):
    d = nx.floyd_warshall(g)
    for u in d:
        for v in d[u]:
            x = d[u][v]
            print("%d %s->%s=%s" % (number, u, v, "inf" if x == float("inf") else "%g" % x))
)";
    const vardek::util::ProcessResult result = vardek::util::runProcess({"/usr/bin/python3", "-c", script, file});
    // Stops here if Python or NetworkX is not available or the script fails, and shows what it
    // wrote to its error output.
    ASSERT_EQ(0, result.exitStatus) << result.errorOutput;
    std::map<int, std::vector<std::string>> networkx;
    std::istringstream lines(result.output);
    for(std::string line; std::getline(lines, line);)
    {
        // The first blank separates the graph's number from the rest, which is already in the form
        // that `describe` gives.
        const std::size_t blank = line.find(' ');
        networkx[std::stoi(line.substr(0, blank))].push_back(line.substr(blank + 1));
    }
    for(std::size_t number = 0; number < graphs.size(); ++number)
    {
        const auto& lengths = graphs[number].second;
        std::vector<std::string> expected = networkx[static_cast<int>(number)];
        // Sorted by the same rule as in `describe`, since the script prints in the order of
        // NetworkX's dictionaries.
        std::sort(expected.begin(), expected.end());
        // Detection is on, so this also checks that cycles of length 0, which base lengths of 0
        // allow, are not reported as negative.
        const FloydWarshall::DistanceMap d = FloydWarshall::allShortestPaths(
            graphs[number].first, [&lengths](const Edge::Ptr& e) { return lengths.at(e.get()); }, true);
        EXPECT_EQ(expected, describe(d)) << "graph " << number;
        EXPECT_EQ(graphs[number].first->getVertexCount() * graphs[number].first->getVertexCount(), d.size());
    }
}
