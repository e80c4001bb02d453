// The solvers' output readers: on example files of each program's format, and on what the
// installed cbc, clp and glpsol write for optimal, infeasible, unbounded and stopped runs.
#include "LpTestSupport.hpp"
#include "support/TestSupport.hpp"

#include <tessal/algorithms/lp/CBCSolver.hpp>
#include <tessal/algorithms/lp/CLPSolver.hpp>
#include <tessal/algorithms/lp/GLPKSolver.hpp>
#include <tessal/algorithms/lp/ProblemColumns.hpp>
#include <tessal/algorithms/lp/ScipSolver.hpp>
#include <vardek/logging/Logger.hpp>
#include <vardek/util/Process.hpp>

#include <boost/lexical_cast.hpp>
#include <cmath>
#include <set>
#include <gtest/gtest.h>

using namespace tessal::algorithms;
using namespace tessal::test;
namespace logging = vardek::logging;

namespace {

/// Reads `content`, written to a file, with the reader of the solver of `type`.
lp::Solution readAs(LPSolver::Type type, const std::string& content)
{
    // The directory and the file belong to this one call, while the solution is returned by value,
    // so a caller can keep the result after both the file and the solver pointer have gone out of
    // scope.
    TemporaryDirectory directory;
    const std::string file = directory.file("output");
    writeFile(file, content);
    // getInstance is asked only for a type; loading a solution file goes through
    // CommandlineSolver, hence the cast. A type whose solver is no CommandlineSolver would give a
    // null pointer here, and the next line would dereference it.
    auto solver = std::dynamic_pointer_cast<lp::CommandlineSolver>(LPSolver::getInstance(type));
    // No problem is loaded before this call, so there are no columns to compare a listing with.
    // That is why CbcColumnLines can read a text that names x1 twice, while the same kind of
    // duplicate is refused in CoinListingsHoldExactlyTheProblemsColumns, which loads a problem
    // first.
    solver->loadSolution(file, LPSolver::BASIC_SOLUTION);
    return solver->getSolution();
}

/// What reading `content` with the reader of `type` throws (a conversion error), with the
/// priority-3 log lines written before.
struct Failure
{
    // Stays false when the reading ends normally, so a test must check it before it draws anything
    // from the warnings.
    bool threwConversionError = false;
    std::vector<std::string> warnings;
};

// Only boost::bad_lexical_cast is turned into a result. An exception of another type leaves this
// function and fails the calling test, so a reader that starts to report bad numbers with a
// different exception is noticed at once.
Failure failureReading(LPSolver::Type type, const std::string& content)
{
    Failure failure;
    // The capture has to exist before readAs runs, because the readers log the text they could not
    // convert and then throw. It stands outside the try block so that it outlives the exception
    // and can still be asked for its lines afterwards.
    logging::ScopedCapture capture;
    try
    {
        readAs(type, content);
    }
    catch(const boost::bad_lexical_cast&)
    {
        failure.threwConversionError = true;
    }
    failure.warnings = capture.texts(logging::Warning);
    return failure;
}

// A named empty map, because the comma in its type would split the arguments of EXPECT_EQ unless
// the expression were put in parentheses.
const std::map<std::string, double> noColumns;

/// A complete glpsol report of one row and one integer column with the given status line.
std::string glpsolReport(const std::string& statusLine)
{
    // The header counts one row and one column, the tables hold one of each, and the closing line
    // is there. The report is therefore complete, and in a test that varies the status line only
    // that line can change the status that is read.
    return "Problem:    \n"
           "Rows:       1\n"
           "Columns:    1 (1 integer, 0 binary)\n"
           "Non-zeros:  1\n" +
           statusLine +
           "\n"
           "Objective:  obj = 0 (MINimum)\n"
           "\n"
           "   No.   Row name        Activity     Lower bound   Upper bound\n"
           "------ ------------    ------------- ------------- -------------\n"
           "     1 y1                          0             0               \n"
           "\n"
           "   No. Column name       Activity     Lower bound   Upper bound\n"
           "------ ------------    ------------- ------------- -------------\n"
           "     1 x1           *              0             0               \n"
           "\n"
           "End of output\n";
}

} // namespace

// A missing file is logged by no reader; an empty one by the readers that check completeness.
TEST(SolverOutput, AMissingFileReadsAsAnUnknownEmptySolution)
{
    TemporaryDirectory directory;
    // The second member is the class name expected in the log line for the empty file. SCIP has an
    // empty name here, which the code below turns into an expectation of no log line at all.
    const std::pair<LPSolver::Type, std::string> readers[] = {{LPSolver::CBC_SOLVER, "CBCSolver"},
                                                              {LPSolver::CLP_SOLVER, "CLPSolver"},
                                                              {LPSolver::GLPK_SOLVER, "GLPKSolver"},
                                                              {LPSolver::SCIP_SOLVER, ""}};
    for(const auto& [type, reader] : readers)
    {
        auto solver = std::dynamic_pointer_cast<lp::CommandlineSolver>(LPSolver::getInstance(type));
        // One capture covers both loads of a round. It is checked to be empty after the missing
        // file, so the comparison at the end of the round sees only what the empty file caused.
        logging::ScopedCapture capture;
        solver->loadSolution(directory.file("missing"), LPSolver::BASIC_SOLUTION);
        EXPECT_EQ(LPSolver::STATUS_UNKNOWN, solver->getSolution().status) << type;
        // Objective 0 and an empty map are what a reader leaves when it found nothing; the status
        // is what tells this from a real optimum of 0.
        EXPECT_EQ(0.0, solver->getObjectiveValue()) << type;
        EXPECT_TRUE(solver->getSolution().columnValues.empty()) << type;
        EXPECT_TRUE(capture.texts(logging::Warning).empty()) << type;
        // The empty file as well.
        const std::string empty = directory.file("empty");
        // The name of this file appears in the expected message, so the path is built once and
        // used for writing, loading and comparing.
        writeFile(empty, "");
        solver->loadSolution(empty, LPSolver::BASIC_SOLUTION);
        EXPECT_EQ(LPSolver::STATUS_UNKNOWN, solver->getSolution().status) << type;
        EXPECT_TRUE(solver->getSolution().columnValues.empty()) << type;
        // NOLINTBEGIN(performance-inefficient-string-concatenation): the expected text, once a case
        const std::vector<std::string> expected =
            reader.empty() ? std::vector<std::string>()
                           : std::vector<std::string>{"tessal::algorithms::lp::" + reader +
                                                      "::readBasicSolution: the solution file '" + empty +
                                                      "' is incomplete: it is empty -- it reads as STATUS_UNKNOWN, "
                                                      "without values"};
        // NOLINTEND(performance-inefficient-string-concatenation)
        EXPECT_EQ(expected, capture.texts(logging::Warning)) << type;
    }
}

