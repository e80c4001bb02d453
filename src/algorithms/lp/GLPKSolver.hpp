// The command-line solver that runs glpsol, and the reader of the report and the raw solution
// that glpsol writes.
#ifndef TESSAL_ALGORITHMS_LP_GLPK_SOLVER_HPP
#define TESSAL_ALGORITHMS_LP_GLPK_SOLVER_HPP

#include <tessal/algorithms/lp/CommandlineSolver.hpp>

namespace tessal {
namespace algorithms {
namespace lp {

/// Runs "glpsol --lp <problem> -o <solution> -w <raw solution>" (for MPS "--freemps", for GLPK
/// "--glp"): the report "<name>-solution.lp" and beside it the raw solution "<name>-raw.txt".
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
    /// {"glpsol", the format's option, problem file, "-o", solution file, "-w", the raw solution
    /// file beside it}.
    /// \throws std::invalid_argument when "glpsol" is not on PATH
    std::vector<std::string> createSolverCommand() const override;
    /// Reads glpsol's printed report: the counts of rows, columns and non-zeros, the status (the
    /// word after "INTEGER": OPTIMAL; INFEASIBLE or EMPTY is infeasible), the objective, and the
    /// names of the column table, also of a column whose long name glpsol put on a line of its own
    /// and of a free column. The tables begin at their headings "No. Row name ..." and "No. Column
    /// name ..." and hold one entry per row and column, numbered from 1. The report is complete
    /// when it ends with the line "End of output" and a line feed and its tables list as many rows
    /// and columns as its header counts.
    /// The values and the objective come from the raw solution beside a report "<name>-solution.lp"
    /// ("<name>-raw.txt": "s" line, one "i" line per row, one "j" line per column, "e o f"), at
    /// full precision; it must be complete for the report's counts. A report without one (a copy
    /// of it alone) gives the values of its integer columns (marked "*") as it prints them, to
    /// six significant digits. A report or raw solution that is not complete gives a solution of
    /// `STATUS_UNKNOWN` without values, logged with priority 3 with the file and what is missing.
    /// O(lines).
    /// \throws boost::bad_lexical_cast for a number that does not convert (logged with priority 3
    ///         where the reader names it)
    Solution readBasicSolution(const std::string& file) override;
};

} // namespace lp
} // namespace algorithms
} // namespace tessal

#endif
