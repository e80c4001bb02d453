// The seeded uniform numbers and the weighted draw of element ids: known values, the draw's walk
// at chosen numbers, its failures and texts, and the frequencies of many draws.
#include "support/TestSupport.hpp"

#include <tessal/percolation/RandomDraw.hpp>
#include <tessal/percolation/RandomNumberGenerator.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <thread>
#include <vector>

using tessal::percolation::RandomNumberGenerator;
using tessal::percolation::strategies::RandomDraw;
using tessal::test::thrownText;

namespace {

/// A draw whose next number can be chosen.
class SeamDraw : public RandomDraw
{
public:
    using RandomDraw::drawItemWithNumber;
    using RandomDraw::RandomDraw;
};

// Advances the generator passed in, so a second call with the same object returns the numbers that
// follow, not the first ones again.
std::vector<double> firstNumbers(const RandomNumberGenerator& generator, size_t count)
{
    std::vector<double> numbers;
    for(size_t i = 0; i < count; ++i)
        numbers.push_back(generator.getUniformPositiveNumber());
    return numbers;
}

const std::string kDrawItem = "tessal::percolation::strategies::RandomDraw::drawItem: could not draw any item";

} // namespace

TEST(RandomNumberGenerator, TheStandardSeedGivesTheKnownFirstNumber)
{
    const RandomNumberGenerator generator(5489);
    // Compared exactly, not within a tolerance, so a change in how the generator's output becomes
    // a double shows up as well as a change of the seeding.
    EXPECT_EQ(0.1354770042967805, generator.getUniformPositiveNumber());
}

TEST(RandomNumberGenerator, EqualSeedsGiveEqualSequencesInTheUnitInterval)
{
    const std::vector<double> first = firstNumbers(RandomNumberGenerator(42), 100000);
    EXPECT_EQ(first, firstNumbers(RandomNumberGenerator(42), 100000));
    EXPECT_NE(first, firstNumbers(RandomNumberGenerator(43), 100000));
    double sum = 0.0;
    for(double number : first)
    {
        // ASSERT stops at the first number out of range instead of reporting up to 100000
        // failures.
        ASSERT_GE(number, 0.0);
        ASSERT_LT(number, 1.0);
        sum += number;
    }
    // The mean of 100000 uniform numbers has a standard deviation of about 0.0009, so 0.005 leaves
    // more than five of them on each side.
    EXPECT_NEAR(0.5, sum / static_cast<double>(first.size()), 0.005);
}

TEST(RandomNumberGenerator, TheDefaultSeedIsTheTime)
{
    const RandomNumberGenerator early;
    // The pause lets the clock move on between the two seedings; without it both generators could
    // get the same seed and the same numbers.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const RandomNumberGenerator late;
    const std::vector<double> numbers = firstNumbers(early, 8);
    EXPECT_NE(numbers, firstNumbers(late, 8));
    for(double number : numbers)
    {
        EXPECT_GE(number, 0.0);
        EXPECT_LT(number, 1.0);
    }
}

TEST(RandomDraw, SumsProbabilitiesAndTheWalkAtChosenNumbers)
{
    SeamDraw draw(1);
    // Densities are weights that need not add up to 1: with 1 and 3 the sum is 4, which gives 1/4
    // and 3/4.
    draw.setProbabilityDensity(1, 1.0);
    draw.setProbabilityDensity(2, 3.0);
    EXPECT_EQ(4.0, draw.getProbabilityDensitySum());
    EXPECT_EQ(0.25, draw.getProbability(1));
    EXPECT_EQ(0.75, draw.getProbability(2));
    // The number is scaled by the sum to a target, and the ids are walked in order, adding up
    // densities until the running total reaches it. For 0.3 the target 1.2 is above the total 1 at
    // id 1, so the walk goes on to id 2, where the total is 4.
    EXPECT_EQ(1u, draw.drawItemWithNumber(0.2));  // target 0.8
    EXPECT_EQ(1u, draw.drawItemWithNumber(0.25)); // target 1.0 equals the running total at 1
    EXPECT_EQ(2u, draw.drawItemWithNumber(0.3));  // target 1.2
    // nextafter gives the largest double below 1.0, the upper end of what can be drawn; the walk
    // must still end at the last id.
    EXPECT_EQ(2u, draw.drawItemWithNumber(std::nextafter(1.0, 0.0)));

    // A draw keeps its ids; changes refresh the sum.
    draw.setProbabilityDensity(2, 1.0);
    // Setting a known id again replaces its density, so the sum is 1 + 1 and not 4 + 1.
    EXPECT_EQ(2.0, draw.getProbabilityDensitySum());
    EXPECT_EQ(0.5, draw.getProbability(2));
    draw.removeItem(1);
    EXPECT_EQ(1.0, draw.getProbabilityDensitySum());
    // Target 0 picks the first id in the walk, which would be 1 had it not been removed.
    EXPECT_EQ(2u, draw.drawItemWithNumber(0.0));
}