// The first line "<status words> - objective value <number>" of cbc and clp 1.17.
TEST(SolverOutput, CoinStatusLines)
{
    struct Case
    {
        std::string line;
        LPSolver::Status status;
        double objective;
    };
    // The status comes from the words, and the objective is kept whatever the status: "Stopped on
    // time" is unknown but still gives 7. The words may themselves hold " - ", as in "(no integer
    // solution - continuous used)", where the objective must still be -884.1, so the first dash
    // does not mark where the number begins. A line without an objective leaves it at 0.
    const Case cases[] = {
        {"Optimal - objective value 12.00000000", LPSolver::STATUS_OPTIMAL, 12},
        {"Optimal - objective value               4", LPSolver::STATUS_OPTIMAL, 4},
        {"optimal - objective value 1.2345679e+08", LPSolver::STATUS_OPTIMAL, 1.2345679e+08},
        {"Infeasible - objective value 5.00000000", LPSolver::STATUS_INFEASIBLE, 5},
        {"Integer infeasible - objective value 0.50000000", LPSolver::STATUS_INFEASIBLE, 0.5},
        {"Unbounded - objective value -1e+10", LPSolver::STATUS_UNKNOWN, -1e10},
        {"Stopped on time - objective value 7", LPSolver::STATUS_UNKNOWN, 7},
        {"Stopped on iterations - objective value -304.00000000", LPSolver::STATUS_UNKNOWN, -304},
        {"Stopped on iterations (no integer solution - continuous used) - objective value -884.1",
         LPSolver::STATUS_UNKNOWN, -884.1},
        {"Stopped on nodes - objective value 3", LPSolver::STATUS_UNKNOWN, 3},
        {"Something else entirely", LPSolver::STATUS_UNKNOWN, 0},
    };
    // Both readers get every line, so the two have to agree on the meaning of a status line,
    // including the lower-case "optimal".
    for(const Case& c : cases)
        for(LPSolver::Type type : {LPSolver::CBC_SOLVER, LPSolver::CLP_SOLVER})
        {
            const lp::Solution solution = readAs(type, c.line + "\n");
            EXPECT_EQ(c.status, solution.status) << c.line << " (" << LPSolver::TypeTxt.at(type) << ")";
            EXPECT_EQ(c.objective, solution.objectiveValue) << c.line << " (" << LPSolver::TypeTxt.at(type) << ")";
        }

    for(LPSolver::Type type : {LPSolver::CBC_SOLVER, LPSolver::CLP_SOLVER})
    {
        // A decimal comma is refused as a whole. Taking the leading digits would silently give 12
        // instead of an error; the log line quotes the complete text '12,5' so that the bad value
        // can be found.
        const Failure failure = failureReading(type, "Optimal - objective value 12,5\n");
        EXPECT_TRUE(failure.threwConversionError);
        EXPECT_EQ(std::vector<std::string>{"Failed to extract objective value from '12,5'"}, failure.warnings);
    }
}

// Numbers convert as a whole: decimal or exponent notation, infinity and NaN, with a sign.
TEST(SolverOutput, NumberConversions)
{
    // The comparison is exact. It holds because the reader and the C++ literal both round the same
    // decimal text to the nearest double, and a value such as 2.5e+01 is exactly 25.
    const std::pair<std::string, double> numbers[] = {
        {"4", 4},           {"-4", -4},           {"+4", 4},
        {"2.5e+01", 25},    {"1.2345679e+08", 1.2345679e+08}, {"-1e-07", -1e-07},
        {"inf", HUGE_VAL},  {"-Infinity", -HUGE_VAL},         {"+INF", HUGE_VAL},
    };
    for(const auto& c : numbers)
        EXPECT_EQ(c.second, readAs(LPSolver::CBC_SOLVER, "Optimal - objective value " + c.first + "\n").objectiveValue)
            << c.first;
    // NaN is unequal to itself, so it cannot stand in the table above, which compares with
    // EXPECT_EQ.
    EXPECT_TRUE(std::isnan(readAs(LPSolver::CBC_SOLVER, "Optimal - objective value NaN\n").objectiveValue));
    // Each text has a fault that a lenient conversion would pass over: nothing at all, a rest
    // after the number ("4x", "4 5"), two signs, hexadecimal digits, or a second point. "1e999" is
    // too large for a double and must be an error, not infinity, although the written word "inf"
    // is accepted.
    for(const std::string bad : {"", "4x", "4 5", "+-4", "++4", "1e999", "0x10", "4.5.6", "four"})
        EXPECT_TRUE(failureReading(LPSolver::CBC_SOLVER, "Optimal - objective value " + bad + "\n").threwConversionError)
            << "'" << bad << "'";
}

TEST(SolverOutput, CbcColumnLines)
{
    // A column line holds a number, the name, the value and one more number that does not enter
    // the result. A leading "**" shifts these by one word, and x4 must still get 2 and not its own
    // name or index. "short line" has too few words to be a column line and is passed over without
    // an error.
    const lp::Solution solution = readAs(LPSolver::CBC_SOLVER, "Optimal - objective value 12.00000000\n"
                                                               "      0 x1                     1                       1\n"
                                                               "**    3 x4                     2                       1\n"
                                                               "      4 x5                  -2.5                       0\n"
                                                               "      5 x6         1.2345679e+08                      -1\n"
                                                               "      6 ~r_1                   0                       0\n"
                                                               "short line\n"
                                                               "      7 x1                     3                       1\n");
    EXPECT_EQ(LPSolver::STATUS_OPTIMAL, solution.status);
    EXPECT_EQ(12, solution.objectiveValue);
    // A later line of the same name wins; cbc's own rows of range variables are kept as well.
    EXPECT_EQ((std::map<std::string, double>{{"x1", 3}, {"x4", 2}, {"x5", -2.5}, {"x6", 1.2345679e+08}, {"~r_1", 0}}),
              solution.columnValues);
    // This listing has no header with counts, so the count stays 0 even though five columns were
    // read. Code that needs the number of columns of a cbc solution cannot take it from here.
    EXPECT_EQ(0u, solution.numberOfColumns);

    // The value of the column the solution lists as 0.5 is 0.5 (no longer a conversion error).
    EXPECT_EQ(0.5, readAs(LPSolver::CBC_SOLVER, "Optimal - objective value 0.5\n      0 x1 0.5 0\n").columnValues.at("x1"));

    TemporaryDirectory directory;
    const Failure failure = failureReading(LPSolver::CBC_SOLVER, "Optimal - objective value 1\n      0 x1 one 0\n");
    EXPECT_TRUE(failure.threwConversionError);
    // An assertion and not an expectation, because the next lines index the first warning and must
    // not run on an empty vector.
    ASSERT_EQ(1u, failure.warnings.size());
    // The start and the end of the message are checked separately and the text between them is
    // left open, since readAs chose the file's path and this test does not know it.
    EXPECT_EQ(0u, failure.warnings[0].find("Failed to extract column value from '"));
    EXPECT_NE(std::string::npos, failure.warnings[0].find("' line: 'x1: one'"));
}

