// An in-memory linear (integer) program, written as CPLEX LP text to a string or to a new file
// in the solvers' temporary directory.
#ifndef TESSAL_ALGORITHMS_LP_PROBLEM_HPP
#define TESSAL_ALGORITHMS_LP_PROBLEM_HPP

#include <tessal/algorithms/LPSolver.hpp>
#include <tessal/algorithms/lp/Column.hpp>
#include <tessal/algorithms/lp/Row.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace tessal {
namespace algorithms {
namespace lp {

/// The objective sense; the writer always writes a minimisation.
enum OptimizationDirection : int32_t
{
    MINIMIZE = 0
};

/// Named columns (variables, each a general integer) with objective coefficients and bounds,
/// named rows with bounds and coefficients, in insertion order. Row names are unique; column
/// names are when `addColumn` is asked to check. Look-ups by name are linear scans; the duplicate
/// check of `addRow` uses an index of the row names.
///
/// Names of columns, rows and entries are those that the CPLEX LP format carries and that
/// glpsol, cbc and clp all read as the same name: 1 to `kMaxNameLength` characters, each an
/// ASCII letter or digit or one of ! " # $ % & ( ) , . ; ? @ _ ` ' { } ~ (cbc takes '/' and '|'
/// for no part of a name), not beginning with a digit or '.', and none of the format's keywords
/// in any letter case (minimize, maximize, minimise, maximise, minimum, maximum, min, max,
/// subject, such, st, s.t., st., bound, bounds, general, generals, gen, integer, integers,
/// binary, binaries, bin, semi, semis, sos, end, free, inf, infinity). A column cannot be named
/// like the writer's auxiliary variables "~r_<number>".
class Problem
{
public:
    /// The magnitude from which the solvers misread a number of the text, measured with glpsol
    /// 5.0, cbc 2.10.8 and clp 1.17.6: cbc and clp take a row coefficient above 1e20 for an
    /// infinite one (a feasible row becomes infeasible), abort on an objective coefficient of
    /// 1e25 or more, and clp calls a row of the bound 1e30 infeasible; glpsol reads them all.
    /// Every coefficient and every bound written as a number must be below it in magnitude.
    static constexpr double kCoefficientLimit = 1e20;
    /// The longest name of a column or row: cbc renames every column of a file (x0, x1, ...)
    /// when one name is longer.
    static constexpr size_t kMaxNameLength = 100;
    /// How far a value of an answer may lie from a whole number, and a whole value or the
    /// activity of a row of whole terms from a bound (`answerFault`).
    static constexpr double kIntegralityTolerance = 1e-9;
    /// How far, relative to the magnitude of its terms (at least 1), the activity of another row
    /// may lie beyond a bound, and a reported objective from the objective of the values
    /// (`answerFault`).
    static constexpr double kRelativeTolerance = 1e-9;

    /// An empty problem; `name` goes into the header comment of the text.
    /// \throws std::invalid_argument "tessal::algorithms::lp::Problem::Problem: problem name
    ///         '<name>' cannot go into the header comment: <reason>" for a name that holds a line
    ///         end or another control character but the tab, or the comment's end mark "*\"
    explicit Problem(const std::string& name, OptimizationDirection direction = MINIMIZE);

    /// Appends a copy of `column`. O(columns) with the check, O(1) without.
    /// \throws std::invalid_argument "tessal::algorithms::Problem::addColumn: column name '<name>'
    ///         cannot be written as CPLEX LP: <reason>" for a name outside the rule above;
    ///         "tessal::algorithms::Problem::addColumn:  column '<name>' has already been added"
    ///         when `checkForDuplicate` and a column of that name exists
    void addColumn(const Column& column, bool checkForDuplicate);
    /// Appends a copy of `row` after a priority-5 log line "Adding row: <name> to existing: <n>".
    /// O(1) amortised; O(rows) once after a row reference was handed out (`rowByName`,
    /// `rowByIdx`), through which a name may have changed.
    /// \throws std::invalid_argument "tessal::algorithms::Problem::addRow: row name '<name>' cannot
    ///         be written as CPLEX LP: <reason>" for a name outside the rule above;
    ///         "tessal::algorithms::Problem::addRow:  row '<name>' has already been added" when a
    ///         row of that name exists. The entries' names are checked by `toString`.
    void addRow(const Row& row);

    /// The first row named `name`. O(rows).
    /// \throws std::invalid_argument "tessal::algorithms::Problem: no row'<name>'" when none is
    Row& rowByName(const std::string& name);
    /// Replaces the bounds of `rowByName(name)` by Bounds(lower, upper, DOUBLE_BOUNDED).
    /// \throws std::invalid_argument as `rowByName`
    void setRowBounds(const std::string& name, double lower, double upper);
    /// The row at position index + offset, in unsigned 64-bit arithmetic (offset -1 makes the
    /// index 1-based).
    /// \throws std::out_of_range at or beyond the number of rows
    Row& rowByIdx(uint64_t index, uint64_t offset = 0);
    /// The column at position index + offset (offset -1: `columnByIdx(1, -1)` is the first,
    /// matching the variable names x1, x2, ...).
    /// \throws std::out_of_range at or beyond the number of columns
    Column& columnByIdx(uint64_t index, uint64_t offset = 0);

