// A point in time: the wall clock as microseconds since the epoch, with a text form.
#ifndef VARDEK_TYPES_TIME_HPP
#define VARDEK_TYPES_TIME_HPP

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>

namespace vardek {
namespace types {

class Time
{
public:
    /// Default text format: ISO 8601 date and time, in UTC.
    static constexpr const char* DEFAULT_FORMAT = "%Y-%m-%dT%H:%M:%S";

    explicit Time(int64_t microseconds = 0) : mMicroseconds(microseconds) {}

    /// The current wall-clock time.
    static Time now()
    {
        using namespace std::chrono;
        return Time(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
    }

    /// Microseconds since 1970-01-01T00:00:00 UTC.
    int64_t count() const { return mMicroseconds; }

    /// The time in `format` (strftime, UTC), followed by "." and the fraction of a second in units
    /// of 1/`resolution` seconds when `resolution` is above 1 (1000000: microseconds, 1000:
    /// milliseconds); a resolution of 0 or 1 shows whole seconds.
    std::string toString(uint64_t resolution = 1, const char* format = DEFAULT_FORMAT) const
    {
        int64_t seconds = mMicroseconds / 1000000;
        int64_t micros = mMicroseconds % 1000000;
        if(micros < 0)
        {
            micros += 1000000;
            --seconds;
        }
        std::time_t t = static_cast<std::time_t>(seconds);
        std::tm parts{};
        gmtime_r(&t, &parts);
        char buffer[128];
        size_t length = std::strftime(buffer, sizeof(buffer), format, &parts);
        std::string text(buffer, length);
        if(resolution > 1)
        {
            if(resolution > 1000000)
                resolution = 1000000;
            uint64_t fraction = static_cast<uint64_t>(micros) * resolution / 1000000;
            std::string digits = std::to_string(fraction);
            size_t width = std::to_string(resolution - 1).size();
            text += "." + std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
        }
        return text;
    }

private:
    int64_t mMicroseconds;
};

} // namespace types
} // namespace vardek

#endif