// With a problem loaded, the columns that cbc and clp list are compared with the problem file's:
// the listing after the rows (numbered from 0 again) must hold each of them once.
TEST(SolverOutput, CoinListingsHoldExactlyTheProblemsColumns)
{
    // The problem has seven columns in its file: x1 to x4 and the three range variables ~r_1 to
    // ~r_3. They count towards completeness for clp as well, although its reader leaves them out
    // of the values.
    const std::string problem = workedExample().saveProblemToTempfile(LPSolver::CPLEX);
    // Builds a listing with two rows numbered 0 and 1 and then the columns numbered from 0 again;
    // the second 0 is what shows where the columns begin. glpsol counts ten rows for the same
    // problem, so the complete case also shows that the rows are not compared with the problem.
    auto listing = [](const std::vector<std::string>& columns) {
        std::string text = "Optimal - objective value 4.00000000\n      0 y1  0  0\n      1 y2  0  0\n";
        for(size_t i = 0; i < columns.size(); ++i)
            text += "      " + std::to_string(i) + " " + columns[i] + "  1  0\n";
        return text;
    };
    const std::vector<std::string> all = {"x1", "x2", "x3", "x4", "~r_1", "~r_2", "~r_3"};
    struct Case
    {
        std::string text;
        // The reason in the middle of the expected message; the fixed text around it is added
        // where the warning is compared.
        std::string missing; ///< empty for a complete listing
    };
    const Case cases[] = {
        {listing(all), ""},
        {listing({"x1", "x2", "x3", "~r_1", "~r_2", "~r_3"}), "it lists 6 of the problem's 7 columns"},
        {listing({"x1", "x2", "x3", "x2", "~r_1", "~r_2", "~r_3"}), "it lists the column 'x2' twice"},
        {listing({"x1", "x2", "x3", "x9", "~r_1", "~r_2", "~r_3"}), "it does not list the problem's column 'x4'"},
        {listing({"x0", "x1", "x2", "x3", "~r_1", "~r_2", "~r_3"}), "it lists the column 'x0', which the problem does "
                                                                    "not have"},
        {"Optimal - objective value 4\n      0 y1  0  0\n      0 x1  1  0\n      2 x2  1  0\n      3 x3  1  0\n"
         "      4 x4  1  0\n      5 ~r_1  1  0\n      6 ~r_2  1  0\n      7 ~r_3  1  0\n",
         "its columns are not numbered 0 to 6 (column 1 has the number 2)"},
        {listing(all).substr(0, listing(all).size() - 1), "it does not end in a line feed"},
        {listing(all) + "  seven x1 1 0\n", "its line 11 is no line of the listing of rows and columns"},
    };
    for(LPSolver::Type type : {LPSolver::CBC_SOLVER, LPSolver::CLP_SOLVER})
    {
        auto solver = std::dynamic_pointer_cast<lp::CommandlineSolver>(LPSolver::getInstance(type));
        // The problem has to be loaded before any listing, since the comparison takes its column
        // names from it. It is loaded once and stays in force for all cases that follow.
        solver->loadProblem(problem, LPSolver::CPLEX);
        for(const Case& c : cases)
        {
            TemporaryDirectory directory;
            writeFile(directory.file("listing"), c.text);
            logging::ScopedCapture capture;
            // The same solver reads all cases in turn, starting with the complete one that sets x4
            // to 1. The later cases therefore also show that values from an earlier load do not
            // survive a refused one.
            solver->loadSolution(directory.file("listing"), LPSolver::BASIC_SOLUTION);
            const lp::Solution& solution = solver->getSolution();
            if(c.missing.empty())
            {
                EXPECT_EQ(LPSolver::STATUS_OPTIMAL, solution.status);
                EXPECT_EQ(1, solution.getColumnValue("x4"));
                EXPECT_TRUE(capture.texts(logging::Warning).empty());
                continue;
            }
            EXPECT_EQ(LPSolver::STATUS_UNKNOWN, solution.status) << c.missing;
            // A refused listing gives no values at all, not even for the columns that were listed
            // correctly, so a caller cannot take part of an answer for the whole.
            EXPECT_EQ(noColumns, solution.columnValues) << c.missing;
            const std::string reader = type == LPSolver::CBC_SOLVER ? "CBCSolver" : "CLPSolver";
            // The whole vector is compared, so a listing must cause exactly one warning: the first
            // problem found is reported and no other follows.
            EXPECT_EQ(std::vector<std::string>{"tessal::algorithms::lp::" + reader +
                                               "::readBasicSolution: the solution file '" + directory.file("listing") +
                                               "' is incomplete: " + c.missing +
                                               " -- it reads as STATUS_UNKNOWN, without values"},
                      capture.texts(logging::Warning));
        }
    }
}

TEST(SolverOutput, ClpLines)
{
    // The words of older clp versions: a status word alone, then an "Objective value" line.
    lp::Solution solution = readAs(LPSolver::CLP_SOLVER, "optimal\nObjective value 3\n 0 x1 1 0\n");
    EXPECT_EQ(LPSolver::STATUS_OPTIMAL, solution.status);
    EXPECT_EQ(3, solution.objectiveValue);
    EXPECT_EQ((std::map<std::string, double>{{"x1", 1}}), solution.columnValues);

    // In the two-line form the objective comes after the status word. Reading ends at
    // "Infeasible", so the 3 on the next line is never reached and the objective stays 0. In the
    // one-line form further down the number is on the status line itself and is kept.
    solution = readAs(LPSolver::CLP_SOLVER, "Infeasible\nObjective value 3\n 0 x1 1 0\n");
    EXPECT_EQ(LPSolver::STATUS_INFEASIBLE, solution.status);
    EXPECT_EQ(0, solution.objectiveValue);
    EXPECT_EQ(noColumns, solution.columnValues);
    // The old form needs the status word alone on its line. "optimal solution" begins with the
    // right word but is not accepted as an optimum.
    EXPECT_EQ(LPSolver::STATUS_UNKNOWN, readAs(LPSolver::CLP_SOLVER, "optimal solution\n").status);

    // What clp 1.17 writes: every column is taken, "**" lines too, but not the auxiliary variables
    // of ranges.
    solution = readAs(LPSolver::CLP_SOLVER, "Optimal - objective value               4\n"
                                            "      0 x1                   0.5                       0\n"
                                            "**    1 x2                    -3                       2\n"
                                            "      2 flow                   7                       0\n"
                                            "      4 ~r_1                   2                       0\n"
                                            "      5 ~r_12x                 3                       0\n");
    // The name ~r_1 is dropped and ~r_12x is kept: only "~r_" followed by nothing but digits
    // counts as an auxiliary variable. The numbers in the text jump from 2 to 4, which passes
    // because no problem is loaded for comparison.
    EXPECT_EQ((std::map<std::string, double>{{"x1", 0.5}, {"x2", -3}, {"flow", 7}, {"~r_12x", 3}}),
              solution.columnValues);

    // An infeasible status line ends the reading; its objective value is kept.
    solution = readAs(LPSolver::CLP_SOLVER, "Infeasible - objective value 5\n      0 x1 5 0\n");
    EXPECT_EQ(LPSolver::STATUS_INFEASIBLE, solution.status);
    EXPECT_EQ(5, solution.objectiveValue);
    EXPECT_EQ(noColumns, solution.columnValues);

    const Failure objective = failureReading(LPSolver::CLP_SOLVER, "optimal\nObjective value three\n");
    EXPECT_TRUE(objective.threwConversionError);
    EXPECT_EQ(std::vector<std::string>{"Failed to extract objective value from 'three'"}, objective.warnings);
    // A bad column value throws here without a log line, whereas the cbc and SCIP readers write
    // one first. The empty warnings below fix this difference.
    const Failure column = failureReading(LPSolver::CLP_SOLVER, "optimal\n 0 x1 one 0\n");
    EXPECT_TRUE(column.threwConversionError);
    EXPECT_TRUE(column.warnings.empty());
}

