// The command-line solver that runs glpsol, and the reader of the report that glpsol writes.
#ifndef TESSAL_ALGORITHMS_LP_GLPK_SOLVER_HPP
#define TESSAL_ALGORITHMS_LP_GLPK_SOLVER_HPP

#include <tessal/algorithms/lp/CommandlineSolver.hpp>

namespace tessal {
namespace algorithms {
namespace lp {

/// Runs "glpsol --lp <problem> -o <solution>" (for MPS "--freemps", for GLPK "--glp").
class GLPKSolver : public CommandlineSolver
{
public:
    GLPKSolver();
    ~GLPKSolver() override;

    Type getSolverType() const override { return GLPK_SOLVER; }

protected:
    /// CPLEX with "--lp", MPS with "--freemps", GLPK with "--glp", under any name.
    /// \throws std::invalid_argument for every other format
    FormatReading formatReading(ProblemFormat format) const override;
    /// {"glpsol", the format's option, problem file, "-o", solution file}.
    /// \throws std::invalid_argument when "glpsol" is not on PATH
    std::vector<std::string> createSolverCommand() const override;
    /// Reads glpsol's printed report: the counts of rows, columns and non-zeros, the status (the
    /// word after "INTEGER": OPTIMAL; INFEASIBLE or EMPTY is infeasible), the objective, and the
    /// activity of every integer column (marked "*") of the column table, also of a column whose
    /// long name glpsol put on a line of its own and of a free column. The tables begin at their
    /// headings "No. Row name ..." and "No. Column name ...". O(lines).
    /// \throws boost::bad_lexical_cast for a number that does not convert (logged with priority 3
    ///         where the reader names it)
    Solution readBasicSolution(const std::string& file) override;
};

} // namespace lp
} // namespace algorithms
} // namespace tessal

#endif
