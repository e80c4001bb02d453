// The command-line solver that runs cbc, and the reader of the solution file that cbc writes.
#ifndef TESSAL_ALGORITHMS_LP_CBC_SOLVER_HPP
#define TESSAL_ALGORITHMS_LP_CBC_SOLVER_HPP

#include <tessal/algorithms/lp/CommandlineSolver.hpp>

namespace tessal {
namespace algorithms {
namespace lp {

/// Runs "cbc <problem> -printingOptions all solve solu <solution>"; integer columns are solved as
/// integers.
class CBCSolver : public CommandlineSolver
{
public:
    CBCSolver();
    ~CBCSolver() override;

    Type getSolverType() const override { return CBC_SOLVER; }

protected:
    /// CPLEX under a name ending in ".lp", MPS (free or fixed) under one ending in ".mps".
    /// \throws std::invalid_argument for every other format
    FormatReading formatReading(ProblemFormat format) const override;
    /// {"cbc", problem file, "-printingOptions", "all", "solve", "solu", solution file}: every row
    /// and every column is listed.
    /// \throws std::invalid_argument when "cbc" is not on PATH
    std::vector<std::string> createSolverCommand() const override;
    /// Reads cbc's solution file: the first line "<status> - objective value <number>", then one
    /// line per row and one per column (index, name, value, reduced cost or dual; "**" first for
    /// a value outside its bounds), the rows numbered from 0, then the columns from 0 again. A
    /// file that is not complete gives a solution of `STATUS_UNKNOWN` without values, logged
    /// with priority 3 with what is missing: it must end in a line feed and, with a problem file
    /// loaded (CPLEX or MPS), list exactly that problem's columns, numbered 0 to n - 1. An empty
    /// file is logged so as well. O(lines + size of the problem file).
    /// \throws boost::bad_lexical_cast for a number that does not convert (logged with priority 3
    ///         where the reader names it)
    Solution readBasicSolution(const std::string& file) override;
};

} // namespace lp
} // namespace algorithms
} // namespace tessal

#endif
