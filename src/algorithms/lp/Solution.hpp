// What one solver report says: the outcome, the objective value, the reported sizes and the
// value of every listed variable.
#ifndef TESSAL_ALGORITHMS_LP_SOLUTION_HPP
#define TESSAL_ALGORITHMS_LP_SOLUTION_HPP

#include <tessal/algorithms/LPSolver.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace tessal {
namespace algorithms {
namespace lp {

/// A plain value filled by the solvers' output readers. Only glpsol reports the three counts.
struct Solution
{
    /// The value stored for exactly `name`; 0.0 when the report did not list it, after a
    /// priority-4 log line "tessal::algorithms::lp::Solution::getColumnValue: could not find
    /// column value for '<name>' -- defaulting to 0.0". O(log columns).
    double getColumnValue(const std::string& name) const;

    /// A report of the solution: "Problem:", the counts, the status's name, the objective value,
    /// then one line per column in name order (name and value, each right-aligned in 10
    /// characters). Every line but the empty one is indented by `indent` blanks.
    std::string toString(uint64_t indent = 0) const;

    /// Column name to value, in byte order of the names.
    std::map<std::string, double> columnValues;
    double objectiveValue = 0.0;
    LPSolver::Status status = LPSolver::STATUS_UNKNOWN;
    uint64_t numberOfRows = 0;
    uint64_t numberOfColumns = 0;
    uint64_t numberOfNonZeros = 0;
};

} // namespace lp
} // namespace algorithms
} // namespace tessal

#endif
