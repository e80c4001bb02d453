// Separate graphs on separate threads: threads that each build, copy, clone, write and read graphs
// of their own on all three backends, while the tables that all graphs and elements share (live
// elements, UUIDs, graph ids, the Boost backend's id counters, the type registries, the logger)
// serve all of them. Labelled "threads": scripts/test runs these under ThreadSanitizer too.
#include "io/IoTestElements.hpp"
#include "support/TestSupport.hpp"

#include <tessal/GraphIO.hpp>
#include <tessal/Log.hpp>
#include <tessal/SubGraph.hpp>
#include <tessal/boost_graph/DirectedGraph.hpp>

#include <boost/uuid/uuid.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace tessal;

namespace {

constexpr int kThreads = 4;
const BaseGraph::ImplementationType kBackends[] = {BaseGraph::LEMON_DIRECTED_GRAPH, BaseGraph::BOOST_DIRECTED_GRAPH,
                                                   BaseGraph::SNAP_DIRECTED_GRAPH};

/// Runs `work(thread)` for thread = 0 .. count-1 on as many threads, started together; rethrows
/// the first exception of any of them once all are done.
void onThreads(int count, const std::function<void(int)>& work)
{
    std::mutex mutex;
    std::condition_variable start;
    bool go = false;
    std::vector<std::exception_ptr> failures(static_cast<size_t>(count));
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(count));
    for(int thread = 0; thread < count; ++thread)
        threads.emplace_back([&, thread] {
            {
                std::unique_lock<std::mutex> lock(mutex);
                start.wait(lock, [&] { return go; });
            }
            try
            {
                work(thread);
            }
            catch(...)
            {
                failures[static_cast<size_t>(thread)] = std::current_exception();
            }
        });
    {
        std::lock_guard<std::mutex> lock(mutex);
        go = true;
    }
    start.notify_all();
    for(std::thread& thread : threads)
        thread.join();
    for(const std::exception_ptr& failure : failures)
        if(failure)
            std::rethrow_exception(failure);
}

/// The graph ids that the threads' graphs took, each kept once.
class GraphIds
{
public:
    void add(const BaseGraph::Ptr& graph)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mIds.insert(graph->getId());
        ++mGraphs;
    }
    size_t distinct() const { return mIds.size(); }
    size_t graphs() const { return mGraphs; }

private:
    std::mutex mMutex;
    std::set<uint32_t> mIds;
    size_t mGraphs = 0;
};

/// A graph of `vertices` cities and `edges` roads between vertices drawn from `seed`, with loops
/// and parallel edges; every element made by the type registries, labelled after the thread.
BaseGraph::Ptr build(BaseGraph::ImplementationType type, int vertices, int edges, uint32_t seed)
{
    BaseGraph::Ptr graph = BaseGraph::getInstance(type);
    Vertex::PtrList made;
    for(int i = 0; i < vertices; ++i)
    {
        Vertex::Ptr vertex = VertexTypeManager::getInstance()->createVertex(
            test::CityVertex::kType, "s" + std::to_string(seed) + "v" + std::to_string(i), true);
        std::static_pointer_cast<test::CityVertex>(vertex)->population = static_cast<unsigned long>(i);
        graph->addVertex(vertex);
        made.push_back(vertex);
    }
    uint64_t state = seed;
    auto draw = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<size_t>(state >> 33) % made.size();
    };
    for(int i = 0; i < edges; ++i)
    {
        Edge::Ptr edge = EdgeTypeManager::getInstance()->createEdge(test::RoadEdge::kType, made[draw()], made[draw()],
                                                                    "e" + std::to_string(i), true);
        std::static_pointer_cast<test::RoadEdge>(edge)->lanes = static_cast<unsigned long>(i % 4);
        graph->addEdge(edge);
    }
    return graph;
}

