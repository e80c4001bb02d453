// The listing of rows and columns in the solution files of cbc and clp, and the check that it is
// complete for the problem it answers.
#ifndef TESSAL_ALGORITHMS_LP_COIN_LISTING_HPP
#define TESSAL_ALGORITHMS_LP_COIN_LISTING_HPP

#include <tessal/algorithms/lp/OutputLines.hpp>
#include <tessal/algorithms/lp/ProblemColumns.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessal {
namespace algorithms {
namespace lp {
namespace detail {

/// One line of the listing: "[**] <index> <name> <value> <reduced cost or dual value>" ("**"
/// marks a value outside its bounds).
struct CoinEntry
{
    uint64_t index = 0;
    std::string_view name;
    std::string_view value;
};

/// Reads the lines after the status line. With "-printingOptions all", cbc and clp list every
/// row, numbered from 0, then every column, numbered from 0 again: the columns are the entries
/// from the last place where the numbering starts anew (the whole listing when it never does).
/// Lines of fewer than four fields are passed over, as are those that `consumed` takes (it is
/// given each line first; it may be empty).
/// The listing is complete when the file ends in a line feed and, when the problem's columns are
/// known (`problemColumns` not null, sorted), when its columns are numbered 0 to n - 1 for the
/// problem's n columns and are exactly those columns, each once. O(lines + n log n). Returns the empty text and the columns'
/// entries (into the text of `lines`) when it is complete, otherwise what is missing ("it lists 3
/// of the problem's 7 columns").
std::string readCoinColumns(OutputLines& lines, const ColumnNames* problemColumns,
                            const std::function<bool(std::string_view)>& consumed, std::vector<CoinEntry>& columns);

/// The command of cbc or clp (`program`, looked up on PATH first): {its path, `problemFile`,
/// "-printingOptions", "all", "solve", "solu", `solutionFile`}. "-printingOptions all" lists every
/// row and column, which is what makes a cut-off file show to `readCoinColumns`.
/// \throws std::invalid_argument when the program is not on PATH
std::vector<std::string> coinCommand(const std::string& program, const std::string& problemFile,
                                     const std::string& solutionFile);

/// The steps of reading a cbc or clp solution file `file` (read by `lines`) up to its values:
/// `statusLine` is given the first line; the rest goes to `readCoinColumns` (with `consumed`),
/// compared with the problem's columns that `problemColumns` gives (it returns false when they
/// are not known; it is asked only when the file has lines). Returns false, for a solution of
/// `STATUS_UNKNOWN` without values, when the file has no lines or its listing is not complete;
/// an existing empty file ("it is empty") and an incomplete listing are logged with priority 3 as
/// incomplete files of `reader` (the reader's qualified name). Otherwise `columns` holds the
/// listed columns (into the text of `lines`).
bool readCoinSolution(const std::string& reader, const std::string& file, OutputLines& lines,
                      const std::function<void(std::string_view)>& statusLine,
                      const std::function<bool(ColumnNames&)>& problemColumns,
                      const std::function<bool(std::string_view)>& consumed, std::vector<CoinEntry>& columns);

} // namespace detail
} // namespace lp
} // namespace algorithms
} // namespace tessal

#endif
