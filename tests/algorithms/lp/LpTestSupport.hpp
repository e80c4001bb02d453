// Helpers of the LP tests: reading files, and asking the real glpsol and cbc about written
// problem files.
#ifndef TESSAL_TESTS_ALGORITHMS_LP_LP_TEST_SUPPORT_HPP
#define TESSAL_TESTS_ALGORITHMS_LP_LP_TEST_SUPPORT_HPP

#include <tessal/algorithms/lp/Problem.hpp>

#include <string>

namespace tessal {
namespace test {

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);

/// The problem that the multi-commodity flow builds for its two-commodity example: vertices a,
/// b, c; edge e1 a->b (capacity 10, commodity bounds 5 and 0, costs 1 and 2), edge e2 b->c
/// (capacity 6, bounds 3 and 3, costs 1 and 1, commodity 1 at most 2); a supplies 2 units of
/// commodity 0 to c, and b passes at least 1. Its optimum is 4 (x1 = x3 = 2).
algorithms::lp::Problem workedExample();

/// The CPLEX LP text of `workedExample()`.
extern const char* const kWorkedExampleText;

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

} // namespace test
} // namespace tessal

#endif
