// The vertex and edge item registries shared by threads: registrations and look-ups at once, and
// one type name that every thread tries to take.
#include <tessal/gui/EdgeItemSimple.hpp>
#include <tessal/gui/EdgeItemTypeManager.hpp>
#include <tessal/gui/VertexItemSimple.hpp>
#include <tessal/gui/VertexItemTypeManager.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tessal {
namespace gui {
namespace {

constexpr int Threads = 4;
constexpr int PerThread = 50;

/// Runs `work(thread index)` on `Threads` threads at once and joins them.
template <typename Work>
void onThreads(Work work)
{
    std::vector<std::thread> threads;
    threads.reserve(Threads);
    for(int t = 0; t < Threads; ++t)
        threads.emplace_back(work, t);
    for(std::thread& thread : threads)
        thread.join();
}

std::string typeName(const char* kind, int thread, int i)
{
    return std::string(kind) + "-" + std::to_string(thread) + "-" + std::to_string(i);
}

TEST(ItemRegistryThreadTest, ThreadsRegisterAndLookUpVertexKindsAtOnce)
{
    std::atomic<int> failures{0};
    std::atomic<int> sharedTaken{0};
    onThreads([&](int t) {
        // The first of them creates the registry.
        VertexItemTypeManager* registry = VertexItemTypeManager::getInstance();
        for(int i = 0; i < PerThread; ++i)
        {
            const std::string name = typeName("vertex", t, i);
            auto* prototype = new VertexItemSimple();
            registry->registerVisualization(name, prototype, true);
            if(registry->graphicsItemByType(name, true) != prototype ||
               !registry->getSupportedTypes().contains(QStringLiteral("default")))
                ++failures;
        }
        // One thread takes the name; the others keep their prototypes.
        auto* shared = new VertexItemSimple();
        try
        {
            registry->registerVisualization("shared", shared, true);
            ++sharedTaken;
        }
        catch(const std::runtime_error&)
        {
            delete shared;
        }
    });
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(sharedTaken.load(), 1);
    EXPECT_EQ(VertexItemTypeManager::getInstance()->getSupportedTypes().size(), 2 + Threads * PerThread);
}

TEST(ItemRegistryThreadTest, ThreadsRegisterAndLookUpEdgeKindsAtOnce)
{
    std::atomic<int> failures{0};
    std::atomic<int> sharedTaken{0};
    onThreads([&](int t) {
        EdgeItemTypeManager* registry = EdgeItemTypeManager::getInstance();
        for(int i = 0; i < PerThread; ++i)
        {
            const std::string name = typeName("edge", t, i);
            auto* prototype = new EdgeItemSimple();
            registry->registerVisualization(name, prototype);
            if(registry->graphicsItemByType(name) != prototype ||
               registry->graphicsItemByType("unregistered") != registry->graphicsItemByType("default"))
                ++failures;
        }
        auto* shared = new EdgeItemSimple();
        try
        {
            registry->registerVisualization("shared", shared);
            ++sharedTaken;
        }
        catch(const std::runtime_error&)
        {
            delete shared;
        }
    });
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(sharedTaken.load(), 1);
    EXPECT_EQ(EdgeItemTypeManager::getInstance()->getSupportedTypes().size(), 2 + Threads * PerThread);
}

} // namespace
} // namespace gui
} // namespace tessal
