// The problem model and its CPLEX LP text: exact texts, the model's errors, the temporary file,
// and that the real glpsol and cbc take what is written and solve the problem it describes.
#include "LpTestSupport.hpp"
#include "support/TestSupport.hpp"

#include <tessal/algorithms/lp/Problem.hpp>
#include <vardek/logging/Logger.hpp>

#include <boost/filesystem.hpp>
#include <cmath>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace tessal::algorithms::lp;
using namespace tessal::test;
using tessal::algorithms::LPSolver;
namespace logging = vardek::logging;

namespace {

// Checks the problem model in two ways: the exact text it writes, and what glpsol, cbc and clp
// make of that text. Tests build a problem with the small helpers, turn it into text with
// toString, and compare the whole text or one line of it. Problems that solvers must accept then
// go through expectSolversTakeIt, which saves them to a temporary file and asks glpsol and cbc
// about it. Refusals are compared by their exception message, mostly in full. The last tests give
// answerFault made-up values and need no solver. Tests that count files share the temporary
// directory, so each takes its count before it tries to save.
Column column(const std::string& name, double cost, double lower = 0, double upper = 10)
{
    return Column(name, Bounds(lower, upper, DOUBLE_BOUNDED), cost);
}

// The entries are stored as given. Repeated columns, zero coefficients and names without a column
// all stay in, because several tests need the problem itself to deal with them.
Row row(const std::string& name, const Bounds& bounds, const std::vector<MatrixEntry>& entries)
{
    Row result(name, bounds);
    result.entries = entries;
    return result;
}

/// The line of the text that starts with `start`, or "(none)".
std::string lineStartingWith(const std::string& text, const std::string& start)
{
    size_t begin = 0;
    while(begin < text.size())
    {
        const size_t end = text.find('\n', begin);
        // Without a further line end, `end` is npos. The length npos - begin is then huge and
        // substr cuts it to the rest of the text, so an unterminated last line is still examined.
        std::string line = text.substr(begin, end - begin);
        // A line shorter than `start` compares unequal and does not throw. The first match wins,
        // and a term list broken over several lines yields its first line alone, so the line break
        // tests search the whole text instead.
        if(line.compare(0, start.size(), start) == 0)
            return line;
        // npos needs its own branch: npos + 1 wraps to 0, and the search would start again at the
        // beginning and never end.
        begin = end == std::string::npos ? text.size() : end + 1;
    }
    return "(none)";
}

/// Writes the problem to its temporary file and expects glpsol and cbc to take it as it is.
void expectSolversTakeIt(const Problem& problem)
{
    // The file is written once and both programs read the same one. The expectations are not
    // fatal, so a complaint of glpsol does not hide one of cbc, and loops over many problems go on
    // to the next case.
    const std::string path = problem.saveProblemToTempfile(LPSolver::CPLEX);
    EXPECT_EQ("", glpsolComplaints(path)) << problem.toString();
    EXPECT_EQ("", cbcComplaints(path)) << problem.toString();
}

// Counts the direct entries of the directory, not those of subdirectories. Callers compare a count
// from before with one from after, so files already there do not matter, but another process
// adding or removing entries in between would disturb the result.
size_t filesIn(const boost::filesystem::path& directory)
{
    return static_cast<size_t>(std::distance(boost::filesystem::directory_iterator(directory),
                                             boost::filesystem::directory_iterator()));
}

} // namespace

TEST(LpBounds, DefaultsAndTexts)
{
    const Bounds defaults;
    // The default lower bound is the smallest positive normal double, not the most negative one.
    // It is therefore written as a tiny positive number, as the last case of the table below
    // shows, and not as "- inf ".
    EXPECT_EQ(2.2250738585072014e-308, defaults.lower);
    EXPECT_EQ(1.7976931348623157e+308, defaults.upper);
    EXPECT_EQ(UNSET_BOUNDS, defaults.type);
    // The constructor neither orders nor checks its bounds. Later tests depend on this when they
    // pass a fixed row's value as the lower bound and 0 as an upper bound that is not read.
    const Bounds reversed(5, 1, FIXED_BOUND);
    EXPECT_EQ(5, reversed.lower);
    EXPECT_EQ(1, reversed.upper);
    EXPECT_EQ(FIXED_BOUND, reversed.type);

    // A lower bound becomes "- inf " below -2147483648, while that value itself is still written
    // as a number. The other texts must read back as the same double: 1000000 may shrink to 1e+06,
    // but 2147483646 keeps its ten digits.
    const std::pair<double, std::string> lower[] = {
        {0, "0"}, {2.5, "2.5"}, {1000000, "1e+06"}, {-3000000000.0, "- inf "}, {-2147483648.0, "-2147483648"},
        {2147483646, "2147483646"}, {0.1, "0.1"}, {1.0 / 3.0, "0.3333333333333333"}, {-1e-7, "-1e-07"},
        {2.2250738585072014e-308, "2.2250738585072014e-308"},
    };
    for(const auto& c : lower)
        EXPECT_EQ(c.second, Bounds::minBound(c.first)) << c.first;
    // The upper side mirrors the lower one: 2147483647 is a number and 3000000000 is infinite.
    // Each side is infinite in its own direction only, so -3000000000 is written as -3e+09 here,
    // although minBound turns the same value into "- inf ".
    EXPECT_EQ("+ inf ", Bounds::maxBound(3000000000.0));
    EXPECT_EQ("+ inf ", Bounds::maxBound(1.7976931348623157e+308));
    EXPECT_EQ("2147483647", Bounds::maxBound(2147483647.0));
    EXPECT_EQ("-3e+09", Bounds::maxBound(-3000000000.0));

    EXPECT_EQ("0 <= x3 <= 5", Bounds(0, 5, DOUBLE_BOUNDED).toLowerUpperString("x3"));
    // The two blanks after "- inf" are intended: one belongs to the infinity text, the other
    // separates it from the operator. The bound type plays no part here, as both sides are written
    // even for LOWER_BOUNDED.
    EXPECT_EQ("- inf  <= x3 <= + inf ", Bounds(-1e9 * 3, 1e10, LOWER_BOUNDED).toLowerUpperString("x3"));
}

TEST(LpModel, ValueTypesStartAsDocumented)
{
    const MatrixEntry entry;
    EXPECT_EQ("", entry.name);
    // Entries and columns start with the coefficient 1, not 0. A term whose value was not set is
    // thus written, whereas a zero term would be dropped from the text.
    EXPECT_EQ(1.0, entry.value);
    const Column plain;
    EXPECT_EQ("", plain.name);
    EXPECT_EQ(1.0, plain.getObjectiveCoefficient());
    EXPECT_EQ(UNSET_BOUNDS, plain.bounds.type);
    const Column x("x1", Bounds(0, 4, FIXED_BOUND), 2.5);
    EXPECT_EQ("x1", x.name);
    EXPECT_EQ(2.5, x.getObjectiveCoefficient());
    EXPECT_EQ(4, x.bounds.upper);
    const Row y("y1", Bounds(1, 2, LOWER_BOUNDED));
    EXPECT_EQ("y1", y.name);
    EXPECT_EQ(LOWER_BOUNDED, y.bounds.type);
    EXPECT_TRUE(y.entries.empty());
    EXPECT_TRUE(Row().name.empty());
}

TEST(LpProblem, AnEmptyProblem)
{
    // The sections appear even when they have nothing to hold. The objective stays blank because
    // there is no column that could lend it a zero term. This text can be produced, but
    // saveProblemToTempfile refuses such a problem.
    EXPECT_EQ("\\* Problem: p *\\\n"
              "Minimize\n"
              " obj:\n"
              "\n"
              "Subject To\n"
              "\n"
              "Bounds\n"
              "\n"
              "Generals\n"
              "\n"
              "End\n",
              Problem("p", MINIMIZE).toString(0));
}

TEST(LpProblem, TheMultiCommodityWorkedExample)
{
    const Problem problem = workedExample();
    EXPECT_EQ(kWorkedExampleText, problem.toString(0));
    const std::string path = problem.saveProblemToTempfile(LPSolver::CPLEX);
    // The file must hold the same text as toString(0), so that glpsol's answer below is an answer
    // about the text just compared. The optimum is 2 units over e1 at cost 1 plus 2 units over e2
    // at cost 1, which makes 4.
    EXPECT_EQ(kWorkedExampleText, readFile(path));
    EXPECT_EQ("", cbcComplaints(path));
    const GlpsolAnswer answer = solveWithGlpsol(path);
    EXPECT_EQ("INTEGER OPTIMAL", answer.status);
    EXPECT_EQ(4.0, answer.objective);
}

