// The layout registry's name table shared by threads: registrations and look-ups at once.
#include <tessal/gui/GraphLayoutManager.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tessal {
namespace gui {
namespace {

// Four threads at once register fifty layouts each in the one shared GraphLayoutManager and look
// each of them up straight after. Every NamedLayout answers to one name made of thread and index,
// such as "layout-2-17", so no two registrations compete for a name. The threads only count
// mismatches in an atomic; the expectations run on the test's own thread after all have been
// joined.
class NamedLayout : public GraphLayout
{
public:
    explicit NamedLayout(std::string name)
        : mName(std::move(name))
    {
    }
    std::string getClassName() const override { return "NamedLayout"; }
    GraphWidget::VertexItemCoordinateCache getCoordinates(const BaseGraph::Ptr&) const override { return {}; }
    void update(const BaseGraph::Ptr&, const std::string&, GraphWidget::VertexItemMap&, QGraphicsScene*) override {}
    std::set<std::string> getSupportedLayouts() const override { return {mName}; }

private:
    std::string mName;
};

TEST(LayoutRegistryThreadTest, ThreadsRegisterAndLookUpAtOnce)
{
    constexpr int Threads = 4;
    constexpr int PerThread = 50;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    threads.reserve(Threads);
    for(int t = 0; t < Threads; ++t)
    {
        threads.emplace_back([t, &failures] {
            // The first of them creates the registry.
            GraphLayoutManager* registry = GraphLayoutManager::getInstance();
            for(int i = 0; i < PerThread; ++i)
            {
                const std::string name = "layout-" + std::to_string(t) + "-" + std::to_string(i);
                registry->registerLayout(std::make_shared<NamedLayout>(name));
                // Looking for "dot" as well checks that the built-in names are there whichever
                // thread created the registry.
                if(registry->getGraphLayout(name)->getSupportedLayouts().count(name) != 1 ||
                   registry->getSupportedLayouts().count("dot") != 1)
                    ++failures;
            }
        });
    }
    for(std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    // Twelve built-in names and 4 x 50 registered ones make 212, so a lost insertion shows here
    // even when its own look-up succeeded.
    EXPECT_EQ(GraphLayoutManager::getInstance()->getSupportedLayouts().size(), 12u + Threads * PerThread);
}

} // namespace
} // namespace gui
} // namespace tessal
