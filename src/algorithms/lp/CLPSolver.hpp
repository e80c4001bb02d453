// The command-line solver that runs clp, and the reader of the solution file that clp writes.
#ifndef TESSAL_ALGORITHMS_LP_CLP_SOLVER_HPP
#define TESSAL_ALGORITHMS_LP_CLP_SOLVER_HPP

#include <tessal/algorithms/lp/CommandlineSolver.hpp>

namespace tessal {
namespace algorithms {
namespace lp {

/// Runs "clp <problem> -printingOptions all solve solu <solution>"; clp solves the LP relaxation
/// (integrality is ignored).
class CLPSolver : public CommandlineSolver
{
public:
    CLPSolver();
    ~CLPSolver() override;

    Type getSolverType() const override { return CLP_SOLVER; }

protected:
    /// CPLEX under a name ending in ".lp", MPS (free or fixed) under one ending in ".mps".
    /// \throws std::invalid_argument for every other format
    FormatReading formatReading(ProblemFormat format) const override;
    /// {"clp", problem file, "-printingOptions", "all", "solve", "solu", solution file}: every row
    /// and every column is listed.
    /// \throws std::invalid_argument when "clp" is not on PATH
    std::vector<std::string> createSolverCommand() const override;
    /// Reads clp's solution file: status and objective from the first line (as cbc writes it, or
    /// the single words "optimal" and "infeasible" followed by an "Objective value" line), then the
    /// rows and the columns as cbc lists them; the values of every column but the writer's
    /// auxiliary variables "~r_<number>" are taken. An infeasible status gives no values. A file
    /// that is not complete, as for cbc, gives `STATUS_UNKNOWN` without values (logged with
    /// priority 3). O(lines + size of the problem file).
    /// \throws boost::bad_lexical_cast for a number that does not convert (logged with priority 3
    ///         where the reader names it)
    Solution readBasicSolution(const std::string& file) override;
};

} // namespace lp
} // namespace algorithms
} // namespace tessal

#endif