TEST(LpProblem, TermsGiveSignMagnitudeAndName)
{
    // The magnitude is written so that it reads back as the coefficient: 2.7 stays 2.7.
    const std::pair<double, std::string> cases[] = {
        {1.0, " obj: + x1 + x2"},
        {3.0, " obj: + x1 + 3 x2"},
        {-2.0, " obj: + x1 - 2 x2"},
        {-1.0, " obj: + x1 - 1 x2"},
        {2.7, " obj: + x1 + 2.7 x2"},
        {2.5, " obj: + x1 + 2.5 x2"},
        {-0.4, " obj: + x1 - 0.4 x2"},
        {0.0, " obj: + x1"},
        {1000000, " obj: + x1 + 1000000 x2"},
        {1e18, " obj: + x1 + 1000000000000000000 x2"},
        {1e19, " obj: + x1 + 10000000000000000000 x2"},
        {9.99e19, " obj: + x1 + 9.99e+19 x2"}, // whole, but beyond 2^64
        {1.0 / 3.0, " obj: + x1 + 0.3333333333333333 x2"},
        {1e-7, " obj: + x1 + 1e-07 x2"},
    };
    for(const auto& c : cases)
    {
        Problem problem("terms");
        problem.addColumn(column("x1", 1.0), true);
        problem.addColumn(column("x2", c.first), true);
        // The tested coefficient is on x2 in the objective and on x1 in the row, each next to a
        // term of coefficient 1. In the 0 case both lists therefore keep one real term, and no
        // filler term gets into the expected line.
        problem.addRow(row("y1", Bounds(0, 3, UPPER_BOUNDED), {{"x1", c.first}, {"x2", 1}}));
        const std::string text = problem.toString();
        EXPECT_EQ(c.second, lineStartingWith(text, " obj:")) << c.first;
        expectSolversTakeIt(problem);
    }
}

TEST(LpProblem, RowTermsAreWrittenLikeTheObjective)
{
    Problem problem("rows");
    problem.addColumn(column("x1", 1), true);
    // Only x1 is a column of this problem. toString writes the entries x2 to x6 all the same,
    // since it does not require an entry to name a known column. The zero entry x3 disappears, as
    // it would in the objective.
    problem.addRow(row("y1", Bounds(0, 3, UPPER_BOUNDED),
                       {{"x1", 1.0}, {"x2", -1.0}, {"x3", 0.0}, {"x4", 2.5}, {"x5", -3}, {"x6", 1e18}}));
    EXPECT_EQ(" y1: + x1 - 1 x2 + 2.5 x4 - 3 x5 + 1000000000000000000 x6 <= 3",
              lineStartingWith(problem.toString(), " y1:"));
}

TEST(LpProblem, EveryTwelfthTermStartsANewLine)
{
    Problem problem("breaks");
    // x5 and x6 cost nothing and are not written, which shows that breaks count written terms and
    // not columns. The eleventh written term is therefore x13, and the line breaks before x14.
    for(int i = 1; i <= 26; ++i)
        problem.addColumn(column("x" + std::to_string(i), i == 5 || i == 6 ? 0.0 : 1.0), true);
    // 24 non-zero terms: 11 on the first line, 12 on the next, 1 on the last.
    const std::string text = problem.toString(2);
    EXPECT_NE(std::string::npos,
              text.find("  obj: + x1 + x2 + x3 + x4 + x7 + x8 + x9 + x10 + x11 + x12 + x13\n"
                        "   + x14 + x15 + x16 + x17 + x18 + x19 + x20 + x21 + x22 + x23 + x24 + x25\n"
                        "   + x26\n\n"))
        << text;

    Problem thirteen("thirteen");
    // The row has as many terms as the objective, so both must break before x12. The operator and
    // the bound follow the last term on the continuation line, and the solvers must read the two
    // lines as one constraint.
    Row wide("y1", Bounds(1, 0, LOWER_BOUNDED));
    for(int i = 1; i <= 13; ++i)
    {
        thirteen.addColumn(column("x" + std::to_string(i), 1.0), true);
        wide.entries.push_back({"x" + std::to_string(i), 2.0});
    }
    thirteen.addRow(wide);
    const std::string rows = thirteen.toString(0);
    EXPECT_NE(std::string::npos, rows.find(" obj: + x1 + x2 + x3 + x4 + x5 + x6 + x7 + x8 + x9 + x10 + x11\n"
                                           " + x12 + x13\n"));
    EXPECT_NE(std::string::npos, rows.find(" y1: + 2 x1 + 2 x2 + 2 x3 + 2 x4 + 2 x5 + 2 x6 + 2 x7 + 2 x8 + 2 x9 + "
                                           "2 x10 + 2 x11\n + 2 x12 + 2 x13 >= 1\n"))
        << rows;
    expectSolversTakeIt(thirteen);
}

TEST(LpProblem, RowBoundsRangesAndTheBoundsSection)
{
    Problem problem("bounds");
    // The columns have the types UNSET_BOUNDS, LOWER_BOUNDED and FIXED_BOUND, yet both bounds of
    // each are written. For a column the type does not select what is written, unlike for a row.
    problem.addColumn(Column("x1", Bounds(-3000000000.0, 5, UNSET_BOUNDS), 1), true);
    problem.addColumn(Column("x2", Bounds(-2147483648.0, 3000000000.0, LOWER_BOUNDED), 1), true);
    problem.addColumn(Column("x3", Bounds(0, 0, FIXED_BOUND), 1), true);
    // A row with two bounds is written as an equation with an auxiliary variable: x1 - ~r_1 = 0,
    // and the Bounds section then says 1 <= ~r_1 <= 4. Rows b, c and d need one number each and
    // get no auxiliary variable.
    problem.addRow(row("a", Bounds(1, 4, DOUBLE_BOUNDED), {{"x1", 1}}));
    problem.addRow(row("b", Bounds(2, 7, LOWER_BOUNDED), {{"x2", 1}}));
    problem.addRow(row("c", Bounds(2, 7, UPPER_BOUNDED), {{"x2", 1}}));
    problem.addRow(row("d", Bounds(-1.5, 9, FIXED_BOUND), {{"x3", 1}}));
    // An unset type is treated as a range as well. Its variable is ~r_2 although this is the fifth
    // row, because the numbering counts ranges and not rows. The auxiliary variables come before
    // the columns in the Bounds section and are not listed under Generals.
    problem.addRow(row("e", Bounds(-2147483648.0, 2147483647.0, UNSET_BOUNDS), {{"x1", 1}, {"x2", 1}}));
    EXPECT_EQ("\\* Problem: bounds *\\\n"
              "Minimize\n"
              " obj: + x1 + x2 + x3\n"
              "\n"
              "Subject To\n"
              " a: + x1 - ~r_1 = 0\n"
              " b: + x2 >= 2\n"
              " c: + x2 <= 7\n"
              " d: + x3 = -1.5\n"
              " e: + x1 + x2 - ~r_2 = 0\n"
              "\n"
              "Bounds\n"
              " 1 <= ~r_1 <= 4\n"
              " -2147483648 <= ~r_2 <= 2147483647\n"
              " - inf  <= x1 <= 5\n"
              " -2147483648 <= x2 <= + inf \n"
              " 0 <= x3 <= 0\n"
              "\n"
              "Generals\n"
              " x1\n"
              " x2\n"
              " x3\n"
              "\n"
              "End\n",
              problem.toString(0));
    expectSolversTakeIt(problem);
}

TEST(LpProblem, IndentationLeavesTheHeaderEmptyLinesAndEnd)
{
    Problem problem("indented");
    problem.addColumn(column("x1", 2), true);
    // The row is a range so that the Bounds section holds an auxiliary variable next to the
    // column. Content lines get one blank more than the indentation, so 2 gives three blanks there
    // and two before the section titles.
    problem.addRow(row("y1", Bounds(0, 3, DOUBLE_BOUNDED), {{"x1", 1}}));
    EXPECT_EQ("\\* Problem: indented *\\\n"
              "  Minimize\n"
              "   obj: + 2 x1\n"
              "\n"
              "  Subject To\n"
              "   y1: + x1 - ~r_1 = 0\n"
              "\n"
              "  Bounds\n"
              "   0 <= ~r_1 <= 3\n"
              "   0 <= x1 <= 10\n"
              "\n"
              "  Generals\n"
              "   x1\n"
              "\n"
              "End\n",
              problem.toString(2));
}

