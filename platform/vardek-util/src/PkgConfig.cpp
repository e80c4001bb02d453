// pkg-config queries through runProcess: the package name is one argument, never shell text.
#include <vardek/util/PkgConfig.hpp>
#include <vardek/util/Process.hpp>

#include <stdexcept>

namespace vardek {
namespace util {

namespace {

std::string trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n";
    size_t begin = text.find_first_not_of(blanks);
    // Empty or all-blank text has no first character to keep, and substr would throw for npos.
    if(begin == std::string::npos)
        return "";
    size_t end = text.find_last_not_of(blanks);
    // For "  /usr\n", begin is 2 and end is 5, so 4 characters remain: "/usr".
    return text.substr(begin, end - begin + 1);
}

} // namespace

PkgConfig::PkgConfig(const std::string& package)
    : mPackage(package)
{
    // Rejected before any process starts: a leading dash reads like an option, not a package.
    if(package.empty() || package[0] == '-')
        throw std::runtime_error("vardek::util::PkgConfig: invalid package name '" + package + "'");
    ProcessResult result = runProcess({"pkg-config", "--exists", "--", package});
    if(!result.succeeded())
        throw std::runtime_error("vardek::util::PkgConfig: package '" + package + "' is not known to pkg-config");
}

std::string PkgConfig::getVariable(const std::string& name, const std::string& defaultValue) const
{
    // The "--" ends the options, so what follows is taken as the package name.
    ProcessResult result = runProcess({"pkg-config", "--variable=" + name, "--", mPackage});
    if(!result.succeeded())
        throw std::runtime_error("vardek::util::PkgConfig: pkg-config failed for package '" + mPackage + "': " + trimmed(result.errorOutput));
    std::string value = trimmed(result.output);
    // Trimming removes the newline that ends the output, so an unset variable compares as empty
    // and gives defaultValue.
    return value.empty() ? defaultValue : value;
}

} // namespace util
} // namespace vardek
