// The id set of the sub-graph views: ids on both sides of the bound between its bits and its hash
// set, and ids that make the bits grow.
#include <tessal/IdSet.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using tessal::detail::IdSet;

TEST(IdSet, IdsOnBothSidesOfTheBoundComeAndGo)
{
    const uint32_t bound = uint32_t(1) << 26;
    const std::vector<uint32_t> ids = {0, 1, 63, 64, 65, 4095, 4096, 100000, bound - 1, bound, bound + 1, UINT32_MAX};
    IdSet set;
    for(uint32_t id : ids)
        EXPECT_FALSE(set.contains(id)) << id;
    for(uint32_t id : ids)
        set.insert(id);
    for(uint32_t id : ids)
        EXPECT_TRUE(set.contains(id)) << id;
    for(uint32_t id : {uint32_t(2), uint32_t(62), uint32_t(66), uint32_t(99999), bound - 2, bound + 2, UINT32_MAX - 1})
        EXPECT_FALSE(set.contains(id)) << id;
    set.insert(64);
    for(uint32_t id : ids)
    {
        set.erase(id);
        EXPECT_FALSE(set.contains(id)) << id;
    }
    // Erasing what is not there changes nothing.
    set.erase(7);
    set.erase(bound + 7);
    set.insert(5);
    EXPECT_TRUE(set.contains(5));
    EXPECT_FALSE(set.contains(bound + 5));
}