TEST(LpProblem, FixedRowsMustLieStrictlyBetweenTheInfiniteBounds)
{
    // These are the outermost whole values that a fixed row may have, one step inside the limits
    // for ordinary bounds. 2147483647 is a valid upper bound elsewhere but is refused as the value
    // of a fixed row.
    const std::pair<double, std::string> written[] = {
        {2147483646.0, " y1: + x1 = 2147483646"},
        {-2147483647.0, " y1: + x1 = -2147483647"},
        {0.5, " y1: + x1 = 0.5"},
    };
    for(const auto& c : written)
    {
        Problem problem("fixed");
        // The column's bounds of -3e9 and 3e9 are both written as infinite, so the column leaves
        // room for the large values that the fixed row demands.
        problem.addColumn(column("x1", 1, -3e9, 3e9), true);
        problem.addRow(row("y1", Bounds(c.first, 0, FIXED_BOUND), {{"x1", 1}}));
        EXPECT_EQ(c.second, lineStartingWith(problem.toString(), " y1:"));
        expectSolversTakeIt(problem);
    }
    // 1e300 and minus infinity get the same message as the values right at the limits, not the one
    // about 1e+20 that other bounds get. The text is compared in full, so blanks and quotes in it
    // count too.
    for(double bound : {2147483647.0, -2147483648.0, 1e300, -std::numeric_limits<double>::infinity()})
    {
        Problem problem("fixed");
        problem.addColumn(column("x1", 1), true);
        problem.addRow(row("y1", Bounds(bound, 0, FIXED_BOUND), {{"x1", 1}}));
        EXPECT_EQ("tessal::algorithms::lp::Problem::toString: exact row bound for 'y1 was+/- infinity",
                  thrownText<std::invalid_argument>([&] { problem.toString(); }))
            << bound;
    }
}

// The solvers refuse a column named twice in one term list (a loop edge's flow leaves and enters
// its vertex in one balance row).
TEST(LpProblem, EntriesOfOneColumnAreAddedIntoOneTerm)
{
    Problem problem("merged");
    problem.addColumn(column("x1", 1), false);
    problem.addColumn(column("x2", 2), false);
    // Passing false skips the check for duplicates, so x1 can be added a second time. The
    // objective then shows one term with the sum of the costs, 1 + 0.5 = 1.5.
    problem.addColumn(column("x1", 0.5), false);
    Row loop("loop", Bounds(0, 0, FIXED_BOUND));
    // The two x1 entries cancel to 0, and the merged term is dropped like any zero term, leaving
    // x2 alone. Merging must therefore come before zeros are removed.
    loop.entries = {{"x1", -1.0}, {"x2", 1.0}, {"x1", 1.0}};
    problem.addRow(loop);
    Row wide("wide", Bounds(1, 0, LOWER_BOUNDED));
    // The names alternate between x1 and x2, so 20 entries give each a sum of 10. The terms keep
    // the order in which the columns first appear.
    for(int i = 0; i < 20; ++i) // long enough for the hashed merge
        wide.entries.push_back({"x" + std::to_string(i % 2 + 1), 1.0});
    problem.addRow(wide);
    const std::string text = problem.toString();
    EXPECT_EQ(" obj: + 1.5 x1 + 2 x2", lineStartingWith(text, " obj:"));
    EXPECT_EQ(" loop: + x2 = 0", lineStartingWith(text, " loop:"));
    EXPECT_EQ(" wide: + 10 x1 + 10 x2 >= 1", lineStartingWith(text, " wide:"));
    expectSolversTakeIt(problem);
}

// A one-sided row whose one bound is infinite would make glpsol refuse the file and cbc read "inf"
// as a column; it constrains nothing, so it is left out.
TEST(LpProblem, RowsWithOnlyAnInfiniteBoundAreLeftOut)
{
    Problem problem("free rows");
    problem.addColumn(column("x1", 1), true);
    problem.addRow(row("low", Bounds(-3e9, 0, LOWER_BOUNDED), {{"x1", 1}}));
    // A range with two infinite sides is kept, unlike the one-sided rows around it. Its auxiliary
    // variable can carry the infinite bounds in the Bounds section, where both programs accept
    // them.
    problem.addRow(row("kept", Bounds(-3e9, 3e9, DOUBLE_BOUNDED), {{"x1", 1}}));
    problem.addRow(row("high", Bounds(0, 3e9, UPPER_BOUNDED), {{"x1", 1}}));
    // -2147483648 is the lowest value still written as a number, so this row remains although it
    // is close to being unbounded. It guards against leaving out one row too many.
    problem.addRow(row("edge", Bounds(-2147483648.0, 0, LOWER_BOUNDED), {{"x1", 1}}));
    // The capture must exist before toString runs, because the messages about rows left out are
    // logged while the text is written, not when the rows are added.
    logging::ScopedCapture capture;
    const std::string text = problem.toString();
    EXPECT_EQ("(none)", lineStartingWith(text, " low:"));
    EXPECT_EQ("(none)", lineStartingWith(text, " high:"));
    EXPECT_EQ(" kept: + x1 - ~r_1 = 0", lineStartingWith(text, " kept:"));
    EXPECT_EQ(" edge: + x1 >= -2147483648", lineStartingWith(text, " edge:"));
    EXPECT_EQ(" - inf  <= ~r_1 <= + inf ", lineStartingWith(text, " - inf  <= ~r_1"));
    EXPECT_TRUE(capture.contains(
        logging::Debug, "tessal::algorithms::lp::Problem::toString: row 'low' has only an infinite bound and is left out"));
    EXPECT_TRUE(capture.contains(
        logging::Debug, "tessal::algorithms::lp::Problem::toString: row 'high' has only an infinite bound and is left out"));
    expectSolversTakeIt(problem);
}

// glpsol refuses an objective or a row without a variable, and a file without any row.
TEST(LpProblem, EmptyTermListsGetAZeroTermOfTheFirstColumn)
{
    Problem problem("empty terms");
    problem.addColumn(column("x1", 0), true);
    problem.addColumn(column("x2", 0), true);
    problem.addRow(row("y1", Bounds(0, 5, UPPER_BOUNDED), {}));
    // The only entry has the coefficient 0, so the list is empty once zeros are dropped. The
    // filler is a zero term of x1, the problem's first column, and not of x2, which the row named.
    problem.addRow(row("y2", Bounds(0, 5, DOUBLE_BOUNDED), {{"x2", 0.0}}));
    const std::string text = problem.toString();
    EXPECT_EQ(" obj: + 0 x1", lineStartingWith(text, " obj:"));
    EXPECT_EQ(" y1: + 0 x1 <= 5", lineStartingWith(text, " y1:"));
    EXPECT_EQ(" y2: + 0 x1 - ~r_1 = 0", lineStartingWith(text, " y2:"));
    expectSolversTakeIt(problem);

    Problem noRows("no rows");
    noRows.addColumn(column("x1", 1), true);
    // With no row to write, a row that holds for any value of x1 is added to the text: 0 >= 0. It
    // excludes no solution and gives glpsol the constraint it insists on.
    EXPECT_EQ(" ~no_constraints: + 0 x1 >= 0", lineStartingWith(noRows.toString(), " ~no_constraints:"));
    expectSolversTakeIt(noRows);
    // The problem now has a row, but that row is left out because its only bound is infinite. The
    // filler row must therefore depend on the rows written, not on the rows the problem holds.
    noRows.addRow(row("gone", Bounds(0, 3e9, UPPER_BOUNDED), {{"x1", 1}}));
    EXPECT_EQ(" ~no_constraints: + 0 x1 >= 0", lineStartingWith(noRows.toString(), " ~no_constraints:"));
    expectSolversTakeIt(noRows);
}

