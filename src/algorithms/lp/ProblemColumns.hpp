// The names of the columns (variables) of a problem file in CPLEX LP or MPS text, as the solver
// programs make them: what a solver's listing of its columns is compared with.
#ifndef TESSAL_ALGORITHMS_LP_PROBLEM_COLUMNS_HPP
#define TESSAL_ALGORITHMS_LP_PROBLEM_COLUMNS_HPP

#include <tessal/algorithms/LPSolver.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace tessal {
namespace algorithms {
namespace lp {
namespace detail {

/// The distinct column names of a problem text, in byte order.
typedef std::vector<std::string> ColumnNames;

/// The names of every variable of a CPLEX LP text: each name of the objective, the constraints,
/// the bounds and the integer, binary and semi-continuous sections, wherever it first occurs
/// (glpsol, cbc and clp make a column of each, also of one that occurs only in the bounds),
/// but not the labels of the objective and the constraints ("y1:"), the numbers and operators,
/// "inf"/"infinity" and a bound's "free", the section keywords and comments ("\" to the end of
/// the line, "\*" to "*\"). O(size of the text).
ColumnNames cplexColumns(std::string_view text);

/// The column names of an MPS text (free or fixed, names without blanks): the first field of
/// every line of the COLUMNS section but its markers ('MARKER'). O(size of the text).
ColumnNames mpsColumns(std::string_view text);

/// The column names of the problem file `file` in `format` (`CPLEX` or `MPS`). False, with
/// `columns` empty, for another format and for a file that cannot be read as a regular file.
bool readProblemColumns(const std::string& file, LPSolver::ProblemFormat format, ColumnNames& columns);

} // namespace detail
} // namespace lp
} // namespace algorithms
} // namespace tessal

#endif
