// A weighted lottery over graph element ids: each id drawn with probability proportional to its
// density.
#ifndef TESSAL_PERCOLATION_RANDOM_DRAW_HPP
#define TESSAL_PERCOLATION_RANDOM_DRAW_HPP

#include <tessal/percolation/RandomNumberGenerator.hpp>

#include <cstdint>
#include <map>

namespace tessal {
namespace percolation {
namespace strategies {

/// Element ids with a probability density each, from which `drawItem` picks one id with
/// probability proportional to its density. Densities are stored as given, zero, negative and
/// non-finite ones included. The sum of the densities is cached and recomputed (in ascending id
/// order) on the first query after a change. A draw owns its generator and is not copied; it
/// belongs to one thread at a time (its const queries change the generator and the cached sum).
class RandomDraw
{
public:
    /// An empty draw whose generator is seeded with `seed`.
    explicit RandomDraw(unsigned int seed);
    RandomDraw(const RandomDraw&) = delete;
    RandomDraw& operator=(const RandomDraw&) = delete;

    /// Enters the id with `density`, or replaces its density. O(log n).
    void setProbabilityDensity(uint32_t id, double density);

    /// The sum of all densities, added in ascending id order. O(n) after a change, O(1) otherwise.
    double getProbabilityDensitySum() const;

    /// The id's density divided by the density sum; 0 when the sum is exactly zero. O(log n), and
    /// O(n) after a change.
    /// \throws std::invalid_argument "tessal::percolation::strategies::RandomDraw::getProbability:
    ///         no graph element with id <id>" when the draw does not hold the id
    double getProbability(uint32_t id) const;

    /// One id, drawn with probability proportional to its density; it stays in the draw. With r
    /// the generator's next number, the first id in ascending order for which the running total
    /// of the densities reaches sum * r. O(n).
    /// \throws std::runtime_error "tessal::percolation::strategies::RandomDraw::drawItem: could
    ///         not draw any item. Not elements provided" for an empty draw, "...: could not draw
    ///         any item, probabilityDensitySum is 0" for a sum of exactly zero (neither draws a
    ///         number), and "...: could not draw any item: randomNumber: '<sum * r>', probability
    ///         density sum: '<sum>'" when no id reaches the target (negative densities, rounding,
    ///         a sum that is not a number)
    uint32_t drawItem() const;

    /// Removes the id. O(log n).
    /// \throws std::invalid_argument "tessal::percolation::strategies::RandomDraw::remoteItem
    ///         element with id '<id>' does not exist" when the draw does not hold the id
    void removeItem(uint32_t id);

protected:
    /// `drawItem` with `randomNumber` in place of the generator's next number (for tests, which
    /// need numbers that no seed gives first); the generator is not touched.
    /// \throws std::runtime_error as `drawItem`
    uint32_t drawItemWithNumber(double randomNumber) const;

private:
    /// The density sum, after the checks of `drawItem` that come before a number is drawn.
    double drawableSum() const;
    /// The first id whose running total reaches `sum * randomNumber`.
    uint32_t pick(double sum, double randomNumber) const;

    std::map<uint32_t, double> mDensities;
    mutable bool mSumStale = false;
    mutable double mSum = 0.0;
    RandomNumberGenerator mGenerator;
};

} // namespace strategies
} // namespace percolation
} // namespace tessal

#endif