TEST(LpProblem, DuplicatesAreRefusedAndLeaveTheProblemAsItWas)
{
    Problem problem("dup");
    problem.addColumn(column("x1", 1), true);
    EXPECT_EQ("tessal::algorithms::Problem::addColumn:  column 'x1' has already been added",
              thrownText<std::invalid_argument>([&] { problem.addColumn(column("x1", 2), true); }));
    EXPECT_EQ(1u, problem.getColumns().size());
    // With false the same name is accepted and a second column is appended. The first one is not
    // replaced, which is why the new cost 3 is found at index 1.
    problem.addColumn(column("x1", 3), false);
    ASSERT_EQ(2u, problem.getColumns().size());
    EXPECT_EQ(3, problem.getColumns()[1].getObjectiveCoefficient());

    // The capture starts after the columns were added, so it holds what the two addRow calls log
    // and nothing else.
    logging::ScopedCapture capture;
    problem.addRow(row("y1", Bounds(), {}));
    EXPECT_EQ("tessal::algorithms::Problem::addRow:  row 'y1' has already been added",
              thrownText<std::invalid_argument>([&] { problem.addRow(row("y1", Bounds(), {})); }));
    // The debug line is logged before the check for duplicates. The refused second call therefore
    // leaves a line too, with 1 existing row, so such a line does not prove that a row was added.
    EXPECT_EQ((std::vector<std::string>{"Adding row: y1 to existing: 0", "Adding row: y1 to existing: 1"}),
              capture.texts(logging::Debug));
    EXPECT_EQ(1u, problem.getRows().size());
}

TEST(LpProblem, LookUpsByNameAndPosition)
{
    Problem problem("lookups");
    problem.addColumn(column("x1", 1), false);
    problem.addColumn(column("x2", 2), false);
    problem.addRow(row("y1", Bounds(0, 1, LOWER_BOUNDED), {}));
    problem.addRow(row("y2", Bounds(0, 1, LOWER_BOUNDED), {}));

    // setRowBounds also changes the type: y2 was LOWER_BOUNDED and is DOUBLE_BOUNDED afterwards.
    // Otherwise the new upper bound 4 would not be used when the row is written.
    problem.setRowBounds("y2", -1, 4);
    EXPECT_EQ(-1, problem.rowByName("y2").bounds.lower);
    EXPECT_EQ(4, problem.rowByName("y2").bounds.upper);
    EXPECT_EQ(DOUBLE_BOUNDED, problem.rowByName("y2").bounds.type);
    // rowByName returns a reference into the problem, not a copy, so the pushed entry shows up in
    // getRows. Tests further down rely on this to put in values and names after a row was added.
    problem.rowByName("y1").entries.push_back({"x2", 5});
    EXPECT_EQ(1u, problem.getRows()[0].entries.size());
    EXPECT_EQ("tessal::algorithms::Problem: no row'y3'",
              thrownText<std::invalid_argument>([&] { problem.rowByName("y3"); }));
    EXPECT_THROW(problem.setRowBounds("Y1", 0, 1), std::invalid_argument);

    // The second argument is an offset that is added to the index in unsigned arithmetic. Adding
    // 2^64 - 1 is the same as subtracting 1, so index 1 reaches the first element.
    const uint64_t oneBased = static_cast<uint64_t>(-1);
    EXPECT_EQ("x1", problem.columnByIdx(1, oneBased).name);
    EXPECT_EQ("x2", problem.columnByIdx(1).name);
    EXPECT_EQ("y2", problem.rowByIdx(2, oneBased).name);
    // Index 0 with this offset wraps to 2^64 - 1 and is caught as out of range. The other two
    // calls fail exactly one past the end: position 2 of two elements.
    EXPECT_THROW(problem.columnByIdx(0, oneBased), std::out_of_range);
    EXPECT_THROW(problem.columnByIdx(2), std::out_of_range);
    EXPECT_THROW(problem.rowByIdx(3, oneBased), std::out_of_range);
}

TEST(LpProblem, RowsRenamedThroughTheirReferencesStillCountAsDuplicates)
{
    Problem problem("renamed");
    problem.addColumn(column("x1", 1), false);
    problem.addRow(row("y1", Bounds(0, 1, LOWER_BOUNDED), {}));
    problem.addRow(row("y2", Bounds(0, 1, LOWER_BOUNDED), {}));
    // The check for duplicates must go by the names the rows have now. Had it kept the names from
    // the time of adding, "z" would wrongly be accepted below and "y2" wrongly refused.
    problem.rowByName("y2").name = "z";
    EXPECT_THROW(problem.addRow(row("z", Bounds(), {})), std::invalid_argument);
    problem.addRow(row("y2", Bounds(), {}));
    problem.rowByIdx(0).name = "w";
    EXPECT_THROW(problem.addRow(row("w", Bounds(), {})), std::invalid_argument);
    problem.addRow(row("y1", Bounds(), {}));
    // setRowBounds changes no name.
    problem.setRowBounds("y1", 0, 2);
    EXPECT_THROW(problem.addRow(row("y1", Bounds(), {})), std::invalid_argument);
    // The rows stay in the order of adding: the first is now w, the second z, and the freed names
    // y2 and y1 were appended after them. Refused rows left nothing behind.
    EXPECT_EQ((std::vector<std::string>{"w", "z", "y2", "y1"}),
              ([&] {
                  std::vector<std::string> names;
                  for(const Row& r : problem.getRows())
                      names.push_back(r.name);
                  return names;
              }()));
}

TEST(LpProblemFile, IsAPrivateNewFileWithTheText)
{
    Problem problem("saved");
    problem.addColumn(column("x1", 2.5), true);
    problem.addRow(row("y1", Bounds(1, 0, LOWER_BOUNDED), {{"x1", 1}}));
    const std::string first = problem.saveProblemToTempfile(LPSolver::MPS); // the format is not consulted
    const std::string second = problem.saveProblemToTempfile(LPSolver::CPLEX);
    EXPECT_NE(first, second);
    EXPECT_EQ(".lp", first.substr(first.size() - 3));
    EXPECT_EQ(problem.toString(0), readFile(first));
    // The directory is worked out from a name that getTempFilename gives, not written down here,
    // so the test follows whatever temporary directory the library uses.
    EXPECT_EQ(boost::filesystem::path(LPSolver::getTempFilename("")).parent_path(),
              boost::filesystem::path(first).parent_path());
    struct stat info;
    ASSERT_EQ(0, ::stat(first.c_str(), &info));
    // The mask removes the file type bits of st_mode and keeps the permission and special bits.
    // The owner may read and write, and nobody else has access.
    EXPECT_EQ(0600u, info.st_mode & 07777);
}

TEST(LpProblemFile, ProblemsThatCannotBeWrittenLeaveNoFile)
{
    const boost::filesystem::path directory = boost::filesystem::path(LPSolver::getTempFilename("")).parent_path();
    // The count is taken before the three failing saves and compared once after them, so a file
    // left by any one of them makes the last expectation fail.
    const size_t before = filesIn(directory);

    EXPECT_EQ("tessal::algorithms::lp::Problem::saveProblemToTempfile: problem 'p' has no column -- no solver takes a "
              "file without variables",
              thrownText<std::invalid_argument>([] { Problem("p").saveProblemToTempfile(LPSolver::CPLEX); }));

    Problem fixed("fixed");
    fixed.addColumn(column("x1", 1), true);
    // The column check passes here and the refusal comes from writing the text: a fixed value of
    // 3e9 is outside the permitted range. No file may remain in that case either.
    fixed.addRow(row("y1", Bounds(3e9, 3e9, FIXED_BOUND), {{"x1", 1}}));
    EXPECT_THROW(fixed.saveProblemToTempfile(LPSolver::CPLEX), std::invalid_argument);

    Problem large("large");
    // The objective alone names 2000 columns at five or more characters each, well over 10000
    // bytes. The write must therefore run into the 4096 byte limit set below.
    for(int i = 1; i <= 2000; ++i)
        large.addColumn(column("x" + std::to_string(i), 1), false);
    {
        // The limit object lives in this block alone, so that it is gone before the rest of the
        // test runs. Only the start of the message is compared, because the path in it differs
        // from run to run.
        FileSizeLimit limit(4096);
        const std::string text = thrownText<std::runtime_error>([&] { large.saveProblemToTempfile(LPSolver::CPLEX); });
        EXPECT_EQ(0u, text.find("tessal::algorithms::lp::Problem::saveProblemToTempfile: cannot write '")) << text;
    }
    EXPECT_EQ(before, filesIn(directory));
}

