// Reading the sample files and their expectations.
#include "FormatCases.hpp"

#include "IoTestElements.hpp"
#include "support/TestSupport.hpp"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cctype>

namespace tessal {
namespace test {

std::string withFile(std::string text, const std::string& path)
{
    // The search goes on behind the inserted path, so a path that itself contains "{file}" is not
    // expanded again and the loop ends.
    for(size_t at = text.find("{file}"); at != std::string::npos; at = text.find("{file}", at + path.size()))
        text.replace(at, 6, path);
    return text;
}

bool FormatCase::errorMatches(const std::string& text) const
{
    std::string expected = withFile(error, path);
    // The star is looked for after the path is filled in. "cannot read {file}*" then accepts any
    // text that starts with "cannot read <path>"; an empty expectation matches only an empty text.
    if(!expected.empty() && expected.back() == '*')
    {
        expected.pop_back();
        return text.compare(0, expected.size(), expected) == 0;
    }
    return text == expected;
}

std::vector<FormatCase> formatCases(const std::string& relative, const std::string& suffix)
{
    std::vector<FormatCase> cases;
    const boost::filesystem::path folder(dataPath(relative));
    for(const auto& entry : boost::filesystem::directory_iterator(folder))
    {
        const boost::filesystem::path file = entry.path();
        // `extension()` includes the dot, so `suffix` must too.
        if(file.extension() != suffix)
            continue;
        const boost::filesystem::path expectation = folder / (file.stem().string() + ".expected");
        if(!boost::filesystem::exists(expectation))
            continue;
        FormatCase formatCase;
        formatCase.name = file.stem().string();
        formatCase.path = file.string();
        for(const std::string& line : readLines(expectation.string()))
        {
            // Warnings get their path here, while the error keeps "{file}" until `errorMatches`
            // fills it in.
            if(line.compare(0, 8, "warning ") == 0)
                formatCase.warnings.push_back(withFile(line.substr(8), formatCase.path));
            else if(line.compare(0, 6, "error ") == 0)
                formatCase.error = line.substr(6);
            else if(!line.empty())
                formatCase.description.push_back(line);
        }
        cases.push_back(formatCase);
    }
    // A directory is listed in no particular order; sorting keeps the test order stable.
    std::sort(cases.begin(), cases.end(), [](const FormatCase& a, const FormatCase& b) { return a.name < b.name; });
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<FormatCase>& info)
{
    std::string name = info.param.name;
    // gtest wants unique names: the stems "a-b" and "a.b" would both become "a_b".
    for(char& c : name)
        if(!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

} // namespace test
} // namespace tessal