TEST(SolverOutput, GlpsolReport)
{
    // The row table is starred as well and holds a row named x9, so a reader that took starred
    // lines from both tables would return y1 and x9 too. The text also has a starred column with
    // value 0, a value in exponent form and unstarred columns, to separate the star from the value
    // and the name.
    const std::string report = "Problem:    \n"
                               "Rows:       2\n"
                               "Columns:    4 (3 integer, 0 binary)\n"
                               "Non-zeros:  4\n"
                               "Status:     INTEGER OPTIMAL\n"
                               "Objective:  obj = 12 (MINimum)\n"
                               "\n"
                               "   No.   Row name        Activity     Lower bound   Upper bound\n"
                               "------ ------------    ------------- ------------- -------------\n"
                               "     1 y1           *              7             0             = \n"
                               "     2 x9           *              8             0               \n"
                               "\n"
                               "   No. Column name       Activity     Lower bound   Upper bound\n"
                               "------ ------------    ------------- ------------- -------------\n"
                               "     1 x1                          1             0             5 \n"
                               "     2 x2           *              0             0             = \n"
                               "     3 x3           *       -1.23457e+08             0             5 \n"
                               "     4 ~r_1                        2             0            10 \n"
                               "\n"
                               "Integer feasibility conditions:\n"
                               "\n"
                               "KKT.PE: max.abs.err = 0.00e+00 on row 0\n"
                               "\n"
                               "End of output\n";
    const lp::Solution solution = readAs(LPSolver::GLPK_SOLVER, report);
    EXPECT_EQ(LPSolver::STATUS_OPTIMAL, solution.status);
    EXPECT_EQ(12, solution.objectiveValue);
    EXPECT_EQ(2u, solution.numberOfRows);
    // Only the first number of the header line counts; the 3 of "(3 integer, 0 binary)" must not
    // replace the 4. The count covers all columns, so it is larger than the number of values read,
    // which are those of the starred lines only.
    EXPECT_EQ(4u, solution.numberOfColumns);
    EXPECT_EQ(4u, solution.numberOfNonZeros);
    // Only starred lines of the column table: not x1 (no star), not the row table's lines.
    EXPECT_EQ((std::map<std::string, double>{{"x2", 0}, {"x3", -1.23457e+08}}), solution.columnValues);

    // The word after INTEGER decides. "NON-OPTIMAL" contains the word OPTIMAL but must stay
    // unknown, so the word is compared as a whole and not searched for.
    const std::pair<std::string, LPSolver::Status> statuses[] = {
        {"Status:     INTEGER OPTIMAL", LPSolver::STATUS_OPTIMAL},
        {"Status:     INTEGER EMPTY", LPSolver::STATUS_INFEASIBLE},
        {"Status:     INTEGER INFEASIBLE", LPSolver::STATUS_INFEASIBLE},
        {"Status:     INTEGER UNDEFINED", LPSolver::STATUS_UNKNOWN},
        {"Status:     INTEGER NON-OPTIMAL", LPSolver::STATUS_UNKNOWN},
        {"Status:     OPTIMAL", LPSolver::STATUS_UNKNOWN}, // no third word
    };
    for(const auto& c : statuses)
        EXPECT_EQ(c.second, readAs(LPSolver::GLPK_SOLVER, glpsolReport(c.first)).status) << c.first;

    // A report that ends as a complete one but lists fewer columns than its header counts.
    {
        std::string fewer = report;
        // Both texts are 13 characters long: eight for "Columns:", four blanks and the digit. Only
        // the count changes from 4 to 5, and everything else, the closing line included, remains
        // that of a complete report.
        fewer.replace(fewer.find("Columns:    4"), 13, "Columns:    5");
        logging::ScopedCapture capture;
        const lp::Solution incomplete = readAs(LPSolver::GLPK_SOLVER, fewer);
        EXPECT_EQ(LPSolver::STATUS_UNKNOWN, incomplete.status);
        EXPECT_EQ(noColumns, incomplete.columnValues);
        ASSERT_EQ(1u, capture.texts(logging::Warning).size());
        // The message also holds the path that readAs chose, so only the part with the reason is
        // looked for.
        EXPECT_NE(std::string::npos, capture.texts(logging::Warning)[0].find(
                                         "is incomplete: it lists 4 of its 5 columns -- it reads as STATUS_UNKNOWN, "
                                         "without values"));
    }

    // This text is far from a complete report, yet the single warning is about the number. The
    // conversion error ends the reading before completeness is judged.
    const Failure failure = failureReading(LPSolver::GLPK_SOLVER, "Objective:  obj = twelve (MINimum)\n");
    EXPECT_TRUE(failure.threwConversionError);
    EXPECT_EQ(std::vector<std::string>{"Failed to extract objective value from 'twelve'"}, failure.warnings);
    // The counts in the header are converted as strictly as the objective: a word in place of the
    // number is an error and not a count of 0.
    EXPECT_TRUE(failureReading(LPSolver::GLPK_SOLVER, "Rows:  many\n").threwConversionError);
}

// glpsol puts a name of more than 12 characters on a line of its own, with the rest of the
// column's line on the next; a free column's line holds no bounds; a column may be named like a
// heading's word.
TEST(SolverOutput, GlpsolWrappedNamesFreeColumnsAndNamesOfHeadingWords)
{
    // "abcdefghijklm" has 13 characters, so its star and value 3 stand on the next line and the
    // name must be remembered until then. "continuousname" wraps too, but its second line has no
    // star; the remembered name must then be dropped and not given to column 6. The row named
    // Column must not switch to the column table, or its 9 would be read as a value, and the
    // column named Row must not switch back, or everything after it would be lost.
    const std::string report = "Rows:       2\n"
                               "Columns:    6\n"
                               "Status:     INTEGER OPTIMAL\n"
                               "Objective:  obj = 1 (MINimum)\n"
                               "\n"
                               "   No.   Row name        Activity     Lower bound   Upper bound\n"
                               "------ ------------    ------------- ------------- -------------\n"
                               "     1 averyverylongrowname\n"
                               "                    *              3             0             = \n"
                               "     2 Column       *              9             0               \n"
                               "\n"
                               "   No. Column name       Activity     Lower bound   Upper bound\n"
                               "------ ------------    ------------- ------------- -------------\n"
                               "     1 abcdefghijklm\n"
                               "                    *              3             0            10 \n"
                               "     2 Row          *              4             0            10 \n"
                               "     3 free         *             -5                             \n"
                               "     4 Column       *              6             0             6 \n"
                               "     5 continuousname\n"
                               "                                   7             0            10 \n"
                               "     6 No.          *              8             0            10 \n"
                               "\n"
                               "Integer feasibility conditions:\n"
                               "\n"
                               "KKT.PE: max.abs.err = 0.00e+00 on row 0\n"
                               "        High quality\n"
                               "\n"
                               "End of output\n";
    const lp::Solution solution = readAs(LPSolver::GLPK_SOLVER, report);
    // Five of the six columns have a star. The value of free must be -5 although its line ends
    // there, so the value cannot be found by counting words from the end of the line.
    EXPECT_EQ((std::map<std::string, double>{
                  {"abcdefghijklm", 3}, {"Row", 4}, {"free", -5}, {"Column", 6}, {"No.", 8}}),
              solution.columnValues);
}