// The numbers of the file are those of the problem: a cost of 2.5 is not 2, a bound of
// 2147483646 is not 2147480000, a cost of 0.4 is not 0.
TEST(LpProblemFile, GlpsolSolvesTheProblemThatWasBuilt)
{
    struct Case
    {
        const char* what;
        Problem problem;
        double optimum;
    };
    std::vector<Case> cases;
    {
        Problem p("cost 2.5");
        p.addColumn(column("x1", 2.5, 0, 10), true);
        p.addColumn(column("x2", 1, 0, 1), true);
        p.addRow(row("y1", Bounds(3, 0, LOWER_BOUNDED), {{"x1", 1}, {"x2", 1}}));
        // x2 is cheaper but stops at 1, so x1 must supply the other 2: 2 * 2.5 + 1 = 6. A cost cut
        // down to 2 would give 5 instead.
        cases.push_back({"cost 2.5", p, 6.0}); // x1 = 2, x2 = 1
    }
    {
        Problem p("cost -0.4");
        p.addColumn(column("x1", -0.4, 0, 5), true);
        p.addRow(row("y1", Bounds(0, 5, UPPER_BOUNDED), {{"x1", 1}}));
        // The negative cost pushes x1 to its bound 5, which gives -2. If the cost were written as
        // 0, the optimum would be 0.
        cases.push_back({"cost -0.4", p, -2.0});
    }
    {
        Problem p("column bound 2147483646");
        // Minimising -x1 drives x1 to its upper bound, so the objective repeats that bound digit
        // by digit. A bound rounded to six digits would show up as -2147480000.
        p.addColumn(column("x1", -1, 0, 2147483646.0), true);
        p.addRow(row("y1", Bounds(0, 0, LOWER_BOUNDED), {{"x1", 1}}));
        cases.push_back({"column bound", p, -2147483646.0});
    }
    {
        Problem p("fixed row 2147483646");
        // The column's upper bound 3e9 is written as infinite, so the fixed row alone determines
        // x1. The next case does the same for a range, where the number passes through the bounds
        // of the auxiliary variable.
        p.addColumn(column("x1", 1, 0, 3e9), true);
        p.addRow(row("y1", Bounds(2147483646.0, 0, FIXED_BOUND), {{"x1", 1}}));
        cases.push_back({"fixed row", p, 2147483646.0});
    }
    {
        Problem p("range 2147483646");
        p.addColumn(column("x1", -1, 0, 3e9), true);
        p.addRow(row("y1", Bounds(0, 2147483646.0, DOUBLE_BOUNDED), {{"x1", 1}}));
        cases.push_back({"range", p, -2147483646.0});
    }
    for(const Case& c : cases)
    {
        const GlpsolAnswer answer = solveWithGlpsol(c.problem.saveProblemToTempfile(LPSolver::CPLEX));
        EXPECT_EQ("INTEGER OPTIMAL", answer.status) << c.what;
        // The values are compared exactly. A tolerance relative to 2147483646 could hide the
        // rounding that this test looks for.
        EXPECT_EQ(c.optimum, answer.objective) << c.what << "\n" << c.problem.toString();
    }
}

// Problems of every shape the model allows: random names of terms, coefficients and bounds of
// every kind, infinite ones included.
TEST(LpProblemFile, GlpsolAndCbcTakeRandomProblems)
{
    // The fixed seed repeats the same problems in each run with the same standard library, so a
    // failure can be reproduced. The distributions may draw differently with another library.
    std::mt19937 random(20261219);
    const double values[] = {0, 1, -1, 2, -2, 2.5, 0.4, -0.75, 1e-7, 1000000, 2147483646, -2147483648.0,
                             2147483647, 3e9, -3e9, 1.0 / 3.0, 123456789.5};
    // The table mixes ordinary values with ones at the borders: -2147483648 and 2147483647 are the
    // last finite bounds, 3e9 and -3e9 lie beyond them, and 0 makes terms disappear.
    auto pick = [&] { return values[std::uniform_int_distribution<size_t>(0, std::size(values) - 1)(random)]; };
    for(int round = 0; round < 40; ++round)
    {
        Problem problem("random " + std::to_string(round));
        const int columns = std::uniform_int_distribution<int>(1, 30)(random);
        const int rows = std::uniform_int_distribution<int>(1, 20)(random);
        for(int c = 1; c <= columns; ++c)
        {
            const double a = pick(), b = pick();
            // The two draws are put in order so that a column's lower bound does not exceed its
            // upper one. Row bounds below are taken as drawn and may be reversed.
            problem.addColumn(Column("x" + std::to_string(c), Bounds(std::min(a, b), std::max(a, b), UNSET_BOUNDS), pick()),
                              true);
        }
        for(int r = 1; r <= rows; ++r)
        {
            const auto type = static_cast<BoundType>(std::uniform_int_distribution<int>(0, 4)(random));
            Bounds bounds(pick(), pick(), type);
            // A fixed row is refused unless its value lies strictly between these limits, and four
            // values of the table do not. They are replaced by 7 so that the text can be written.
            if(type == FIXED_BOUND && !(bounds.lower > -2147483648.0 && bounds.lower < 2147483647.0))
                bounds.lower = 7;
            Row constraint("y" + std::to_string(r), bounds);
            // Up to twice as many entries as columns are drawn from the column names, so repeated
            // names, which must be merged, and rows without an entry, which need a filler term,
            // both occur.
            const int terms = std::uniform_int_distribution<int>(0, 2 * columns)(random);
            for(int t = 0; t < terms; ++t)
                constraint.entries.push_back(
                    {"x" + std::to_string(std::uniform_int_distribution<int>(1, columns)(random)), pick()});
            problem.addRow(constraint);
        }
        expectSolversTakeIt(problem);
    }
}

// --- what the solvers would misread ------------------------------------------------------------

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

/// A problem of the columns x1 and x2 and the row y1 (x1 + x2 <= 3).
Problem plainProblem()
{
    Problem problem("plain");
    problem.addColumn(column("x1", 1), true);
    problem.addColumn(column("x2", 1), true);
    // The problem is valid as it stands, and each caller gets its own copy. When a test changes
    // one number or name and toString throws, the cause is that change.
    problem.addRow(row("y1", Bounds(0, 3, UPPER_BOUNDED), {{"x1", 1}, {"x2", 1}}));
    return problem;
}

const char* const kNoSuchNumber = ": the solvers read no number of 1e+20 or more in magnitude";

} // namespace

TEST(LpNumbers, TheLimitIsStatedInTheHeader)
{
    // The limit itself is already refused: the tests below reject 1e20 and accept 9.99e19, for
    // positive and negative numbers alike.
    EXPECT_EQ(1e20, Problem::kCoefficientLimit);
}

// cbc and clp read "+ inf x1" as a column named "inf", abort from an objective coefficient of
// 1e25 on, and take a row coefficient above 1e20 for infinite; a NaN or infinite number means
// nothing to any of them.
TEST(LpNumbers, CoefficientsTheSolversWouldMisreadAreRefused)
{
    const std::pair<double, std::string> refused[] = {
        {kNaN, "nan: not a number"},     {kInf, std::string("inf") + kNoSuchNumber},
        {-kInf, std::string("-inf") + kNoSuchNumber}, {1e20, std::string("1e+20") + kNoSuchNumber},
        {-1e20, std::string("-1e+20") + kNoSuchNumber}, {1e25, std::string("1e+25") + kNoSuchNumber},
    };
    for(const auto& c : refused)
    {
        Problem objective = plainProblem();
        // A column's `value` is its objective coefficient, and it can be set through the reference
        // without a check. The refusal therefore has to come from toString, and saving the problem
        // fails for the same reason.
        objective.columnByIdx(1).value = c.first;
        EXPECT_EQ("tessal::algorithms::lp::Problem::toString: the objective coefficient of column 'x2' is " + c.second,
                  thrownText<std::invalid_argument>([&] { objective.toString(); }));
        EXPECT_THROW(objective.saveProblemToTempfile(LPSolver::CPLEX), std::invalid_argument);

        Problem entry = plainProblem();
        entry.rowByName("y1").entries[1].value = c.first;
        EXPECT_EQ("tessal::algorithms::lp::Problem::toString: the coefficient of column 'x2' in row 'y1' is " + c.second,
                  thrownText<std::invalid_argument>([&] { entry.toString(); }));
    }
    // Entries of one column are added before they are written: their sum must be below the limit.
    Problem sum = plainProblem();
    // Each entry is below the limit, but together they make 1.2e20. Checking the entries one by
    // one before the merge would miss this.
    sum.rowByName("y1").entries = {{"x1", 6e19}, {"x2", 1}, {"x1", 6e19}};
    EXPECT_EQ(std::string("tessal::algorithms::lp::Problem::toString: the coefficient of column 'x1' in row 'y1' is "
                          "1.2e+20") + kNoSuchNumber,
              thrownText<std::invalid_argument>([&] { sum.toString(); }));
}

