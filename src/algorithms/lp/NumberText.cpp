// Number texts through std::to_chars and std::from_chars (locale-independent, exact).
#include <tessal/algorithms/lp/NumberText.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>

namespace tessal {
namespace algorithms {
namespace lp {
namespace detail {

namespace {

/// Room for any double in any of the notations used here (the shortest exact form needs at most
/// 24 characters).
constexpr size_t kNumberRoom = 64;

} // namespace

void appendDefaultNotation(std::string& out, double value)
{
    char buffer[kNumberRoom];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + kNumberRoom, value, std::chars_format::general, 6);
    out.append(buffer, written.ptr);
}

void appendExactNumber(std::string& out, double value)
{
    char buffer[kNumberRoom];
    std::to_chars_result written = std::to_chars(buffer, buffer + kNumberRoom, value, std::chars_format::general, 6);
    double readBack = 0.0;
    const std::from_chars_result read = std::from_chars(buffer, written.ptr, readBack);
    if(read.ec != std::errc() || read.ptr != written.ptr || !(readBack == value))
        written = std::to_chars(buffer, buffer + kNumberRoom, value);
    out.append(buffer, written.ptr);
}

void appendMagnitude(std::string& out, double value)
{
    // 2^64 as a double; every whole number below it converts to uint64_t exactly.
    constexpr double kTwoTo64 = 18446744073709551616.0;
    if(value >= 0.0 && value < kTwoTo64 && std::trunc(value) == value)
    {
        char buffer[kNumberRoom];
        const std::to_chars_result written =
            std::to_chars(buffer, buffer + kNumberRoom, static_cast<uint64_t>(value));
        out.append(buffer, written.ptr);
        return;
    }
    appendExactNumber(out, value);
}

} // namespace detail
} // namespace lp
} // namespace algorithms
} // namespace tessal
