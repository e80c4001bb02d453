// The status table of the visitors: entries by object address across growth, no entry for
// unknown objects, and references to every recorded element.
#include <tessal/Vertex.hpp>
#include <tessal/algorithms/StatusTable.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using tessal::Vertex;
using tessal::algorithms::detail::StatusTable;

TEST(StatusTable, KeepsEveryValueThroughGrowthAndAnswersZeroForOthers)
{
    StatusTable<Vertex, unsigned int> table;
    EXPECT_EQ(0u, table.get(nullptr));
    std::vector<Vertex::Ptr> members;
    std::vector<Vertex::Ptr> others;
    for(unsigned int i = 0; i < 20000; ++i)
    {
        members.push_back(std::make_shared<Vertex>());
        others.push_back(std::make_shared<Vertex>());
        table.set(members.back(), 1 + i % 3);
    }
    // Values change in place; a null pointer is not recorded.
    for(unsigned int i = 0; i < members.size(); i += 7)
        table.set(members[i], 3);
    table.set(Vertex::Ptr(), 2);
    EXPECT_EQ(members.size(), table.size());
    for(unsigned int i = 0; i < members.size(); ++i)
    {
        ASSERT_EQ(i % 7 == 0 ? 3u : 1 + i % 3, table.get(members[i].get())) << i;
        ASSERT_EQ(0u, table.get(others[i].get())) << i;
    }
    EXPECT_EQ(members.size(), table.size());
}

TEST(StatusTable, HoldsTheElementsItRecorded)
{
    std::weak_ptr<Vertex> recorded;
    {
        StatusTable<Vertex, unsigned int> table;
        {
            auto vertex = std::make_shared<Vertex>("v");
            recorded = vertex;
            table.set(vertex, 1);
            table.set(vertex, 2);
        }
        ASSERT_FALSE(recorded.expired());
        EXPECT_EQ(1, recorded.use_count());
        EXPECT_EQ(2u, table.get(recorded.lock().get()));
    }
    EXPECT_TRUE(recorded.expired());
}