// Just below the limit, every installed program solves the problem that was built.
TEST(LpNumbers, CoefficientsBelowTheLimitAreSolvedAsMeant)
{
    for(double big : {9.99e19, -9.99e19})
    {
        // Minimise -x1 - x2 with |big| x1 <= 5 (so x1 = 0) and x2 <= 3, and an objective term of
        // the big coefficient on a column fixed at 0.
        Problem problem("below the limit " + std::to_string(big));
        problem.addColumn(column("x1", -1, 0, 1), true);
        problem.addColumn(column("x2", -1, 0, 3), true);
        problem.addColumn(Column("x3", Bounds(0, 0, DOUBLE_BOUNDED), big), true);
        // Since x1 is whole, 9.99e19 * x1 <= 5 leaves x1 = 0. With x2 = 3 and x3 fixed at 0 the
        // objective is -0 - 3 + 0 = -3. A solver that ignored the row would set x1 to 1 and report
        // -4.
        problem.addRow(row("y1", Bounds(0, 5, UPPER_BOUNDED), {{"x1", std::fabs(big)}}));
        // This is the same restriction with the sign turned, so that a large negative coefficient
        // is read as well. The term of x3 adds nothing, as x3 is 0, but it puts `big` with its own
        // sign into a row.
        problem.addRow(row("y2", Bounds(-5, 0, LOWER_BOUNDED), {{"x1", -std::fabs(big)}, {"x3", big}}));
        const std::string path = problem.saveProblemToTempfile(LPSolver::CPLEX);
        EXPECT_EQ("", cbcComplaints(path));
        const GlpsolAnswer answer = solveWithGlpsol(path);
        EXPECT_EQ("INTEGER OPTIMAL", answer.status);
        EXPECT_EQ(-3.0, answer.objective);
        for(const char* program : {"cbc", "clp"})
            EXPECT_EQ(-3.0, coinObjective(program, path)) << program << " " << big;
    }
}

TEST(LpNumbers, BoundsTheSolversWouldMisreadAreRefused)
{
    struct Case
    {
        const char* what;
        // The change is made through the references the problem hands out, after the columns and
        // rows were accepted. The bounds thus reach toString without having passed any earlier
        // check of the test's own making.
        std::function<void(Problem&)> change;
        std::string message;
    };
    const std::string prefix = "tessal::algorithms::lp::Problem::toString: ";
    const Case cases[] = {
        {"NaN column lower", [](Problem& p) { p.columnByIdx(0).bounds.lower = kNaN; },
         "the lower bound of column 'x1' is nan: not a number"},
        {"NaN column upper", [](Problem& p) { p.columnByIdx(1).bounds.upper = kNaN; },
         "the upper bound of column 'x2' is nan: not a number"},
        {"NaN row lower", [](Problem& p) { p.rowByName("y1").bounds = Bounds(kNaN, 0, LOWER_BOUNDED); },
         "the lower bound of row 'y1' is nan: not a number"},
        {"NaN row upper", [](Problem& p) { p.rowByName("y1").bounds = Bounds(0, kNaN, UPPER_BOUNDED); },
         "the upper bound of row 'y1' is nan: not a number"},
        {"NaN fixed row", [](Problem& p) { p.rowByName("y1").bounds = Bounds(kNaN, 0, FIXED_BOUND); },
         "the lower bound of row 'y1' is nan: not a number"},
        {"NaN range", [](Problem& p) { p.rowByName("y1").bounds = Bounds(0, kNaN, DOUBLE_BOUNDED); },
         "the upper bound of row 'y1' is nan: not a number"},
        {"NaN unset range", [](Problem& p) { p.rowByName("y1").bounds = Bounds(kNaN, 1, UNSET_BOUNDS); },
         "the lower bound of row 'y1' is nan: not a number"},
        // Far below -2^31 a lower bound is infinite, far above 2^31 - 1 an upper bound; on the
        // other side a bound is a number and must be below the limit.
        {"huge column lower", [](Problem& p) { p.columnByIdx(0).bounds = Bounds(1e20, kInf, DOUBLE_BOUNDED); },
         std::string("the lower bound of column 'x1' is 1e+20") + kNoSuchNumber},
        {"infinite column lower", [](Problem& p) { p.columnByIdx(0).bounds = Bounds(kInf, kInf, DOUBLE_BOUNDED); },
         std::string("the lower bound of column 'x1' is inf") + kNoSuchNumber},
        {"infinite column upper", [](Problem& p) { p.columnByIdx(1).bounds = Bounds(-kInf, -kInf, DOUBLE_BOUNDED); },
         std::string("the upper bound of column 'x2' is -inf") + kNoSuchNumber},
        {"huge row lower", [](Problem& p) { p.rowByName("y1").bounds = Bounds(1e30, 0, LOWER_BOUNDED); },
         std::string("the lower bound of row 'y1' is 1e+30") + kNoSuchNumber},
        {"huge row upper", [](Problem& p) { p.rowByName("y1").bounds = Bounds(0, -1e25, UPPER_BOUNDED); },
         std::string("the upper bound of row 'y1' is -1e+25") + kNoSuchNumber},
        {"huge range", [](Problem& p) { p.rowByName("y1").bounds = Bounds(kInf, kInf, DOUBLE_BOUNDED); },
         std::string("the lower bound of row 'y1' is inf") + kNoSuchNumber},
    };
    for(const Case& c : cases)
    {
        // Each case starts from a new problem, so that the message names the bound changed here
        // and not one left from the case before.
        Problem problem = plainProblem();
        c.change(problem);
        EXPECT_EQ(prefix + c.message, thrownText<std::invalid_argument>([&] { problem.toString(); })) << c.what;
    }
}

TEST(LpNumbers, InfiniteAndUnusedBoundsAreWrittenAsBefore)
{
    Problem problem = plainProblem();
    problem.columnByIdx(0).bounds = Bounds(-kInf, kInf, DOUBLE_BOUNDED);
    // Neither number is written: -1e300 is an infinite lower bound and 1e19 an infinite upper one.
    // The limit of 1e20 concerns a bound only when it is to be written as a number.
    problem.columnByIdx(1).bounds = Bounds(-1e300, 1e19, DOUBLE_BOUNDED);
    // The bound that a row's type does not use is not looked at.
    problem.rowByName("y1").bounds = Bounds(kNaN, 3, UPPER_BOUNDED);
    problem.addRow(row("y2", Bounds(1, kNaN, LOWER_BOUNDED), {{"x1", 1}}));
    problem.addRow(row("y3", Bounds(2, kNaN, FIXED_BOUND), {{"x2", 1}}));
    // A range with one infinite side is still a range and becomes ~r_1, with the 5 on its finite
    // side. y1, y2 and y3 use one bound each and take no number.
    problem.addRow(row("y4", Bounds(-kInf, 5, DOUBLE_BOUNDED), {{"x2", 1}}));
    const std::string text = problem.toString();
    EXPECT_EQ(" - inf  <= x1 <= + inf ", lineStartingWith(text, " - inf  <= x1"));
    EXPECT_EQ(" - inf  <= x2 <= + inf ", lineStartingWith(text, " - inf  <= x2"));
    EXPECT_EQ(" y1: + x1 + x2 <= 3", lineStartingWith(text, " y1:"));
    EXPECT_EQ(" y2: + x1 >= 1", lineStartingWith(text, " y2:"));
    EXPECT_EQ(" y3: + x2 = 2", lineStartingWith(text, " y3:"));
    EXPECT_EQ(" - inf  <= ~r_1 <= 5", lineStartingWith(text, " - inf  <= ~r_1"));
    expectSolversTakeIt(problem);
}

