// A seeded source of uniform random numbers in [0, 1) on a 32-bit Mersenne Twister.
#ifndef TESSAL_PERCOLATION_RANDOM_NUMBER_GENERATOR_HPP
#define TESSAL_PERCOLATION_RANDOM_NUMBER_GENERATOR_HPP

#include <random>

namespace tessal {
namespace percolation {

/// Uniform numbers in [0, 1) from `std::mt19937` (standard parameters and seeding), so that a seed
/// gives the same sequence on every platform: seed 5489 starts with 0.1354770042967805. Drawing
/// from a const generator advances it. A generator belongs to one thread at a time.
class RandomNumberGenerator
{
public:
    /// A generator seeded with the low 32 bits of the current time in microseconds
    /// (`vardek::types::Time::now().count()`): two made within the same microsecond give the same
    /// numbers.
    RandomNumberGenerator();
    /// A generator seeded with `seed`; equal seeds give equal sequences.
    explicit RandomNumberGenerator(unsigned int seed);

    /// The next number, uniform in [0, 1) with 53 bits of precision: (x1 + x2 * 2^32) / 2^64 in
    /// double arithmetic for the next two engine outputs x1 and x2, or the largest double below 1
    /// where rounding reaches 1. O(1).
    double getUniformPositiveNumber() const;

private:
    mutable std::mt19937 mEngine;
};

} // namespace percolation
} // namespace tessal

#endif