    /// The whole CPLEX LP text, every line but the header comment, the empty lines and "End"
    /// indented by `indent` blanks: a minimisation of the columns' objective terms, the rows
    /// (ranges, those of `UNSET_BOUNDS` and `DOUBLE_BOUNDED`, through auxiliary variables
    /// "~r_1", "~r_2", ...), the bounds of the ranges and columns (a lower bound below
    /// -2147483648 and an upper bound above 2147483647 as infinite), every column under
    /// "Generals". Numbers read back as the values they stand for.
    /// So that every solver takes the file: entries of one objective or row that name the same
    /// column are added into one term; a row whose only bound is infinite constrains nothing and
    /// is left out (logged with priority 5); an objective or row without terms gets a zero term
    /// of the first column; and a problem with columns but no written row gets the row
    /// "~no_constraints" (0 >= 0). O(columns + entries).
    /// \throws std::invalid_argument, naming the column or row, before any text is made: for a
    ///         name of a column, row or entry outside the rule above (changed through a reference,
    ///         or an entry's); a row's bound type that is none of the five; a NaN bound that the
    ///         row's type or the column uses; a coefficient (as given, or the sum of one column's
    ///         entries) that is NaN, infinite or at least `kCoefficientLimit` in magnitude, and a
    ///         bound written as a number that is (a lower bound of `kCoefficientLimit` or more, an
    ///         upper bound of -`kCoefficientLimit` or less). "tessal::algorithms::lp::Problem::
    ///         toString: exact row bound for '<row> was+/- infinity" for a fixed row whose value
    ///         is not strictly between -2147483648 and 2147483647.
    std::string toString(uint64_t indent = 0) const;

    /// Writes `toString(0)` to a new file of `LPSolver::getTempFilename(".lp")` (created
    /// exclusively, mode 0600) and returns its path. `format` is not consulted: the text is
    /// CPLEX LP.
    /// \throws std::invalid_argument for a problem without columns (no solver takes its file),
    ///         and as `toString` (no file is left then); std::runtime_error when the file cannot
    ///         be created or written completely (a partial file is removed)
    std::string saveProblemToTempfile(LPSolver::ProblemFormat format = LPSolver::CPLEX) const;

    /// Why `values` (column name to value) with the reported `objective` are no answer to this
    /// problem; the empty text when they are one. Judged in this order, and the first fault found
    /// is the one told ("column 'x3' has the value 2.5, which is not a whole number"):
    /// - every column, in order: it has a finite value v within `kIntegralityTolerance` of a whole
    ///   number k (every column is a general integer), and k lies within the column's bounds
    ///   (the numbers it holds, also those that the text writes as infinite) widened by
    ///   `kIntegralityTolerance`; k is the column's value from then on;
    /// - every row, in order: its activity (the sum of its entries' coefficients times the values;
    ///   an entry naming no column of the problem takes the value listed under its name) meets
    ///   the row's bounds as its bound type reads them (ranges both, `LOWER_BOUNDED` the lower,
    ///   `UPPER_BOUNDED` the upper, `FIXED_BOUND` equal to the lower), within
    ///   `kIntegralityTolerance` for a row whose coefficients and values are all whole numbers
    ///   (its activity is a whole number, computed exactly) and within `kRelativeTolerance` times
    ///   the sum of the magnitudes of its terms (at least 1) for any other;
    /// - the objective: `objective` equals the sum of the columns' objective coefficients times
    ///   their values within `kRelativeTolerance` times the sum of the magnitudes of those terms
    ///   (at least 1).
    /// O(columns + entries).
    std::string answerFault(const std::map<std::string, double>& values, double objective) const;

    const std::string& getName() const { return mName; }
    const std::vector<Column>& getColumns() const { return mColumns; }
    const std::vector<Row>& getRows() const { return mRows; }
    OptimizationDirection getDirection() const { return mDirection; }

private:
    /// The first row named `name`, without marking the name index stale.
    /// \throws std::invalid_argument as `rowByName`
    Row& findRow(const std::string& name);
    /// Checks every name, bound type, bound and coefficient that `toString` writes.
    /// \throws std::invalid_argument as `toString`
    void checkWritable() const;

    std::string mName;
    std::vector<Column> mColumns;
    std::vector<Row> mRows;
    OptimizationDirection mDirection;
    /// The names of `mRows` (each with its first position), for the duplicate check of `addRow`;
    /// to be rebuilt when `mRowNamesStale`, since a row reference was handed out.
    std::unordered_map<std::string, size_t> mRowNames;
    bool mRowNamesStale = false;
};

} // namespace lp
} // namespace algorithms
} // namespace tessal

#endif
