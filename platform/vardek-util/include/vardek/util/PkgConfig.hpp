// Queries of pkg-config about an installed package.
#ifndef VARDEK_UTIL_PKGCONFIG_HPP
#define VARDEK_UTIL_PKGCONFIG_HPP

#include <string>

namespace vardek {
namespace util {

class PkgConfig
{
public:
    /// A query about `package`.
    /// \throws std::runtime_error when pkg-config cannot be run or does not know the package
    explicit PkgConfig(const std::string& package);

    /// The value of the package's variable `name`, or `defaultValue` when the variable is unset
    /// or empty.
    /// \throws std::runtime_error when pkg-config cannot be run
    std::string getVariable(const std::string& name, const std::string& defaultValue = "") const;

    const std::string& getPackage() const { return mPackage; }

private:
    std::string mPackage;
};

} // namespace util
} // namespace vardek

#endif
