// The command-line solver that runs scip, and the reader of the log that scip writes.
#ifndef TESSAL_ALGORITHMS_LP_SCIP_SOLVER_HPP
#define TESSAL_ALGORITHMS_LP_SCIP_SOLVER_HPP

#include <tessal/algorithms/lp/CommandlineSolver.hpp>

namespace tessal {
namespace algorithms {
namespace lp {

/// Runs "scip -f <problem> -l <solution>".
class ScipSolver : public CommandlineSolver
{
public:
    ScipSolver();
    ~ScipSolver() override;

    Type getSolverType() const override { return SCIP_SOLVER; }

protected:
    /// CPLEX under a name ending in ".lp", MPS under one ending in ".mps".
    /// \throws std::invalid_argument for every other format
    FormatReading formatReading(ProblemFormat format) const override;
    /// {"scip", "-f", problem file, "-l", solution file}.
    /// \throws std::invalid_argument when "scip" is not on PATH
    std::vector<std::string> createSolverCommand() const override;
    /// Reads scip's log: the "SCIP Status" line, the objective from the "Primal Bound" line, and
    /// the values of the columns (names beginning with x) listed between "objective value" and
    /// "Statistics". Reading stops after an infeasible status. O(lines).
    /// \throws boost::bad_lexical_cast for a number that does not convert (logged with priority 3
    ///         where the reader names it)
    Solution readBasicSolution(const std::string& file) override;
};

} // namespace lp
} // namespace algorithms
} // namespace tessal

#endif