TEST(RandomDraw, ZeroNegativeAndUndefinedDensities)
{
    {
        // r = 0: the first id reaches the target although its density is zero.
        SeamDraw draw(1);
        draw.setProbabilityDensity(1, 0.0);
        draw.setProbabilityDensity(2, 1.0);
        EXPECT_EQ(1u, draw.drawItemWithNumber(0.0));
        EXPECT_EQ(2u, draw.drawItemWithNumber(0.1));
    }
    {
        SeamDraw draw(1);
        draw.setProbabilityDensity(1, -1.0);
        draw.setProbabilityDensity(2, 2.0);
        EXPECT_EQ(1.0, draw.getProbabilityDensitySum());
        EXPECT_EQ(2u, draw.drawItemWithNumber(0.5)); // target 0.5: the running total is -1, then 1
        // Density over sum, -1 / 1, is returned as it is and not cut to the range from 0 to 1.
        EXPECT_EQ(-1.0, draw.getProbability(1));
    }
    {
        SeamDraw draw(1);
        draw.setProbabilityDensity(1, 0.0);
        // With a sum of zero the result is 0, where a plain division would give NaN.
        EXPECT_EQ(0.0, draw.getProbability(1));
        // A zero sum is refused before the walk; otherwise target 0 would be reached at once by id
        // 1, whose total is 0.
        EXPECT_EQ(kDrawItem + ", probabilityDensitySum is 0",
                  thrownText<std::runtime_error>([&] { draw.drawItemWithNumber(0.5); }));
        EXPECT_EQ(kDrawItem + ", probabilityDensitySum is 0", thrownText<std::runtime_error>([&] { draw.drawItem(); }));
    }
    {
        // No running total reaches the target (a negative sum); the numbers in the text are the
        // target and the sum.
        SeamDraw draw(1);
        draw.setProbabilityDensity(1, -1.0);
        draw.setProbabilityDensity(2, 0.5);
        // The target is 0.5 * -0.5 = -0.25. The running totals are -1 and then -0.5, both below
        // it, so the walk ends without an id.
        EXPECT_EQ(kDrawItem + ": randomNumber: '-0.25', probability density sum: '-0.5'",
                  thrownText<std::runtime_error>([&] { draw.drawItemWithNumber(0.5); }));
    }
    {
        SeamDraw draw(1);
        draw.setProbabilityDensity(3, 1.0);
        draw.setProbabilityDensity(4, std::numeric_limits<double>::quiet_NaN());
        // One NaN makes the sum and then the target NaN. No comparison with it holds, so id 3 is
        // not picked either, despite its valid density.
        EXPECT_TRUE(std::isnan(draw.getProbabilityDensitySum()));
        EXPECT_EQ(kDrawItem + ": randomNumber: 'nan', probability density sum: 'nan'",
                  thrownText<std::runtime_error>([&] { draw.drawItemWithNumber(0.5); }));
    }
    {
        // Six significant digits.
        SeamDraw draw(1);
        draw.setProbabilityDensity(1, -1.0 / 3.0);
        EXPECT_EQ(kDrawItem + ": randomNumber: '-0.166667', probability density sum: '-0.333333'",
                  thrownText<std::runtime_error>([&] { draw.drawItemWithNumber(0.5); }));
    }
}