TEST(SolverOutput, ScipLog)
{
    // The columns begin after "objective value:" and end at the first blank line. The x4 line
    // below the statistics has the form of a column line and would be read as 9 if the blank line
    // did not end the list.
    const std::string log = "SCIP Status        : problem is solved [optimal solution found]\n"
                            "Solving Time (sec) : 0.01\n"
                            "Primal Bound       : +3.00000000000000e+00 (2 solutions)\n"
                            "\n"
                            "primal solution (original space):\n"
                            "=================================\n"
                            "\n"
                            "objective value:                                    3\n"
                            "x1                                                  1   (obj:1)\n"
                            "x2                                                  2   (obj:1)\n"
                            "x3                                               -0.5   (obj:1)\n"
                            "\n"
                            "Statistics\n"
                            "==========\n"
                            "x4                                                  9   (obj:1)\n";
    const lp::Solution solution = readAs(LPSolver::SCIP_SOLVER, log);
    EXPECT_EQ(LPSolver::STATUS_OPTIMAL, solution.status);
    EXPECT_EQ(3, solution.objectiveValue);
    EXPECT_EQ((std::map<std::string, double>{{"x1", 1}, {"x2", 2}, {"x3", -0.5}}), solution.columnValues);

    // The second line holds the bound +1e+20. Had the reader gone on to it, that huge number would
    // have become the objective of a problem that has no solution.
    const lp::Solution infeasible =
        readAs(LPSolver::SCIP_SOLVER, "SCIP Status        : problem is solved [infeasible]\n"
                                      "Primal Bound       : +1.00000000000000e+20 (0 solutions)\n");
    EXPECT_EQ(LPSolver::STATUS_INFEASIBLE, infeasible.status);
    EXPECT_EQ(0, infeasible.objectiveValue); // reading stopped at the status line
    EXPECT_EQ(LPSolver::STATUS_UNKNOWN,
              readAs(LPSolver::SCIP_SOLVER, "SCIP Status        : solving was interrupted [time limit reached]\n").status);
    // This line is indented and its bracket holds just "optimal", unlike the status line in the
    // log above. It must not be taken for an optimum merely because the words occur in it.
    EXPECT_EQ(LPSolver::STATUS_UNKNOWN, readAs(LPSolver::SCIP_SOLVER, "  SCIP Status : [optimal]\n").status);

    // The primal bound is converted on its own, without an "objective value:" line in the text,
    // and the "(0 solutions)" after it is not part of the number.
    const Failure objective = failureReading(LPSolver::SCIP_SOLVER, "Primal Bound : unknown (0 solutions)\n");
    EXPECT_TRUE(objective.threwConversionError);
    EXPECT_EQ(std::vector<std::string>{"Failed to extract objective value from 'unknown'"}, objective.warnings);
    // The "objective value:" line is needed here because it opens the list of columns; only after
    // it is "x1 one" read as a column with a value that cannot be converted.
    const Failure column = failureReading(LPSolver::SCIP_SOLVER, "objective value: 1\nx1 one (obj:1)\n");
    EXPECT_TRUE(column.threwConversionError);
    ASSERT_EQ(1u, column.warnings.size());
    EXPECT_EQ(0u, column.warnings[0].find("Failed to extract column value from 'one' -- solution file: "));
}

// --- what the installed programs write ------------------------------------------------------

namespace {

/// Runs the real program of `type` on the problem through the solver (without the cache) and
/// returns the solution read from its output.
lp::Solution solvedBy(LPSolver::Type type, const lp::Problem& problem)
{
    auto solver = std::dynamic_pointer_cast<lp::CommandlineSolver>(LPSolver::getInstance(type));
    const std::string file = problem.saveProblemToTempfile(LPSolver::CPLEX);
    // The file was saved in the CPLEX format and must be announced as such. The false keeps the
    // cache out, so each call starts the program and reads fresh output; an answer from the cache
    // would say nothing about what the program writes.
    const LPSolver::Status status = solver->run(file, LPSolver::CPLEX, false);
    // The status that run returns must be the one stored with the solution. As the check stands
    // here, each test that uses this helper makes it for its own problem.
    EXPECT_EQ(status, solver->getSolution().status);
    return solver->getSolution();
}

// These tests need cbc, clp and glpsol on the machine. SCIP is not in the list; its reader is
// tested on written-out logs only.
const LPSolver::Type kRealSolvers[] = {LPSolver::CBC_SOLVER, LPSolver::CLP_SOLVER, LPSolver::GLPK_SOLVER};

} // namespace

TEST(RealSolverOutput, TheWorkedExampleIsSolvedToFour)
{
    for(LPSolver::Type type : kRealSolvers)
    {
        const lp::Solution solution = solvedBy(type, workedExample());
        const std::string& what = LPSolver::TypeTxt.at(type);
        EXPECT_EQ(LPSolver::STATUS_OPTIMAL, solution.status) << what;
        EXPECT_EQ(4, solution.objectiveValue) << what; // clp's LP relaxation has the same optimum
        EXPECT_EQ(2, solution.getColumnValue("x1")) << what;
        EXPECT_EQ(0, solution.getColumnValue("x2")) << what;
        EXPECT_EQ(2, solution.getColumnValue("x3")) << what;
        EXPECT_EQ(0, solution.getColumnValue("x4")) << what;
    }
    // glpsol counts the three range variables ~r_k as columns.
    const lp::Solution glpsol = solvedBy(LPSolver::GLPK_SOLVER, workedExample());
    EXPECT_EQ(10u, glpsol.numberOfRows);
    EXPECT_EQ(7u, glpsol.numberOfColumns);
    EXPECT_EQ(17u, glpsol.numberOfNonZeros);
}

// Every name that the problem takes comes back with its own value from every installed program:
// long ones (glpsol wraps them), the longest, names like the words of glpsol's headings, names of
// each character of the name set. Column i is at most i and costs -1, so its value is i.
TEST(RealSolverOutput, EveryNameTheProblemTakesGetsItsOwnValue)
{
    // The names of 12 and 13 characters lie on either side of the length at which glpsol wraps a
    // line. "e1", "E", "nan" and "infinity1" look like parts of numbers, which a reader or the LP
    // format itself could mistake for a value.
    const std::vector<std::string> names = {
        "x1", "abcdefghijkl", "abcdefghijklm", std::string(100, 'n'), "Row", "Column", "No.", "name", "Activity",
        "e1", "E", "nan", "infinity1", "a!\"#$%&(),;?@_`'{}~z", "!x", "\"x", "#x", "$x", "%x", "&x", "(x", ")x", ",x",
        ";x", "?x", "@x", "`x", "'x", "{x", "}x", "~x", "_x", "a.b"};
    lp::Problem problem("every name");
    for(size_t i = 0; i < names.size(); ++i)
    {
        // The index starts at 0, so the expected value is i + 1: "x1" gets 1 and "Row", the fifth
        // name, gets 5. As no two names share a value, an answer given to the wrong name shows up
        // as a wrong number.
        const double bound = static_cast<double>(i + 1);
        problem.addColumn(lp::Column(names[i], lp::Bounds(0, 1000, lp::DOUBLE_BOUNDED), -1), true);
        // The column itself may go up to 1000, so it is this row that sets the value. The row has
        // the same name as its column, so every name occurs among both the rows and the columns of
        // the output, and the two must be kept apart.
        lp::Row row(names[i], lp::Bounds(0, bound, lp::UPPER_BOUNDED));
        row.entries = {{names[i], 1}};
        problem.addRow(row);
    }
    // And a free column, whose line in glpsol's report holds no bounds.
    problem.addColumn(lp::Column("unbounded", lp::Bounds(-1e300, 1e300, lp::DOUBLE_BOUNDED), 1), true);
    // The variable costs 1 and the problem is minimised, so it falls until this row stops it at
    // -7. The row gives the limit in place of a column bound, which keeps the column itself free.
    lp::Row atLeast("free_row", lp::Bounds(-7, 0, lp::LOWER_BOUNDED));
    atLeast.entries = {{"unbounded", 1}};
    problem.addRow(atLeast);

    for(LPSolver::Type type : kRealSolvers)
    {
        const lp::Solution solution = solvedBy(type, problem);
        const std::string& what = LPSolver::TypeTxt.at(type);
        EXPECT_EQ(LPSolver::STATUS_OPTIMAL, solution.status) << what;
        for(size_t i = 0; i < names.size(); ++i)
        {
            // Looking the name up first separates a name that did not come back from one with a
            // wrong value. A missing name is recorded as a failure and the loop goes on, so one
            // run shows all the names that are affected.
            const auto value = solution.columnValues.find(names[i]);
            if(value == solution.columnValues.end())
                ADD_FAILURE() << what << " gave no value of " << names[i];
            else
                EXPECT_EQ(static_cast<double>(i + 1), value->second) << what << " " << names[i];
        }
        EXPECT_EQ(-7, solution.getColumnValue("unbounded")) << what;
    }
}

