/*
 * Supplies the fakes and guards that the test programs share. The recording observer turns
 * notifications into parallel lists of texts and graph ids. The map-backed graph keys its elements
 * by ids it hands out, and its queries copy the matching elements into a list iterator, which then
 * walks without looking at the graph again. The stderr and file size guards change process-wide
 * state in the constructor and put it back in the destructor.
 */
#include "support/TestSupport.hpp"

#include <tessal/Edge.hpp>
#include <tessal/Vertex.hpp>

#include <boost/filesystem.hpp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace tessal {
namespace test {

void RecordingObserver::record(const std::string& event, unsigned int graphId)
{
    // Stored before the hook runs, so an event stays on record even when its hook throws, and the
    // two lists keep equal length.
    events.push_back(event);
    graphIds.push_back(graphId);
    if(hook)
        hook(event);
}

void RecordingObserver::notify(const Vertex::Ptr& vertex, const EventType& event, const unsigned int& graphId)
{
    record(std::string(event == ELEMENT_ADDED ? "added" : "removed") + " v:" + vertex->getLabel(), graphId);
}

void RecordingObserver::notify(const Edge::Ptr& edge, const EventType& event, const unsigned int& graphId)
{
    record(std::string(event == ELEMENT_ADDED ? "added" : "removed") + " e:" + edge->getLabel(), graphId);
}

void RecordingObserver::notify(const TransactionType& type, const unsigned int& graphId)
{
    // Bypasses `record`, so the hook does not run for transactions.
    events.push_back(type == TRANSACTION_START ? "start" : "stop");
    graphIds.push_back(graphId);
}

bool ListVertexIterator::next()
{
    while(mPosition < mVertices.size())
    {
        // The position moves on even when the element is then skipped, which keeps the loop from
        // testing it forever.
        const Vertex::Ptr& vertex = mVertices[mPosition++];
        if(!skip(vertex))
        {
            mpCurrent = vertex;
            return true;
        }
    }
    return false;
}

bool ListEdgeIterator::next()
{
    while(mPosition < mEdges.size())
    {
        const Edge::Ptr& edge = mEdges[mPosition++];
        if(!skip(edge))
        {
            mpCurrent = edge;
            return true;
        }
    }
    return false;
}

VertexIterator::Ptr MapGraph::getVertexIterator() const
{
    Vertex::PtrList vertices;
    for(const auto& entry : mVertices)
        vertices.push_back(entry.second);
    return std::make_shared<ListVertexIterator>(vertices);
}

EdgeIterator::Ptr MapGraph::edgesWhere(const std::function<bool(const Edge::Ptr&)>& keep) const
{
    Edge::PtrList edges;
    for(const auto& entry : mEdges)
        if(keep(entry.second))
            edges.push_back(entry.second);
    return std::make_shared<ListEdgeIterator>(edges);
}

EdgeIterator::Ptr MapGraph::getEdgeIterator() const
{
    return edgesWhere([](const Edge::Ptr&) { return true; });
}

EdgeIterator::Ptr MapGraph::getEdgeIterator(const Vertex::Ptr& vertex) const
{
    // A self-loop matches both tests but is listed once, since the filter sees each stored edge a
    // single time.
    return edgesWhere([&](const Edge::Ptr& e) { return e->getSourceVertex() == vertex || e->getTargetVertex() == vertex; });
}

EdgeIterator::Ptr MapGraph::getOutEdgeIterator(const Vertex::Ptr& vertex) const
{
    return edgesWhere([&](const Edge::Ptr& e) { return e->getSourceVertex() == vertex; });
}

EdgeIterator::Ptr MapGraph::getInEdgeIterator(const Vertex::Ptr& vertex) const
{
    return edgesWhere([&](const Edge::Ptr& e) { return e->getTargetVertex() == vertex; });
}

unsigned int MapGraph::addVertexInternal(const Vertex::Ptr& vertex)
{
    unsigned int id = mNextVertexId++;
    mVertices[id] = vertex;
    vertex->associate(getId(), id);
    return id;
}

void MapGraph::removeVertexInternal(const Vertex::Ptr& vertex)
{
    // Edges touching the vertex leave first, or the map would keep edges whose end is gone;
    // `erase` returns the next position because the old iterator is no longer valid.
    for(auto it = mEdges.begin(); it != mEdges.end();)
    {
        if(it->second->getSourceVertex() == vertex || it->second->getTargetVertex() == vertex)
        {
            it->second->disassociate(getId());
            it = mEdges.erase(it);
        }
        else
            ++it;
    }
    mVertices.erase(vertex->getId(getId()));
}

unsigned int MapGraph::addEdgeInternal(const Edge::Ptr& edge, unsigned int, unsigned int)
{
    unsigned int id = mNextEdgeId++;
    mEdges[id] = edge;
    edge->associate(getId(), id);
    // Thrown with the edge already stored and associated, so the caller faces a half-finished
    // addition.
    if(failAfterStoringEdge)
        throw std::runtime_error("MapGraph: failing after storing the edge");
    return id;
}

void MapGraph::removeEdgeInternal(const Edge::Ptr& edge)
{
    mEdges.erase(edge->getId(getId()));
}

std::string dataPath(const std::string& relative)
{
    return std::string(TESSAL_TEST_DATA_DIR) + "/" + relative;
}

BaseGraph::Ptr chainGraph(size_t vertices, size_t edges)
{
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    Vertex::PtrList added;
    for(size_t i = 0; i < vertices; ++i)
    {
        added.push_back(std::make_shared<Vertex>("v" + std::to_string(i)));
        graph->addVertex(added.back());
    }
    // Edge i joins vertices i and i + 1, so a non-zero `edges` must be below `vertices`: 4
    // vertices and 2 edges give v0-v1-v2 with v3 alone.
    for(size_t i = 0; i < edges; ++i)
        graph->addEdge(std::make_shared<Edge>(added[i], added[i + 1], "e" + std::to_string(i)));
    return graph;
}

TemporaryDirectory::TemporaryDirectory()
{
    boost::filesystem::path path = boost::filesystem::temp_directory_path() /
                                   boost::filesystem::unique_path("tessal-test-%%%%-%%%%-%%%%");
    boost::filesystem::create_directories(path);
    mPath = path.string();
}

TemporaryDirectory::~TemporaryDirectory()
{
    // With an error_code argument a failed removal is reported there instead of thrown out of the
    // destructor.
    boost::system::error_code ignored;
    boost::filesystem::remove_all(mPath, ignored);
}

StderrCapture::StderrCapture()
{
    char pattern[] = "/tmp/tessal-stderr-XXXXXX";
    int descriptor = ::mkstemp(pattern);
    if(descriptor < 0)
        throw std::runtime_error("cannot capture stderr");
    mPath = pattern;
    std::fflush(stderr);
    mSaved = ::dup(2);
    ::dup2(descriptor, 2);
    ::close(descriptor);
}

StderrCapture::~StderrCapture()
{
    std::fflush(stderr);
    ::dup2(mSaved, 2);
    ::close(mSaved);
    ::unlink(mPath.c_str());
}

std::string StderrCapture::text() const
{
    std::fflush(stderr);
    // A second open has its own offset, so reading from the start does not move where stderr
    // writes next.
    std::ifstream in(mPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

pid_t pidWrittenTo(const std::string& file)
{
    for(int attempt = 0; attempt < 1000; ++attempt)
    {
        std::ifstream in(file);
        std::string line;
        // Reaching end of file means the newline is not there yet: a half-written "12" of "1234"
        // is retried, not returned.
        if(std::getline(in, line) && !in.eof() && !line.empty())
            return static_cast<pid_t>(std::stol(line));
        ::usleep(10000);
    }
    return 0;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    ::getrlimit(RLIMIT_FSIZE, &mSaved);
    mHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Lowering the soft limit alone lets an unprivileged process raise it again later.
    rlimit limit = mSaved;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &mSaved);
    // Comes after the limit is restored, so the low limit is never in force together with the old
    // handler.
    std::signal(SIGXFSZ, mHandler);
}

} // namespace test
} // namespace tessal
