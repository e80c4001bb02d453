// Uniform numbers from the Mersenne Twister.
#include <tessal/percolation/RandomNumberGenerator.hpp>

#include <vardek/types/Time.hpp>

#include <cstdint>

namespace tessal {
namespace percolation {

RandomNumberGenerator::RandomNumberGenerator()
    : mEngine(static_cast<uint32_t>(vardek::types::Time::now().count()))
{}

RandomNumberGenerator::RandomNumberGenerator(unsigned int seed)
    : mEngine(seed)
{}

double RandomNumberGenerator::getUniformPositiveNumber() const
{
    // What the standard library's uniform_real_distribution<double> over [0, 1) computes from this
    // engine, written out so that the numbers do not depend on the library's version.
    const double low = static_cast<double>(mEngine());
    const double high = static_cast<double>(mEngine());
    const double number = (low + high * 4294967296.0) / 18446744073709551616.0;
    return number < 1.0 ? number : 1.0 - 0x1p-53;
}

} // namespace percolation
} // namespace tessal