TEST(RealSolverOutput, InfeasibleAndUnboundedProblems)
{
    for(LPSolver::Type type : kRealSolvers)
    {
        const std::string& what = LPSolver::TypeTxt.at(type);
        EXPECT_EQ(LPSolver::STATUS_INFEASIBLE, solvedBy(type, infeasibleProblem("infeasible " + what)).status) << what;
        // An unbounded problem has no optimum to report, and the readers give it the same unknown
        // status as a stopped run. A caller cannot tell the two apart by the status.
        EXPECT_EQ(LPSolver::STATUS_UNKNOWN, solvedBy(type, unboundedProblem("unbounded " + what)).status) << what;
    }
}

// Negative values, and large ones that cbc and clp print in exponent form.
TEST(RealSolverOutput, NegativeAndExponentFormValues)
{
    for(LPSolver::Type type : kRealSolvers)
    {
        const std::string& what = LPSolver::TypeTxt.at(type);
        // The expected objective is -5 - 123456789 = -123456794, so x1 counts with 1 and x2 with
        // -1.
        const lp::Solution solution = solvedBy(type, signedProblem("signed " + what));
        EXPECT_EQ(LPSolver::STATUS_OPTIMAL, solution.status) << what;
        EXPECT_EQ(-5, solution.getColumnValue("x1")) << what;
        // cbc and clp print 8 significant digits; glpsol's values come from its raw solution at
        // full precision (its report prints 6 digits: 1.23457e+08).
        if(type == LPSolver::GLPK_SOLVER)
        {
            EXPECT_EQ(123456789, solution.getColumnValue("x2")) << what;
            EXPECT_EQ(-123456794, solution.objectiveValue) << what;
        }
        else
        {
            // With 8 significant digits 123456789 is printed as 1.2345679e+08, which is 123456790
            // and off by 1. The objective is printed as -123456790 and off by 4. The tolerance of
            // 10 covers both and would still catch a lost digit.
            EXPECT_NEAR(123456789, solution.getColumnValue("x2"), 10) << what;
            EXPECT_NEAR(-123456794, solution.objectiveValue, 10) << what;
        }
    }
}

// clp solves the LP relaxation; its fractional answers are read as they stand.
TEST(RealSolverOutput, ClpGivesTheRelaxationAndTheOthersTheIntegerAnswer)
{
    // The relaxation reaches x1 = 0.5 with objective -0.5. With whole numbers x1 has to stay at 0,
    // which is what the loop below expects of cbc and glpsol.
    EXPECT_EQ(0.5, solvedBy(LPSolver::CLP_SOLVER, fractionalProblem("fractional clp")).getColumnValue("x1"));
    EXPECT_EQ(-0.5, solvedBy(LPSolver::CLP_SOLVER, fractionalProblem("fractional clp 2")).objectiveValue);
    for(LPSolver::Type type : {LPSolver::CBC_SOLVER, LPSolver::GLPK_SOLVER})
    {
        const lp::Solution solution = solvedBy(type, fractionalProblem("fractional " + LPSolver::TypeTxt.at(type)));
        EXPECT_EQ(LPSolver::STATUS_OPTIMAL, solution.status);
        EXPECT_EQ(0, solution.getColumnValue("x1"));
    }
    // cbc: an LP-feasible problem without integer solution.
    lp::Problem odd("integer infeasible");
    odd.addColumn(lp::Column("x1", lp::Bounds(0, 10, lp::DOUBLE_BOUNDED), 1), true);
    // The row says 2 x1 = 1, so x1 would have to be 0.5. This lies within the bounds 0 to 10, so
    // the relaxation has a solution, but no whole number fulfils the row.
    lp::Row twice("y1", lp::Bounds(1, 1, lp::FIXED_BOUND));
    twice.entries = {{"x1", 2}};
    odd.addRow(twice);
    EXPECT_EQ(LPSolver::STATUS_INFEASIBLE, solvedBy(LPSolver::CBC_SOLVER, odd).status);
    EXPECT_EQ(LPSolver::STATUS_INFEASIBLE, solvedBy(LPSolver::GLPK_SOLVER, odd).status);
}

// A run that cbc stops early: limits on its own command line, read by the cbc reader.
TEST(RealSolverOutput, CbcRunsThatStopped)
{
    // A knapsack-like problem whose search cbc does not finish in one node or iteration.
    lp::Problem problem("stopped");
    // The coefficients come from fixed formulas and not from random numbers, so each run gives cbc
    // the same problem. The costs lie between -1 and -50: x1 costs -(37 + 1) = -38 and x40 costs
    // -(1480 % 50 + 1) = -31.
    for(int i = 1; i <= 40; ++i)
        problem.addColumn(lp::Column("x" + std::to_string(i), lp::Bounds(0, 10, lp::DOUBLE_BOUNDED), -(i * 37 % 50 + 1)),
                          true);
    for(int r = 1; r <= 30; ++r)
    {
        // The upper bound is 50 plus the remainder of r * 7 by 150: 57 for y1, and 50 + 60 = 110
        // for y30.
        lp::Row row("y" + std::to_string(r), lp::Bounds(0, 50 + r * 7 % 150, lp::UPPER_BOUNDED));
        for(int i = 1; i <= 40; ++i)
            if((i * r) % 3 != 0)
                row.entries.push_back({"x" + std::to_string(i), static_cast<double>((i * r * 13) % 29 + 1)});
        problem.addRow(row);
    }
    const std::string file = problem.saveProblemToTempfile(LPSolver::CPLEX);
    TemporaryDirectory directory;
    for(const char* limit : {"maxNodes", "maxIterations"})
    {
        const std::string output = directory.file(std::string(limit) + ".sol");
        vardek::util::ProcessOptions quiet;
        quiet.stdoutFile = "/dev/null";
        // cbc works through its arguments in order, so the limit has to come before "solve", and
        // "solu" with the output file after it. This call goes around the solver class, whose own
        // command line is not what is tested here.
        vardek::util::runProcess({"cbc", file, limit, "1", "solve", "solu", output}, quiet);
        const std::vector<std::string> lines = readLines(output);
        ASSERT_FALSE(lines.empty()) << limit;
        // Makes sure that the limit really took effect. If cbc finished the search within it, the
        // file would report an optimum and the checks below would say nothing about stopped runs.
        EXPECT_EQ(0u, lines[0].find("Stopped on ")) << lines[0];

        // A fresh solver without a loaded problem, so the listing is judged by its own text and
        // not compared with the columns of the problem.
        lp::CBCSolver solver;
        solver.loadSolution(output, LPSolver::BASIC_SOLUTION);
        EXPECT_EQ(LPSolver::STATUS_UNKNOWN, solver.getSolution().status) << lines[0];
        // The expected number is the last word of cbc's own first line, since the objective at the
        // moment of stopping is not known beforehand. From "Stopped on nodes - objective value 3"
        // this takes "3".
        EXPECT_EQ(boost::lexical_cast<double>(lines[0].substr(lines[0].rfind(' ') + 1)), solver.getObjectiveValue());
        // A stopped run keeps the values that cbc listed even though its status is unknown. This
        // differs from a cut-off file, which is unknown as well but gives no values.
        EXPECT_FALSE(solver.getSolution().columnValues.empty());
    }
}

