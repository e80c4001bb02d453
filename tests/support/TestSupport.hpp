// Helpers shared by the test programs: an observer that records what it hears, a minimal
// in-memory backend for testing the abstract graph on its own, and paths of test data.
#ifndef TESSAL_TESTS_TEST_SUPPORT_HPP
#define TESSAL_TESTS_TEST_SUPPORT_HPP

#include <tessal/BaseGraph.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <sys/types.h>

namespace tessal {
namespace test {

/// Records every notification as text: "added v:<label>", "removed e:<label>", "start", "stop".
/// Optionally runs a hook on each element event (to throw, or to change observers).
class RecordingObserver : public BaseGraphObserver
{
public:
    typedef std::shared_ptr<RecordingObserver> Ptr;

    void notify(const Vertex::Ptr& vertex, const EventType& event, const unsigned int& graphId) override;
    void notify(const Edge::Ptr& edge, const EventType& event, const unsigned int& graphId) override;
    void notify(const TransactionType& type, const unsigned int& graphId) override;

    std::vector<std::string> events;
    std::vector<unsigned int> graphIds;
    std::function<void(const std::string& event)> hook;

private:
    void record(const std::string& event, unsigned int graphId);
};

/// A minimal backend: elements in id order, ids counted from 0 per graph and never reused.
/// It lets the abstract graph's road and queries be tested without a real backend.
class MapGraph : public BaseGraph
{
public:
    MapGraph() : BaseGraph(BOOST_DIRECTED_GRAPH, true) {}

    using BaseGraph::getEdgeIterator;
    VertexIterator::Ptr getVertexIterator() const override;
    EdgeIterator::Ptr getEdgeIterator() const override;
    EdgeIterator::Ptr getEdgeIterator(const Vertex::Ptr& vertex) const override;
    EdgeIterator::Ptr getOutEdgeIterator(const Vertex::Ptr& vertex) const override;
    EdgeIterator::Ptr getInEdgeIterator(const Vertex::Ptr& vertex) const override;
    BaseGraph::Ptr newInstance() const override { return std::make_shared<MapGraph>(); }
    Vertex::Ptr getVertex(unsigned int id) const override { return mVertices.at(id); }
    Edge::Ptr getEdge(unsigned int id) const override { return mEdges.at(id); }

    /// When set, addEdgeInternal throws after storing the edge.
    bool failAfterStoringEdge = false;
    size_t storedEdgeCount() const { return mEdges.size(); }

protected:
    unsigned int addVertexInternal(const Vertex::Ptr& vertex) override;
    void removeVertexInternal(const Vertex::Ptr& vertex) override;
    unsigned int addEdgeInternal(const Edge::Ptr& edge, unsigned int sourceId, unsigned int targetId) override;
    void removeEdgeInternal(const Edge::Ptr& edge) override;

private:
    EdgeIterator::Ptr edgesWhere(const std::function<bool(const Edge::Ptr&)>& keep) const;

    std::map<unsigned int, Vertex::Ptr> mVertices;
    std::map<unsigned int, Edge::Ptr> mEdges;
    unsigned int mNextVertexId = 0;
    unsigned int mNextEdgeId = 0;
};

/// A vertex iterator over a fixed list, honouring the skip predicate.
class ListVertexIterator : public VertexIterator
{
public:
    explicit ListVertexIterator(Vertex::PtrList vertices) : mVertices(std::move(vertices)) {}
    bool next() override;

private:
    Vertex::PtrList mVertices;
    size_t mPosition = 0;
};

/// An edge iterator over a fixed list, honouring the skip predicate.
class ListEdgeIterator : public EdgeIterator
{
public:
    explicit ListEdgeIterator(Edge::PtrList edges) : mEdges(std::move(edges)) {}
    bool next() override;

private:
    Edge::PtrList mEdges;
    size_t mPosition = 0;
};

/// The labels of the elements, in order.
template <typename PtrList>
std::vector<std::string> labels(const PtrList& elements)
{
    std::vector<std::string> result;
    result.reserve(elements.size());
    for(const auto& element : elements)
        result.push_back(element->getLabel());
    return result;
}

/// The labels of what a new iterator yields, in order (walks the iterator to its end).
template <typename IteratorPtr>
std::vector<std::string> iteratedLabels(const IteratorPtr& it)
{
    std::vector<std::string> result;
    while(it->next())
        result.push_back(it->current()->getLabel());
    return result;
}

/// The `what()` of the `Exception` that `call` throws, or "(no exception)".
template <typename Exception, typename Call>
std::string thrownText(const Call& call)
{
    try
    {
        call();
    }
    catch(const Exception& e)
    {
        return e.what();
    }
    return "(no exception)";
}

/// Collects what is written to the process's standard error (file descriptor 2) while it exists.
class StderrCapture
{
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    /// What was written so far.
    std::string text() const;

private:
    int mSaved;
    std::string mPath;
};

/// The path of a file under tests/data.
std::string dataPath(const std::string& relative);

/// A LEMON-backed graph of `vertices` vertices labelled "v0", "v1", ..., the first `edges` + 1 of
/// them on a chain of edges "e0", "e1", ... from "v0" on; the others stand alone.
BaseGraph::Ptr chainGraph(size_t vertices, size_t edges);

/// A fresh, empty directory for one test, removed when the object goes.
class TemporaryDirectory
{
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::string& path() const { return mPath; }
    std::string file(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

/// The process id that a shell writes into `file` ("echo $! > file"), waiting up to 10 s for the
/// line to be written; 0 when none comes.
pid_t pidWrittenTo(const std::string& file);

/// Limits the size of files this process may write while it exists, so that writes beyond it
/// fail (EFBIG instead of the SIGXFSZ signal).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit mSaved;
    void (*mHandler)(int);
};

} // namespace test
} // namespace tessal

#endif
