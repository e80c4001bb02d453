// The weighted lottery over element ids.
#include <tessal/percolation/RandomDraw.hpp>

#include <sstream>
#include <stdexcept>

namespace tessal {
namespace percolation {
namespace strategies {

namespace {
// Draws an id with a chance proportional to its density: a number is scaled by the sum of
// densities, and entries are walked until their running total reaches it. Changes to the entries
// only mark the cached sum stale; the next request adds it up again.
constexpr const char* kDrawItem = "tessal::percolation::strategies::RandomDraw::drawItem: could not draw any item";
}

RandomDraw::RandomDraw(unsigned int seed)
    : mGenerator(seed)
{}

void RandomDraw::setProbabilityDensity(uint32_t id, double density)
{
    mDensities[id] = density;
    mSumStale = true;
}

double RandomDraw::getProbabilityDensitySum() const
{
    if(mSumStale)
    {
        // Adds in the same order as pick, so its last running total matches this sum.
        double sum = 0.0;
        for(const auto& entry : mDensities)
            sum += entry.second;
        mSum = sum;
        mSumStale = false;
    }
    return mSum;
}

double RandomDraw::getProbability(uint32_t id) const
{
    const auto found = mDensities.find(id);
    if(found == mDensities.end())
        throw std::invalid_argument(
            "tessal::percolation::strategies::RandomDraw::getProbability: no graph element with id " +
            std::to_string(id));
    const double sum = getProbabilityDensitySum();
    // Avoids 0/0 when all densities are zero.
    return sum == 0.0 ? 0.0 : found->second / sum;
}

uint32_t RandomDraw::drawItem() const
{
    // Checked first, so a draw that fails here takes no number from the generator.
    const double sum = drawableSum();
    return pick(sum, mGenerator.getUniformPositiveNumber());
}

uint32_t RandomDraw::drawItemWithNumber(double randomNumber) const
{
    const double sum = drawableSum();
    return pick(sum, randomNumber);
}

void RandomDraw::removeItem(uint32_t id)
{
    if(mDensities.erase(id) == 0)
    {
        std::ostringstream message;
        message << "tessal::percolation::strategies::RandomDraw::remoteItem element with id '" << id
                << "' does not exist";
        throw std::invalid_argument(message.str());
    }
    mSumStale = true;
}

double RandomDraw::drawableSum() const
{
    if(mDensities.empty())
        throw std::runtime_error(std::string(kDrawItem) + ". Not elements provided");
    const double sum = getProbabilityDensitySum();
    // A sum that is not a number goes on, and fails below.
    if(sum == 0.0)
        throw std::runtime_error(std::string(kDrawItem) + ", probabilityDensitySum is 0");
    return sum;
}

uint32_t RandomDraw::pick(double sum, double randomNumber) const
{
    // Densities 1, 3 and 4, met in that order, sum to 8: number 0.5 gives target 4, the totals run
    // 1, 4, and the second id wins.
    const double target = sum * randomNumber;
    double total = 0.0;
    for(const auto& entry : mDensities)
    {
        total += entry.second;
        if(target <= total)
            return entry.first;
    }
    // Reached when no total gets to the target, as with a NaN sum, where every comparison is
    // false.
    std::ostringstream message;
    message << kDrawItem << ": randomNumber: '" << target << "', probability density sum: '" << mSum << "'";
    throw std::runtime_error(message.str());
}

} // namespace strategies
} // namespace percolation
} // namespace tessal