// --- cut-off solution files -------------------------------------------------------------------

namespace {

/// The places at which a file is cut: every line boundary (the empty file included) and the
/// middle of every line, with the place before the last line feed; the whole length is not one.
std::vector<size_t> cutsOf(const std::string& text)
{
    // A set, because short lines give the same place more than once: for an empty line the
    // beginning and the middle coincide. It also returns the places in ascending order.
    std::set<size_t> cuts;
    size_t begin = 0;
    while(begin < text.size())
    {
        cuts.insert(begin);
        size_t end = text.find('\n', begin);
        if(end == std::string::npos)
            end = text.size();
        // For "ab\ncd\n" the first line gives the cuts 0 and 1, the second 3 and 4, and the place
        // before the last line feed adds 5. The length 6 is never inserted, since the loop ends
        // when begin reaches it.
        cuts.insert(begin + (end - begin) / 2);
        begin = end + 1;
    }
    // The check is needed because the size is unsigned: for an empty text, subtracting 1 would
    // give a huge place instead of none.
    if(!text.empty())
        cuts.insert(text.size() - 1);
    return std::vector<size_t>(cuts.begin(), cuts.end());
}

/// The file beside a run's solution file "<name>-solution.lp" with another suffix.
std::string besideOf(const std::string& solution, const std::string& suffix)
{
    // The name must end in "-solution.lp". Its 12 characters are cut off and the suffix is put in
    // their place, so "run-solution.lp" with "-raw.txt" becomes "run-raw.txt". The ending is not
    // checked here.
    return solution.substr(0, solution.size() - std::string("-solution.lp").size()) + suffix;
}

} // namespace

// What the installed programs write for an optimal, an infeasible and an unbounded problem,
// cut at every line boundary and in the middle of every line, never reads as an optimum or
// gives values: it is unknown, and a priority-3 line names the file. glpsol's values come from
// its raw solution file beside the report, which is cut as well (the report whole).
TEST(RealSolverOutput, CutFilesNeverReadAsOptimalWithValues)
{
    struct Outcome
    {
        std::string name;
        lp::Problem problem;
        LPSolver::Status status;
    };
    for(LPSolver::Type type : kRealSolvers)
    {
        const std::string& what = LPSolver::TypeTxt.at(type);
        const Outcome outcomes[] = {
            {"optimal", workedExample(), LPSolver::STATUS_OPTIMAL},
            {"infeasible", infeasibleProblem("cut infeasible " + what), LPSolver::STATUS_INFEASIBLE},
            {"unbounded", unboundedProblem("cut unbounded " + what), LPSolver::STATUS_UNKNOWN},
        };
        for(const Outcome& outcome : outcomes)
        {
            auto solver = std::dynamic_pointer_cast<lp::CommandlineSolver>(LPSolver::getInstance(type));
            const std::string problem = outcome.problem.saveProblemToTempfile(LPSolver::CPLEX);
            // An assertion, because the cuts below only mean something if the uncut output gives
            // the expected status.
            ASSERT_EQ(outcome.status, solver->run(problem, LPSolver::CPLEX, false)) << what << " " << outcome.name;
            // A copy and not a reference: every cut file loaded below replaces the solution inside
            // the solver, and this one is needed for the comparison at the end.
            const lp::Solution whole = solver->getSolution();
            if(outcome.status == LPSolver::STATUS_OPTIMAL)
            {
                EXPECT_EQ(2, whole.getColumnValue("x1")) << what;
            }
            std::vector<std::string> files{solver->getSolutionFile()};
            // The raw file is cut in its own right because glpsol's values come from it. A report
            // that is whole must not make up for a raw file that is not.
            if(type == LPSolver::GLPK_SOLVER)
                files.push_back(besideOf(solver->getSolutionFile(), "-raw.txt"));

            for(size_t f = 0; f < files.size(); ++f)
            {
                const std::string text = readFile(files[f]);
                ASSERT_FALSE(text.empty()) << files[f];
                for(size_t cut : cutsOf(text))
                {
                    TemporaryDirectory directory;
                    const std::string solution = directory.file("run-solution.lp");
                    // All files of the run are copied for every cut, and only the one numbered f
                    // is shortened. The copies keep the naming of a real run, so the reader finds
                    // the raw file beside the report. They lie in a directory of their own, which
                    // leaves the originals whole for the next cut.
                    for(size_t g = 0; g < files.size(); ++g)
                    {
                        const std::string copy = g == 0 ? solution : besideOf(solution, "-raw.txt");
                        const std::string content = readFile(files[g]);
                        writeFile(copy, g == f ? content.substr(0, cut) : content);
                    }
                    const std::string where = what + " " + outcome.name + " " + files[f] + " cut at " +
                                              std::to_string(cut) + " of " + std::to_string(text.size());
                    // Set up anew for each cut, just before the load, so that a warning from an
                    // earlier cut cannot satisfy the check below.
                    logging::ScopedCapture capture;
                    solver->loadSolution(solution, LPSolver::BASIC_SOLUTION);
                    EXPECT_EQ(LPSolver::STATUS_UNKNOWN, solver->getSolution().status) << where;
                    EXPECT_TRUE(solver->getSolution().columnValues.empty()) << where;
                    const std::string cutFile = f == 0 ? solution : besideOf(solution, "-raw.txt");
                    // For the unbounded problem the whole file already reads as unknown, so the
                    // status alone would not show that the cut was noticed; the warning does. It
                    // must name the file that was cut, in quotes, and other warnings may stand
                    // beside it.
                    bool named = false;
                    for(const std::string& warning : capture.texts(logging::Warning))
                        named = named || warning.find("'" + cutFile + "'") != std::string::npos;
                    EXPECT_TRUE(named) << where;
                }
            }
            // The whole files still read as they did.
            solver->loadSolution(solver->getSolutionFile(), LPSolver::BASIC_SOLUTION);
            // The path from the run must still be in the solver after all the cut copies were
            // loaded, or this would read one of those instead. Equal status and values also show
            // that the refused files left nothing behind in the solver.
            EXPECT_EQ(outcome.status, solver->getSolution().status) << what << " " << outcome.name;
            EXPECT_EQ(whole.columnValues, solver->getSolution().columnValues) << what << " " << outcome.name;
        }
    }
}