TEST(RandomDraw, UnknownIdsAndAnEmptyDraw)
{
    RandomDraw draw(1);
    EXPECT_EQ(kDrawItem + ". Not elements provided", thrownText<std::runtime_error>([&] { draw.drawItem(); }));
    draw.setProbabilityDensity(1, 1.0);
    EXPECT_EQ("tessal::percolation::strategies::RandomDraw::getProbability: no graph element with id 7",
              thrownText<std::invalid_argument>([&] { draw.getProbability(7); }));
    EXPECT_EQ("tessal::percolation::strategies::RandomDraw::remoteItem element with id '7' does not exist",
              thrownText<std::invalid_argument>([&] { draw.removeItem(7); }));
    // Nothing changed.
    EXPECT_EQ(1.0, draw.getProbabilityDensitySum());
    // With a single id of positive density the result is the same for every number, so no seed
    // matters here.
    EXPECT_EQ(1u, draw.drawItem());
    draw.removeItem(1);
    EXPECT_EQ(0.0, draw.getProbabilityDensitySum());
    // The sum is 0 here too, yet the text is the one for an empty draw, so emptiness is checked
    // before the sum.
    EXPECT_EQ(kDrawItem + ". Not elements provided", thrownText<std::runtime_error>([&] { draw.drawItem(); }));
}

TEST(RandomDraw, OnlyADrawThatReachedItsNumberAdvancesTheGenerator)
{
    // `failing` fails without a number (empty, zero sum), then with one (negative sum); `plain`
    // draws twice. The next draw of `failing` is the second of `plain`.
    RandomDraw failing(7);
    RandomDraw plain(7);
    std::map<uint32_t, double> densities;
    // With 1000 equally likely ids two draws in a row seldom agree, which the comparison below
    // depends on.
    for(uint32_t id = 0; id < 1000; ++id)
    {
        densities[id] = 1.0;
        plain.setProbabilityDensity(id, 1.0);
    }
    EXPECT_THROW(failing.drawItem(), std::runtime_error);
    failing.setProbabilityDensity(0, 0.0);
    EXPECT_THROW(failing.drawItem(), std::runtime_error);
    // For a drawn r in [0, 1) the target is -r, always above the only running total of -1, so this
    // draw fails whatever the number.
    failing.setProbabilityDensity(0, -1.0);
    EXPECT_THROW(failing.drawItem(), std::runtime_error);
    // Also overwrites the -1.0 of id 0, after which both draws hold the same densities.
    for(const auto& entry : densities)
        failing.setProbabilityDensity(entry.first, entry.second);

    const uint32_t first = plain.drawItem();
    const uint32_t second = plain.drawItem();
    // If both draws gave the same id, the last check could not tell whether a number had been used
    // up.
    ASSERT_NE(first, second);
    // Getting the first id here would mean that no failed draw took a number; a later one would
    // mean that more than one did.
    EXPECT_EQ(second, failing.drawItem());
}

TEST(RandomDraw, FrequenciesFollowTheDensities)
{
    // Densities 1 : 2 : 3 : 4 (ids 10, 20, 30, 40) and 1e5 draws from a fixed seed; the chi-square
    // statistic for 3 degrees of freedom stays below 16.27, its 0.1 % quantile.
    RandomDraw draw(20240601);
    const std::map<uint32_t, double> densities = {{10, 1.0}, {20, 2.0}, {30, 3.0}, {40, 4.0}};
    for(const auto& entry : densities)
        draw.setProbabilityDensity(entry.first, entry.second);
    constexpr int kDraws = 100000;
    std::map<uint32_t, int> counts;
    for(int i = 0; i < kDraws; ++i)
        ++counts[draw.drawItem()];
    // Checks that each id was drawn at least once, before operator[] below could add a missing one
    // with count 0.
    ASSERT_EQ(densities.size(), counts.size());
    double chiSquare = 0.0;
    for(const auto& entry : densities)
    {
        // The 10.0 is the sum of the densities and has to change with them. Id 10 is expected
        // 10000 times and id 40 40000 times.
        const double expected = kDraws * entry.second / 10.0;
        const double difference = counts[entry.first] - expected;
        // For example, 10100 draws of id 10 would add 100 * 100 / 10000 = 1 to the statistic.
        chiSquare += difference * difference / expected;
        EXPECT_NEAR(draw.getProbability(entry.first), counts[entry.first] / static_cast<double>(kDraws), 0.01);
    }
    EXPECT_LT(chiSquare, 16.27);
}
