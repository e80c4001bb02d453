// Helpers of the LP tests: stand-in solver programs, problems of each outcome, and asking the real glpsol
// and cbc about written problem files.
#ifndef TESSAL_TESTS_ALGORITHMS_LP_LP_TEST_SUPPORT_HPP
#define TESSAL_TESTS_ALGORITHMS_LP_LP_TEST_SUPPORT_HPP

#include "support/ScopedEnvironment.hpp"
#include "support/TestFiles.hpp"
#include "support/TestSupport.hpp"

#include <tessal/algorithms/lp/Problem.hpp>

#include <string>
#include <vector>

namespace tessal {
namespace test {

/// The problem that the multi-commodity flow builds for its two-commodity example: vertices a,
/// b, c; edge e1 a->b (capacity 10, commodity bounds 5 and 0, costs 1 and 2), edge e2 b->c
/// (capacity 6, bounds 3 and 3, costs 1 and 1, commodity 1 at most 2); a supplies 2 units of
/// commodity 0 to c, and b passes at least 1. Its optimum is 4 (x1 = x3 = 2).
algorithms::lp::Problem workedExample();

/// The CPLEX LP text of `workedExample()`.
extern const char* const kWorkedExampleText;

/// Small problems of each outcome; `name` goes into the header comment, so that problems of
/// different tests never share a digest in the cache.
/// Infeasible: x1 + x2 >= 5 and x1 + x2 <= 3.
algorithms::lp::Problem infeasibleProblem(const std::string& name);
/// Unbounded: minimise -x1 + x2 with x1 - x2 >= 1, both columns without upper bound.
algorithms::lp::Problem unboundedProblem(const std::string& name);
/// Optimal with a negative value and a large one: minimise x1 - x2 with -5 <= x1 <= 0 and
/// 0 <= x2 <= 123456789, so x1 = -5, x2 = 123456789 (cbc and clp print it as 1.2345679e+08).
algorithms::lp::Problem signedProblem(const std::string& name);
/// Minimise -x1 with 2 x1 <= 1: the LP relaxation's answer is x1 = 0.5, the integer one x1 = 0.
algorithms::lp::Problem fractionalProblem(const std::string& name);

/// A directory put first on PATH while the object exists, for stand-in solver programs. A program
/// written there records each call: it appends its arguments, one line, to "<program>.calls".
class StandIns
{
public:
    StandIns();

    /// A "scip" that records its call and writes `answer` where "-l" says (and that name into
    /// "scip.solution").
    void scip(const std::string& answer);
    /// A "cbc" that writes `answer` into the last of its arguments, the solution file.
    void cbc(const std::string& answer);
    /// A "glpsol" that writes nothing and fails.
    void failingGlpsol();
    /// A `program` that records its call and then runs the installed one.
    void counting(const std::string& program);

    /// The arguments of each recorded call of `program`; none when it was never called.
    std::vector<std::string> calls(const std::string& program) const;
    /// The solution file that scip was told to write last.
    std::string scipSolution() const;
    /// A file in the directory (a program written there is found on PATH).
    std::string file(const std::string& name) const { return mDirectory.file(name); }

private:
    /// The start of a stand-in's script: the shell, and the record of its call.
    std::string recordingScript(const std::string& program) const;

    TemporaryDirectory mDirectory;
    ScopedPath mPath;
};

/// The empty text when `glpsol --check --lp` accepts the file, otherwise what glpsol said.
std::string glpsolComplaints(const std::string& path);

/// The lines in which cbc, reading the file, reports invalid names or errors (a bound "inf" read
/// as a column, say); the empty text when there is none.
std::string cbcComplaints(const std::string& path);

/// What glpsol reports for the solved problem file: its status line's words after "Status:" and
/// the objective value.
struct GlpsolAnswer
{
    std::string status;
    double objective = 0.0;
};
GlpsolAnswer solveWithGlpsol(const std::string& path);

/// The objective value that `program` (cbc or clp) reports for the solved problem file, from the
/// first line of its solution file; NaN when it reports no optimum.
double coinObjective(const std::string& program, const std::string& path);

} // namespace test
} // namespace tessal

#endif