// One rule decides which rows are ranges, in the Subject To and in the Bounds section alike; a
// bound type that is none of the five would shift the auxiliary variables' numbering.
TEST(LpRanges, ABoundTypeOutsideTheEnumerationIsRefusedBeforeAnythingIsWritten)
{
    // The values lie just below, just above and further above the five valid ones, so both ends of
    // the check are tried.
    for(int32_t type : {7, -1, 5})
    {
        Problem problem("odd type");
        problem.addColumn(column("x1", 1), true);
        problem.addRow(row("a", Bounds(1, 2, static_cast<BoundType>(type)), {{"x1", 1}}));
        // This range follows the odd row. If the two sections disagreed about whether row a is a
        // range, this row's variable would have one number in its equation and another in the
        // Bounds section.
        problem.addRow(row("b", Bounds(1, 2, DOUBLE_BOUNDED), {{"x1", 1}}));
        EXPECT_EQ("tessal::algorithms::lp::Problem::toString: row 'a' has the bound type " + std::to_string(type) +
                      ", which is none of UNSET_BOUNDS, LOWER_BOUNDED, UPPER_BOUNDED, DOUBLE_BOUNDED and FIXED_BOUND",
                  thrownText<std::invalid_argument>([&] { problem.toString(); }));
        const boost::filesystem::path directory = boost::filesystem::path(LPSolver::getTempFilename("")).parent_path();
        const size_t before = filesIn(directory);
        EXPECT_THROW(problem.saveProblemToTempfile(LPSolver::CPLEX), std::invalid_argument);
        EXPECT_EQ(before, filesIn(directory));
    }
}

// --- names ----------------------------------------------------------------------------------

namespace {

/// Names that the CPLEX LP format cannot carry or that glpsol, cbc or clp read as something
/// else, with the reason given.
const std::pair<std::string, std::string> kRefusedNames[] = {
    {"", "it is empty"},
    {std::string(101, 'a'), "it is longer than 100 characters"},
    {"a b", "it holds the character ' '"},
    {"a\tb", "it holds the byte 0x09"},
    {"a\nb", "it holds the byte 0x0a"},
    {"-x1", "it holds the character '-'"},
    {"x+1", "it holds the character '+'"},
    {"gr\xc3\xb6\xc3\x9f" "e", "it holds the byte 0xc3"},
    {"a:b", "it holds the character ':'"},
    {"a/b", "it holds the character '/'"},
    {"a|b", "it holds the character '|'"},
    {"x*2", "it holds the character '*'"},
    {"x[1]", "it holds the character '['"},
    {"a\\b", "it holds the character '\\'"},
    {"x<", "it holds the character '<'"},
    {"1x", "it begins with '1'"},
    {".x", "it begins with '.'"},
    {"inf", "it is the keyword 'inf'"},
    {"INF", "it is the keyword 'inf'"},
    {"Infinity", "it is the keyword 'infinity'"},
    {"end", "it is the keyword 'end'"},
    {"Bounds", "it is the keyword 'bounds'"},
    {"free", "it is the keyword 'free'"},
    {"st", "it is the keyword 'st'"},
    {"s.t.", "it is the keyword 's.t.'"},
    {"subject", "it is the keyword 'subject'"},
    {"generals", "it is the keyword 'generals'"},
    {"integer", "it is the keyword 'integer'"},
    {"binary", "it is the keyword 'binary'"},
    {"semi", "it is the keyword 'semi'"},
    {"sos", "it is the keyword 'sos'"},
    {"minimize", "it is the keyword 'minimize'"},
    {"max", "it is the keyword 'max'"},
};

} // namespace

TEST(LpNames, ColumnAndRowNamesTheSolversCannotReadAsMeantAreRefused)
{
    for(const auto& c : kRefusedNames)
    {
        Problem problem("names");
        std::string shown;
        // Messages show a tab or a line end as "\x" and two digits, so that they stay on one line.
        // Other bytes of the tested names, those above 0x7f included, appear in the message
        // unchanged.
        for(char ch : c.first)
            shown += ch == '\t' ? "\\x09" : ch == '\n' ? "\\x0a" : std::string(1, ch);
        EXPECT_EQ("tessal::algorithms::Problem::addColumn: column name '" + shown +
                      "' cannot be written as CPLEX LP: " + c.second,
                  thrownText<std::invalid_argument>([&] { problem.addColumn(column(c.first, 1), false); }));
        EXPECT_EQ("tessal::algorithms::Problem::addRow: row name '" + shown + "' cannot be written as CPLEX LP: " +
                      c.second,
                  thrownText<std::invalid_argument>([&] { problem.addRow(row(c.first, Bounds(), {})); }));
        // The problem is new for each name, so empty lists prove that neither refused call left a
        // column or a row behind.
        EXPECT_TRUE(problem.getColumns().empty());
        EXPECT_TRUE(problem.getRows().empty());
    }
    // The writer's own auxiliary variables cannot be columns.
    Problem problem("auxiliary");
    EXPECT_EQ("tessal::algorithms::Problem::addColumn: column name '~r_1' cannot be written as CPLEX LP: it is a "
              "name of the auxiliary variables of ranges",
              thrownText<std::invalid_argument>([&] { problem.addColumn(column("~r_1", 1), false); }));
    // A row may have the name that a column may not: the auxiliary variables are columns in the
    // text, and rows are named separately from columns.
    EXPECT_NO_THROW(problem.addRow(row("~r_1", Bounds(0, 1, UPPER_BOUNDED), {})));
}

TEST(LpNames, NamesTheFormatCarriesAreTaken)
{
    // Many of these names come close to a refused one: "~r_1x" goes on after the number,
    // "infinity1" and "st1" extend a keyword, "a.b" has its point inside, and 100 characters is
    // the longest length allowed.
    const std::string accepted[] = {"x1", "y1", "~r_1x", "~no_constraints", std::string(100, 'a'), "e1", "E", "nan",
                                    "Row", "Column", "a.b", "a1.5", "infinity1", "st1", "_", "~",
                                    "a!\"#$%&(),;?@_`'{}~z", "!x", "\"x", "#x", "$x", "%x", "&x", "(x", ")x", ",x",
                                    ";x", "?x", "@x", "`x", "'x", "{x", "}x"};
    Problem problem("accepted names");
    for(const std::string& name : accepted)
    {
        EXPECT_NO_THROW(problem.addColumn(column(name, 1), true)) << name;
        // Each name serves as a column, as a row and as an entry of that row in one problem. The
        // solvers then have to read it in all three places, and to keep apart a row and a column
        // of the same name.
        EXPECT_NO_THROW(problem.addRow(row(name, Bounds(0, 1, UPPER_BOUNDED), {{name, 1}}))) << name;
    }
    expectSolversTakeIt(problem);
}

// Names changed through the references that the problem hands out, and entry names, are checked
// when the text is written.
TEST(LpNames, TheTextChecksNamesThatReachItOtherwise)
{
    const std::string prefix = "tessal::algorithms::lp::Problem::toString: ";
    Problem renamedColumn = plainProblem();
    renamedColumn.columnByIdx(2, static_cast<uint64_t>(-1)).name = "x 2";
    EXPECT_EQ(prefix + "column name 'x 2' cannot be written as CPLEX LP: it holds the character ' '",
              thrownText<std::invalid_argument>([&] { renamedColumn.toString(); }));

    Problem renamedRow = plainProblem();
    renamedRow.rowByName("y1").name = "-y1";
    EXPECT_EQ(prefix + "row name '-y1' cannot be written as CPLEX LP: it holds the character '-'",
              thrownText<std::invalid_argument>([&] { renamedRow.toString(); }));
    Problem indexedRow = plainProblem();
    indexedRow.rowByIdx(0).name = "";
    EXPECT_EQ(prefix + "row name '' cannot be written as CPLEX LP: it is empty",
              thrownText<std::invalid_argument>([&] { indexedRow.toString(); }));

    Problem entry = plainProblem();
    // Entries pushed through the reference have not passed addRow. toString checks their names too
    // and says which row they belong to, because the name alone would not lead to the place.
    entry.rowByName("y1").entries.push_back({"inf", 1});
    EXPECT_EQ(prefix + "the name 'inf' of an entry of row 'y1' cannot be written as CPLEX LP: it is the keyword 'inf'",
              thrownText<std::invalid_argument>([&] { entry.toString(); }));
    Problem auxiliary = plainProblem();
    // The name is refused although this problem has no range and ~r_1 would not be used. The rule
    // goes by the form of the name, so adding a range later cannot cause a clash.
    auxiliary.rowByName("y1").entries.push_back({"~r_1", 1});
    EXPECT_THROW(auxiliary.toString(), std::invalid_argument);
}

