// Reading and checking the row and column listing of cbc's and clp's solution files.
#include <tessal/algorithms/lp/CoinListing.hpp>

#include <tessal/utils/Filesystem.hpp>

#include <algorithm>
#include <charconv>

namespace tessal {
namespace algorithms {
namespace lp {
namespace detail {

// Turns the text of a cbc or clp solution file into column entries and tells a complete file from
// a cut-off one. `readCoinSolution` passes the first line to the status callback, asks for the
// problem's column names and hands the remaining lines to `readCoinColumns`, whose answer is empty
// on success and otherwise the reason that gets logged. The entries are views into the text held
// by `OutputLines`, so that object has to outlive them. `coinCommand` supplies the options on
// which the completeness check rests.
std::string readCoinColumns(OutputLines& lines, const ColumnNames* problemColumns,
                            const std::function<bool(std::string_view)>& consumed, std::vector<CoinEntry>& columns)
{
    columns.clear();
    std::vector<std::string_view> fields;
    uint64_t lineNumber = 1;
    bool numbered = false;
    while(lines.next())
    {
        ++lineNumber;
        if(consumed && consumed(lines.line()))
            continue;
        splitFields(lines.line(), fields, 5);
        if(fields.size() < 4)
            continue;
        // A leading "**" shifts the fields by one: "** 3 x 7 0" gives index 3, name x, value 7.
        // The four fields required above keep `fields[3]` in range.
        const bool marked = fields[0] == "**";
        CoinEntry entry;
        const std::string_view index = fields[marked ? 1 : 0];
        const std::from_chars_result read = std::from_chars(index.data(), index.data() + index.size(), entry.index);
        // The whole field has to be a number: "12a" stops the conversion early and a negative or
        // overflowing index fails it, and either ends the reading.
        if(read.ec != std::errc() || read.ptr != index.data() + index.size())
            return "its line " + std::to_string(lineNumber) + " is no line of the listing of rows and columns";
        entry.name = fields[marked ? 2 : 1];
        entry.value = fields[marked ? 3 : 2];
        // The numbering starts anew: the columns follow the rows.
        if(numbered && entry.index <= columns.back().index)
            columns.clear();
        // Follows any clearing directly, so `columns` is never empty once `numbered` is set and
        // `back()` stays valid. Indices 0, 1, 0, 1, 2 leave the last three entries; `<=` also
        // catches a single row, where 0 follows 0.
        columns.push_back(entry);
        numbered = true;
    }
    // A last line cut inside its value, 12 left of 125, may still pass as an entry; the absent
    // line feed gives it away.
    if(!lines.endsWithLineFeed())
        return "it does not end in a line feed";
    if(!problemColumns)
        return std::string();

    const size_t expected = problemColumns->size();
    // Equal counts also keep the index into `problemColumns` below in range.
    if(columns.size() != expected)
        return "it lists " + std::to_string(columns.size()) + " of the problem's " + std::to_string(expected) +
               " columns";
    for(size_t i = 0; i < columns.size(); ++i)
        if(columns[i].index != i)
            return "its columns are not numbered 0 to " + std::to_string(expected - 1) + " (column " +
                   std::to_string(i) + " has the number " + std::to_string(columns[i].index) + ")";
    // The same names, each once: the sorted listed names are the problem's (which are sorted).
    std::vector<std::string_view> listed;
    listed.reserve(columns.size());
    for(const CoinEntry& entry : columns)
        listed.push_back(entry.name);
    std::sort(listed.begin(), listed.end());
    for(size_t i = 0; i < listed.size(); ++i)
    {
        const std::string_view wanted = (*problemColumns)[i];
        if(listed[i] == wanted)
            continue;
        // The first difference between the sorted lists decides the message. For a problem with a,
        // b, c: listed a, a, c repeats a; listed a, aa, c has the unknown aa; listed a, c, d lacks
        // b.
        if(i > 0 && listed[i] == listed[i - 1])
            return "it lists the column '" + std::string(listed[i]) + "' twice";
        if(listed[i] < wanted)
            return "it lists the column '" + std::string(listed[i]) + "', which the problem does not have";
        return "it does not list the problem's column '" + std::string(wanted) + "'";
    }
    return std::string();
}

std::vector<std::string> coinCommand(const std::string& program, const std::string& problemFile,
                                     const std::string& solutionFile)
{
    return {utils::Filesystem::validateProgramAvailability(program),
            problemFile,
            "-printingOptions",
            "all",
            "solve",
            "solu",
            solutionFile};
}

bool readCoinSolution(const std::string& reader, const std::string& file, OutputLines& lines,
                      const std::function<void(std::string_view)>& statusLine,
                      const std::function<bool(ColumnNames&)>& problemColumns,
                      const std::function<bool(std::string_view)>& consumed, std::vector<CoinEntry>& columns)
{
    columns.clear();
    if(!lines.next())
    {
        // A file that could not be opened gives false without a record here.
        if(lines.opened())
            logIncompleteSolution(reader, file, "it is empty");
        return false;
    }
    statusLine(lines.line());
    ColumnNames problem;
    const bool known = problemColumns(problem);
    const std::string missing = readCoinColumns(lines, known ? &problem : nullptr, consumed, columns);
    if(!missing.empty())
    {
        logIncompleteSolution(reader, file, missing);
        return false;
    }
    return true;
}

} // namespace detail
} // namespace lp
} // namespace algorithms
} // namespace tessal