// --- the columns a solution file must list -----------------------------------------------------

namespace {

std::set<std::string> sorted(const lp::detail::ColumnNames& names)
{
    // The set makes the comparison independent of the order in which the names were found. It also
    // hides repeated names, so a test that cares about repeats has to look at the size of the
    // original list.
    return std::set<std::string>(names.begin(), names.end());
}

} // namespace

// The columns of a CPLEX LP text are its variables wherever they occur, not its labels, numbers,
// keywords and comments.
TEST(ProblemColumns, CplexLpText)
{
    // The names x6 to x9 stand only in comments: in a block, on a line of their own, after a term,
    // and in a block over two lines. Numbers may run into names: 2e1 is a number, but "2e x" is 2
    // followed by the variable e and then x, because an exponent needs digits. Likewise -inf is a
    // bound while inf_x is a variable, and e1 alone is a name.
    const std::string text = "\\* Problem: x9 in the comment *\\\n"
                             "\\ a comment line naming x8\n"
                             "Maximize\n"
                             " obj: 3 a + 2.5e1 b - c \\ and x7 after a term\n"
                             "  + 1e+06 d\n"
                             "\\* a comment\n"
                             "   over two lines, x6 *\\\n"
                             "subject to\n"
                             " y1: a + b + e1 >= 2e1\n"
                             " y2: 2e x + ~r_1 - inf_x <= 4\n"
                             " -a + f >= -inf\n"
                             "Bounds\n"
                             " -inf <= g <= +Infinity\n"
                             " h free\n"
                             " 0 <= ~r_1 <= 4\n"
                             "Generals\n"
                             " i j\n"
                             "Binaries\n"
                             " k\n"
                             "Semi-continuous\n"
                             " l\n"
                             "SOS\n"
                             " s1: S1:: m:1 n:2\n"
                             "End\n"
                             " z after the end\n";
    // Several names occur in a single section only: g and h under the bounds, i to l under the
    // type sections, and m and n in the SOS section. There m and n are columns although a colon
    // follows them, while the labels s1 and S1 are not. The z after End is not read.
    EXPECT_EQ((std::set<std::string>{"a", "b", "c", "d", "e1", "e", "x", "~r_1", "inf_x", "f", "g", "h", "i", "j", "k",
                                     "l", "m", "n"}),
              sorted(lp::detail::cplexColumns(text)));
    // What the library writes.
    EXPECT_EQ((std::set<std::string>{"x1", "x2", "x3", "x4", "~r_1", "~r_2", "~r_3"}),
              sorted(lp::detail::cplexColumns(kWorkedExampleText)));
}

TEST(ProblemColumns, MpsText)
{
    // Only the first word of a line under COLUMNS names a column, and the marker lines there are
    // no columns. x2 has just a zero coefficient and a remark after "$", yet it is one. x1 returns
    // after the second marker and is still the same column. R0000000, RHS1 and BND1 belong to
    // other sections, and the second COLUMNS comes after ENDATA.
    const std::string text = "* Problem: x9\n"
                             "NAME\n"
                             "ROWS\n"
                             " N R0000000\n"
                             " L c1\n"
                             "COLUMNS\n"
                             " M0000001 'MARKER' 'INTORG'\n"
                             " x1 R0000000 -1 c1 2\n"
                             "    x2        c1                   0   $ empty column\n"
                             " M0000002 'MARKER' 'INTEND'\n"
                             " x1 c1 3\n"
                             "RHS\n"
                             " RHS1 c1 3\n"
                             "BOUNDS\n"
                             " UP BND1 x1 10\n"
                             "ENDATA\n"
                             "COLUMNS\n"
                             " after the end\n";
    EXPECT_EQ((std::set<std::string>{"x1", "x2"}), sorted(lp::detail::mpsColumns(text)));

    TemporaryDirectory directory;
    // Starts with a name in it to show that a failed read empties the list, so a caller is not
    // left with the columns of an earlier problem.
    lp::detail::ColumnNames names{"old"};
    EXPECT_FALSE(lp::detail::readProblemColumns(directory.file("missing.lp"), LPSolver::CPLEX, names));
    EXPECT_TRUE(names.empty());
    writeFile(directory.file("model.lp"), kWorkedExampleText);
    // The file exists and can be read, but for this format the function gives no columns and says
    // so by returning false. The caller has to look at the result before it relies on the names.
    EXPECT_FALSE(lp::detail::readProblemColumns(directory.file("model.lp"), LPSolver::GLPK, names));
    EXPECT_TRUE(lp::detail::readProblemColumns(directory.file("model.lp"), LPSolver::CPLEX, names));
    // Four columns and three range variables. The size is checked on the list itself, so a name
    // that was entered twice would show here.
    EXPECT_EQ(7u, names.size());
}

// cbc and clp make a column of every variable of a file written by hand, also of one that only
// the bounds or the integer sections name: their answers list exactly the columns found in it,
// and read as complete. glpsol's answer gives the values of its continuous columns as well (its
// report marks only the integer ones).
TEST(RealSolverOutput, AHandWrittenFileIsListedWithTheColumnsFoundInIt)
{
    TemporaryDirectory directory;
    const std::string file = directory.file("hand.lp");
    // The row c1 allows x1 up to 1.5, and its cost of -1 drives it there; being general, it stops
    // at 1 for the integer solvers. y costs 2, and c2 is already met by x1 alone, so y is 0. The
    // variables only_bounded, unbounded and only_general occur in no row and not in the objective.
    writeFile(file, "\\* hand written *\\\n"
                    "Minimize\n"
                    " cost: - x1 + 2e0 y\n"
                    "Subject To\n"
                    " c1: 2 x1 <= 3\n"
                    " c2: x1 + y >= 0.5\n"
                    "Bounds\n"
                    " 0 <= x1 <= 10\n"
                    " 0 <= only_bounded <= 10\n"
                    " unbounded free\n"
                    "Generals\n"
                    " x1\n"
                    " only_general\n"
                    "End\n");
    for(LPSolver::Type type : kRealSolvers)
    {
        auto solver = std::dynamic_pointer_cast<lp::CommandlineSolver>(LPSolver::getInstance(type));
        // The problem file goes through run, so the answer is compared with the columns found in
        // the text. A name that the column search missed or invented would make the answer
        // incomplete, and the status would be unknown instead of optimal.
        EXPECT_EQ(LPSolver::STATUS_OPTIMAL, solver->run(file, LPSolver::CPLEX, false)) << LPSolver::TypeTxt.at(type);
        // clp solves the relaxation: x1 = 1.5.
        const double x1 = type == LPSolver::CLP_SOLVER ? 1.5 : 1;
        // The whole map is compared, so a missing column or an additional one fails as much as a
        // wrong value. Columns at 0 must be present too and not merely be absent from the result.
        EXPECT_EQ((std::map<std::string, double>{{"only_bounded", 0}, {"only_general", 0}, {"unbounded", 0}, {"x1", x1},
                                                 {"y", 0}}),
                  solver->getSolution().columnValues)
            << LPSolver::TypeTxt.at(type);
    }
}
