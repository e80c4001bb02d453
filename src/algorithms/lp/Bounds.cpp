// Bound texts of the CPLEX LP writer.
#include <tessal/algorithms/lp/Bounds.hpp>

#include <tessal/algorithms/lp/NumberText.hpp>

namespace tessal {
namespace algorithms {
namespace lp {

// The comparison is strict, so -2147483648 itself is still written as a number; only smaller
// values, minus infinity included, become "- inf ".
std::string Bounds::minBound(double value)
{
    if(value < -2147483648.0)
        return "- inf ";
    std::string text;
    detail::appendExactNumber(text, value);
    return text;
}

std::string Bounds::maxBound(double value)
{
    if(value > 2147483647.0)
        return "+ inf ";
    std::string text;
    detail::appendExactNumber(text, value);
    return text;
}

// The type is not consulted. The blank inside "- inf " adds to the separator's: "- inf  <= x3 <=
// 5".
std::string Bounds::toLowerUpperString(const std::string& name) const
{
    return minBound(lower) + " <= " + name + " <= " + maxBound(upper);
}

} // namespace lp
} // namespace algorithms
} // namespace tessal
