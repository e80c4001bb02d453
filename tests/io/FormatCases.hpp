// The sample files of a format under tests/data/<format>/{valid,invalid}/, each with a companion
// ".expected" file that says what reading it must give.
#ifndef TESSAL_TESTS_IO_FORMAT_CASES_HPP
#define TESSAL_TESTS_IO_FORMAT_CASES_HPP

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace tessal {
namespace test {

/// What reading one sample file must give. The companion file holds one line per vertex and edge
/// in the form of `describe`, "warning <text>" per priority-3 message in order, and for a file that
/// fails "error <text>": the exception's text, in which "{file}" stands for the file's path (in
/// warnings too) and a final "*" lets the actual text go on from there.
struct FormatCase
{
    std::string name;
    std::string path;
    std::vector<std::string> description;
    std::vector<std::string> warnings;
    std::string error;

    /// True when `text` is the expected error text.
    bool errorMatches(const std::string& text) const;
};

/// Shows a case by its file name in test reports.
inline void PrintTo(const FormatCase& formatCase, std::ostream* out)
{
    *out << formatCase.name;
}

/// `text` with every "{file}" replaced by `path`.
std::string withFile(std::string text, const std::string& path);

/// The cases of one folder (tests/data/<relative>), in file name order; every file that has a
/// companion "<stem>.expected" is a case.
std::vector<FormatCase> formatCases(const std::string& relative, const std::string& suffix);

/// The name of a case in a test name: its stem with every character that is not a letter or a
/// digit replaced by "_".
std::string caseName(const ::testing::TestParamInfo<FormatCase>& info);

} // namespace test
} // namespace tessal

#endif