// The problem's name goes into the header comment only: what ends the comment or the line is
// refused, anything else (':' of the flow's time stamp, blanks, other letters) is taken.
TEST(LpNames, TheProblemNameMustNotEndTheHeaderComment)
{
    const std::pair<std::string, std::string> refused[] = {
        {"a\nb", "it holds a line end"},
        {"a\rb", "it holds a line end"},
        {"a *\\ b", "it holds the comment's end mark '*\\'"},
        {"a*\\", "it holds the comment's end mark '*\\'"},
        {std::string("nul\0x", 5), "it holds the control character 0x00"},
        {"del\x7fx", "it holds the control character 0x7f"},
        {"ctl\x01x", "it holds the control character 0x01"},
    };
    for(const auto& c : refused)
    {
        // The problem's name is checked by the constructor, so no problem with such a name comes
        // into being. Column and row names are checked when they are added and again when the text
        // is written.
        const std::string text = thrownText<std::invalid_argument>([&] { Problem problem(c.first); });
        EXPECT_EQ(0u, text.find("tessal::algorithms::lp::Problem::Problem: problem name '")) << text;
        EXPECT_NE(std::string::npos, text.find("' cannot go into the header comment: " + c.second)) << text;
    }
    // Control characters are shown as "\x" and two digits, so that the message stays whole.
    EXPECT_EQ("tessal::algorithms::lp::Problem::Problem: problem name 'nul\\x00x' cannot go into the header "
              "comment: it holds the control character 0x00",
              thrownText<std::invalid_argument>([] { Problem problem(std::string("nul\0x", 5)); }));

    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): the literal is split to end the escape \x9f before "e"
    for(const char* name : {"multicommodity_min_cost_flow-2026-01-05 12:00:00.000001", "gr\xc3\xb6\xc3\x9f" "e",
                            "tab\there", "a * b \\ c", "\\* inner", ""})
    {
        Problem problem(name);
        problem.addColumn(column("x1", 1), true);
        problem.addRow(row("y1", Bounds(0, 3, UPPER_BOUNDED), {{"x1", 1}}));
        expectSolversTakeIt(problem);
        EXPECT_EQ(std::string("\\* Problem: ") + name + " *\\", problem.toString().substr(0, problem.toString().find('\n')));
    }
}

// --- answers ------------------------------------------------------------------------------------

// The values of an answer against the problem: columns whole and within their bounds, rows met as
// their bound types read them, the reported objective that of the values; the first fault is told.
TEST(LpAnswers, TheFirstFaultOfAnAnswerIsTold)
{
    // x1 in 0..10 costs 1, x2 in -5..3e9 costs 0.5; rows of each bound type, one with fractional
    // coefficients and one that names a column the problem does not have.
    Problem problem("answers");
    problem.addColumn(column("x1", 1), true);
    problem.addColumn(column("x2", 0.5, -5, 3e9), true);
    problem.addRow(row("lower", Bounds(2, 0, LOWER_BOUNDED), {{"x1", 1}}));
    problem.addRow(row("upper", Bounds(0, 8, UPPER_BOUNDED), {{"x1", 1}, {"x2", 1}}));
    problem.addRow(row("range", Bounds(-1, 1, DOUBLE_BOUNDED), {{"x1", 1}, {"x2", -1}, {"x1", -1}}));
    problem.addRow(row("fixed", Bounds(0.3, 0.3, FIXED_BOUND), {{"x1", 0.1}, {"x2", 0.1}}));
    // "free" is a keyword that toString would refuse as an entry's name. answerFault does not
    // check names, and this problem is not written to a file, so the name can stand for a column
    // the problem lacks.
    problem.addRow(row("other", Bounds(0, 0, UPPER_BOUNDED), {{"free", 1}, {"x2", -1}}));

    struct Case
    {
        std::map<std::string, double> values;
        double objective;
        // The empty text means that the answer has no fault.
        std::string fault;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Columns are checked first, then rows in the order of adding, then the objective. With x1 =
    // 11 the row "upper" fails too, but the column is told. With x1 = 1 and x2 = 2 both "lower"
    // and "range" fail, and "lower" is told.
    const Case cases[] = {
        {{{"x1", 2}, {"x2", 1}, {"free", 0.5}}, 2.5, ""},
        // 0.1 * 2 + 0.1 * 1 is 0.30000000000000004: within 1e-9 of the terms' magnitude.
        {{{"x1", 2.0000000001}, {"x2", 0.9999999999}, {"free", 1}}, 2.5 + 1e-9, ""},
        {{{"x2", 1}, {"free", 1}}, 2.5, "column 'x1' has no value in the answer"},
        {{{"x1", nan}, {"x2", 1}, {"free", 1}}, 2.5, "column 'x1' has the value nan, which is not a whole number"},
        {{{"x1", 2.1}, {"x2", 1}, {"free", 1}}, 2.5, "column 'x1' has the value 2.1, which is not a whole number"},
        {{{"x1", 11}, {"x2", 1}, {"free", 1}}, 11.5, "column 'x1' has the value 11, outside its bounds 0 .. 10"},
        // A bound that the text writes as infinite holds all the same.
        {{{"x1", 2}, {"x2", 3000000001.0}, {"free", 1}}, 1500000002.5,
         "column 'x2' has the value 3000000001, outside its bounds -5 .. 3e+09"},
        {{{"x1", 1}, {"x2", 2}, {"free", 1}}, 2, "row 'lower' has the activity 1, below its lower bound 2"},
        {{{"x1", 7}, {"x2", 2}, {"free", 1}}, 8, "row 'upper' has the activity 9, above its upper bound 8"},
        // Entries of one column are added: x1 - x2 - x1.
        {{{"x1", 2}, {"x2", -2}, {"free", 1}}, 1, "row 'range' has the activity 2, outside its bounds -1 .. 1"},
        {{{"x1", 3}, {"x2", 1}, {"free", 1}}, 3.5, "row 'fixed' has the activity 0.4, not its value 0.3"},
        {{{"x1", 2}, {"x2", 1}}, 2.5, "row 'other' names the column 'free', which has no value in the answer"},
        {{{"x1", 2}, {"x2", 1}, {"free", 1.5}}, 2.5, "row 'other' has the activity 0.5, above its upper bound 0"},
        {{{"x1", 2}, {"x2", 1}, {"free", 1}}, 2.5000001, "the reported objective 2.5000001 is not the objective 2.5 of "
                                                          "the values"},
        {{{"x1", 2}, {"x2", 1}, {"free", 1}}, nan, "the reported objective nan is not the objective 2.5 of the values"},
    };
    for(const Case& c : cases)
        EXPECT_EQ(c.fault, problem.answerFault(c.values, c.objective)) << c.fault;
}

// A row of whole coefficients and values is met exactly, whatever its size: one unit over a
// bound of 4e9 is a fault, where 1e-9 relative would take 4 units.
TEST(LpAnswers, RowsOfWholeTermsAreMetExactly)
{
    Problem problem("whole rows");
    // The costs are 0, so the reported objective 0 is right for any values and cannot be the fault
    // told.
    problem.addColumn(column("x1", 0, 0, 4e9), true);
    problem.addColumn(column("x2", 0, 0, 4e9), true);
    problem.addRow(row("bundle", Bounds(0, 4e9, DOUBLE_BOUNDED), {{"x1", 1}, {"x2", 1}}));
    EXPECT_EQ("", problem.answerFault({{"x1", 2e9}, {"x2", 2e9}}, 0));
    // The value 2e9 + 1 is well within the column's own bound of 4e9, so the row is what fails.
    // The message shows the activity with all its digits, since a rounded 4e+09 would look like
    // the bound itself.
    EXPECT_EQ("row 'bundle' has the activity 4000000001, outside its bounds 0 .. 4e+09",
              problem.answerFault({{"x1", 2e9}, {"x2", 2e9 + 1}}, 0));
}
