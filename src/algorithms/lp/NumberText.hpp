// How the LP writer and the solution report write numbers: the standard stream's default
// notation where that text reads back as the same value, otherwise the shortest exact text.
#ifndef TESSAL_ALGORITHMS_LP_NUMBER_TEXT_HPP
#define TESSAL_ALGORITHMS_LP_NUMBER_TEXT_HPP

#include <string>

namespace tessal {
namespace algorithms {
namespace lp {
namespace detail {

/// Appends `value` in the default notation of a standard stream (six significant digits, the
/// shorter of fixed and scientific: 2.5, 1e+06), independent of the locale.
void appendDefaultNotation(std::string& out, double value);

/// Appends `value` in the default notation when that text reads back as `value` (0, 2.5, 1e+06),
/// otherwise in the shortest text that does (2147483646, 0.1234567).
void appendExactNumber(std::string& out, double value);

/// Appends a coefficient's magnitude (`value` >= 0): as a decimal integer when it is a whole
/// number below 2^64, otherwise as `appendExactNumber` does.
void appendMagnitude(std::string& out, double value);

} // namespace detail
} // namespace lp
} // namespace algorithms
} // namespace tessal

#endif
