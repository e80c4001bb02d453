// A pair of bounds of an LP row or column and how the pair is to be read.
#ifndef TESSAL_ALGORITHMS_LP_BOUNDS_HPP
#define TESSAL_ALGORITHMS_LP_BOUNDS_HPP

#include <cstdint>
#include <limits>
#include <string>

namespace tessal {
namespace algorithms {
namespace lp {

/// How a row's bound pair is read; a column's bounds are always written as a pair.
enum BoundType : int32_t
{
    UNSET_BOUNDS = 0,   ///< written as a range, like `DOUBLE_BOUNDED`
    LOWER_BOUNDED = 1,  ///< the row is at least its lower bound
    UPPER_BOUNDED = 2,  ///< the row is at most its upper bound
    DOUBLE_BOUNDED = 3, ///< the row lies between both bounds (a range through an auxiliary variable)
    FIXED_BOUND = 4     ///< the row equals its lower bound
};

/// A plain value: lower bound, upper bound and their type.
struct Bounds
{
    /// Lower bound the smallest positive normalised double (2.2250738585072014e-308), upper
    /// bound the largest finite double, type `UNSET_BOUNDS`.
    Bounds() = default;
    /// Stores the three values as they are (a lower bound above the upper one is accepted).
    Bounds(double lower, double upper, BoundType type) : lower(lower), upper(upper), type(type) {}

    /// "- inf " (with a trailing blank) for a value below -2147483648, otherwise the value as
    /// the LP writer writes numbers (the stream's default notation where that reads back
    /// exactly: 0, 2.5, 1e+06; otherwise the shortest exact text: 2147483646).
    static std::string minBound(double value);
    /// "+ inf " (with a trailing blank) for a value above 2147483647, otherwise as `minBound`.
    static std::string maxBound(double value);

    /// minBound(lower) + " <= " + name + " <= " + maxBound(upper): "0 <= x3 <= 5".
    std::string toLowerUpperString(const std::string& name) const;

    double lower = std::numeric_limits<double>::min();
    double upper = std::numeric_limits<double>::max();
    BoundType type = UNSET_BOUNDS;
};

} // namespace lp
} // namespace algorithms
} // namespace tessal

#endif