/// The graph's vertex labels and its edges as "<source> -> <target> <label>", each group sorted:
/// what every format keeps.
std::vector<std::string> shape(const BaseGraph& graph)
{
    std::vector<std::string> vertices;
    for(const Vertex::Ptr& vertex : graph.getAllVertices())
        vertices.push_back(vertex->getLabel());
    std::vector<std::string> edges;
    for(const Edge::Ptr& edge : graph.getAllEdges())
        edges.push_back(edge->getSourceVertex()->getLabel() + " -> " + edge->getTargetVertex()->getLabel() + " " +
                        edge->getLabel());
    std::sort(vertices.begin(), vertices.end());
    std::sort(edges.begin(), edges.end());
    vertices.insert(vertices.end(), edges.begin(), edges.end());
    return vertices;
}

} // namespace

TEST(Threads, SeparateGraphsOnSeparateThreads)
{
    test::TemporaryDirectory directory;
    GraphIds ids;
    onThreads(kThreads, [&](int thread) {
        for(int round = 0; round < 2; ++round)
            for(BaseGraph::ImplementationType type : kBackends)
            {
                const uint32_t seed = static_cast<uint32_t>(100 * thread + 10 * round + type);
                BaseGraph::Ptr graph = build(type, 40, 120, seed);
                const std::vector<std::string> expected = test::describe(*graph);

                BaseGraph::Ptr copy = graph->copy();
                BaseGraph::Ptr clone = graph->clone();
                BaseGraph::Ptr edgeClone = graph->cloneEdges();
                SubGraph::Ptr view = BaseGraph::getSubGraph(graph);
                for(const Vertex::Ptr& vertex : graph->getAllVertices())
                    view->disable(vertex);
                BaseGraph::Ptr fromView = view->toBaseGraph();
                for(const BaseGraph::Ptr& made : {copy, clone, edgeClone})
                {
                    EXPECT_EQ(expected, test::describe(*made));
                    ids.add(made);
                }
                ids.add(graph);
                ids.add(fromView);
                if(type == BaseGraph::BOOST_DIRECTED_GRAPH)
                {
                    EXPECT_EQ(40u, boost_graph::DirectedGraph::msNewVertexId(graph->getId()));
                }

                for(representation::Type format : {representation::GEXF, representation::GRAPHML, representation::YAML})
                {
                    const std::string name = directory.file("t" + std::to_string(thread) + "-" + std::to_string(round) +
                                                            "-" + std::to_string(type) + "-" +
                                                            representation::TypeTxt.at(format));
                    const std::string written = io::GraphIO::write(name, graph, format);
                    BaseGraph::Ptr read = BaseGraph::getInstance(type);
                    io::GraphIO::read(written, read, format);
                    ids.add(read);
                    // The YAML-like format keeps no attributes and no edge types.
                    if(format == representation::YAML)
                    {
                        EXPECT_EQ(shape(*graph), shape(*read)) << written;
                    }
                    else
                    {
                        EXPECT_EQ(expected, test::describe(*read)) << written;
                    }
                }

                graph->clear();
                EXPECT_TRUE(graph->empty());
                EXPECT_EQ(expected, test::describe(*copy));
            }
    });
    EXPECT_EQ(ids.graphs(), ids.distinct());
}

TEST(Threads, FourThreadsBuildAndCloneTenThousandElementsWithDistinctGraphIds)
{
    GraphIds ids;
    onThreads(4, [&](int thread) {
        for(BaseGraph::ImplementationType type : kBackends)
        {
            BaseGraph::Ptr graph = build(type, 2000, 8000, static_cast<uint32_t>(1000 + 10 * thread + type));
            BaseGraph::Ptr clone = graph->clone();
            EXPECT_EQ(2000u, clone->getVertexCount());
            EXPECT_EQ(8000u, clone->getEdgeCount());
            EXPECT_EQ(shape(*graph), shape(*clone));
            ids.add(graph);
            ids.add(clone);
        }
    });
    EXPECT_EQ(24u, ids.graphs());
    EXPECT_EQ(24u, ids.distinct());
}

