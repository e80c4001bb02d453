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

/// The vertex registry as the test uses it.
struct VertexKinds
{
    typedef VertexItemSimple Prototype;
    static constexpr const char* Name = "vertex";
    static VertexItemTypeManager* registry() { return VertexItemTypeManager::getInstance(); }
    /// \throws std::runtime_error for a registered type
    static void add(const std::string& type, Prototype* prototype)
    {
        registry()->registerVisualization(type, prototype, true);
    }
    static const VertexItemBase* find(const std::string& type) { return registry()->graphicsItemByType(type, true); }
    /// What a look-up of an unregistered type gives: the "default" prototype.
    static bool fallsBack() { return registry()->getSupportedTypes().contains(QStringLiteral("default")); }
};

/// The edge registry as the test uses it.
struct EdgeKinds
{
    typedef EdgeItemSimple Prototype;
    static constexpr const char* Name = "edge";
    static EdgeItemTypeManager* registry() { return EdgeItemTypeManager::getInstance(); }
    static void add(const std::string& type, Prototype* prototype)
    {
        registry()->registerVisualization(type, prototype);
    }
    static const EdgeItemBase* find(const std::string& type) { return registry()->graphicsItemByType(type); }
    static bool fallsBack()
    {
        return registry()->graphicsItemByType("unregistered") == registry()->graphicsItemByType("default");
    }
};

/// `Threads` threads at once each register `PerThread` kinds of their own, looking each one up
/// right after, and then all try the one name "shared": one of them takes it, the others keep
/// their prototypes. The first thread creates the registry.
template <typename Kinds>
void registerAndLookUpOnThreads()
{
    std::atomic<int> failures{0};
    std::atomic<int> sharedTaken{0};
    std::vector<std::thread> threads;
    threads.reserve(Threads);
    for(int t = 0; t < Threads; ++t)
    {
        threads.emplace_back([t, &failures, &sharedTaken] {
            for(int i = 0; i < PerThread; ++i)
            {
                const std::string type = std::string(Kinds::Name) + "-" + std::to_string(t) + "-" + std::to_string(i);
                auto* prototype = new typename Kinds::Prototype();
                Kinds::add(type, prototype);
                if(Kinds::find(type) != prototype || !Kinds::fallsBack())
                    ++failures;
            }
            auto* shared = new typename Kinds::Prototype();
            try
            {
                Kinds::add("shared", shared);
                ++sharedTaken;
            }
            catch(const std::runtime_error&)
            {
                delete shared;
            }
        });
    }
    for(std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(sharedTaken.load(), 1);
    // "default", "shared" and the threads' own.
    EXPECT_EQ(Kinds::registry()->getSupportedTypes().size(), 2 + Threads * PerThread);
}

TEST(ItemRegistryThreadTest, ThreadsRegisterAndLookUpVertexKindsAtOnce)
{
    registerAndLookUpOnThreads<VertexKinds>();
}

TEST(ItemRegistryThreadTest, ThreadsRegisterAndLookUpEdgeKindsAtOnce)
{
    registerAndLookUpOnThreads<EdgeKinds>();
}

} // namespace
} // namespace gui
} // namespace tessal