TEST(Threads, LiveElementsAndTheirUuids)
{
    // Elements of the main thread, looked up while the threads make and destroy their own.
    Vertex::PtrList shared;
    for(int i = 0; i < 100; ++i)
        shared.push_back(std::make_shared<Vertex>("shared" + std::to_string(i)));
    std::mutex mutex;
    std::vector<boost::uuids::uuid> uuids;
    onThreads(kThreads, [&](int thread) {
        std::vector<boost::uuids::uuid> mine;
        for(int round = 0; round < 5; ++round)
        {
            Vertex::PtrList live;
            for(int i = 0; i < 1000; ++i)
            {
                live.push_back(std::make_shared<Vertex>(std::to_string(thread)));
                mine.push_back(live.back()->getUuid());
            }
            for(const Vertex::Ptr& vertex : live)
                EXPECT_EQ(vertex, GraphElement::fromUuid(vertex->getUuid()));
            for(const Vertex::Ptr& vertex : shared)
                EXPECT_EQ(vertex, GraphElement::fromUuid(vertex->getUuid()));
            // A copy takes a UUID of its own on a thread of its own.
            Vertex::Ptr copy = live.front()->clone();
            copy->renewUuid();
            mine.push_back(copy->getUuid());
            EXPECT_EQ(copy, GraphElement::fromUuid(copy->getUuid()));
            live.clear();
        }
        for(size_t i = 0; i < mine.size(); i += 97)
            EXPECT_THROW(GraphElement::fromUuid(mine[i]), std::invalid_argument);
        std::lock_guard<std::mutex> lock(mutex);
        uuids.insert(uuids.end(), mine.begin(), mine.end());
    });
    std::sort(uuids.begin(), uuids.end());
    EXPECT_EQ(uuids.end(), std::adjacent_find(uuids.begin(), uuids.end()));
    EXPECT_EQ(static_cast<size_t>(kThreads) * 5 * 1001, uuids.size());
}

namespace {

/// A vertex class whose type name is given at run time, so that threads can register types of
/// their own.
class NamedVertex : public Vertex
{
public:
    explicit NamedVertex(std::string type) : mType(std::move(type)) {}
    std::string getClassName() const override { return mType; }
    Vertex* getClone() const override { return new NamedVertex(*this); }

protected:
    NamedVertex(const NamedVertex&) = default;

private:
    std::string mType;
};

} // namespace

TEST(Threads, TypeRegistriesServeAllThreads)
{
    VertexTypeManager* registry = VertexTypeManager::getInstance();
    onThreads(kThreads, [&](int thread) {
        for(int round = 0; round < 50; ++round)
        {
            // Each registration empties the cached attribute lists that the other threads read.
            const std::string type = "threads::Named" + std::to_string(thread) + "_" + std::to_string(round);
            registry->registerType(std::make_shared<NamedVertex>(type), {}, true);
            EXPECT_EQ(type, registry->createVertex(type, "x", true)->getClassName());
            EXPECT_EQ(2u, registry->getAttributes(test::CityVertex::kType, false).size());
            EXPECT_EQ(1u, registry->getSupportedTypes().count(type));
            EXPECT_EQ("tessal::Vertex", registry->createVertex("threads::Unknown", "y", false)->getClassName());
        }
    });
    for(int thread = 0; thread < kThreads; ++thread)
        EXPECT_EQ(1u, registry->getSupportedTypes().count("threads::Named" + std::to_string(thread) + "_49"));
}

TEST(Threads, LoggingWhileTheSinkIsReplaced)
{
    std::atomic<bool> stop{false};
    std::thread replacer([&] {
        while(!stop)
        {
            vardek::logging::ScopedCapture capture;
            std::this_thread::yield();
        }
    });
    // Priority 5: only a capture takes it, the default sink drops it.
    onThreads(kThreads, [&](int thread) {
        for(int i = 0; i < 2000; ++i)
            TESSAL_LOG(Debug, "thread %d message %d", thread, i);
    });
    stop = true;
    replacer.join();

    // With one sink for all of them, no message is lost.
    vardek::logging::ScopedCapture capture;
    onThreads(kThreads, [&](int thread) {
        for(int i = 0; i < 500; ++i)
            TESSAL_LOG(Info, "thread %d message %d", thread, i);
    });
    EXPECT_EQ(static_cast<size_t>(kThreads) * 500, capture.texts(vardek::logging::Info).size());
}
