// Fuzz target: builds a graph from the input, writes it in every readable format and reads it
// back. Whatever a writer accepts, its reader must give back: the same numbers of vertices and
// edges and the same labels. A writer may refuse a graph (labels XML cannot carry, labels of more
// than one word in the YAML-like format) with a standard exception.
#include "FuzzSupport.hpp"

#include <tessal/GraphIO.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

namespace {

using namespace tessal;

/// The input as a list of operations: each byte chooses an operation, the bytes after it give its
/// arguments (vertex indices, label length and text).
class GraphBuilder
{
public:
    GraphBuilder(const uint8_t* data, size_t size) : mData(data), mSize(size) {}

    BaseGraph::Ptr build()
    {
        BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
        std::vector<Vertex::Ptr> vertices;
        while(mPosition < mSize)
        {
            uint8_t operation = take();
            if(operation % 3 == 0 || vertices.empty())
            {
                vertices.push_back(std::make_shared<Vertex>(label()));
                graph->addVertex(vertices.back());
            }
            else
            {
                const Vertex::Ptr& source = vertices[take() % vertices.size()];
                const Vertex::Ptr& target = vertices[take() % vertices.size()];
                graph->addEdge(std::make_shared<Edge>(source, target, label()));
            }
        }
        return graph;
    }

private:
    uint8_t take() { return mPosition < mSize ? mData[mPosition++] : 0; }

    std::string label()
    {
        size_t length = take() % 16;
        std::string text;
        while(text.size() < length && mPosition < mSize)
            text.push_back(static_cast<char>(take()));
        return text;
    }

    const uint8_t* mData;
    size_t mSize;
    size_t mPosition = 0;
};

[[noreturn]] void mismatch(representation::Type format, const char* what)
{
    std::fprintf(stderr, "round trip through %s changed the %s\n", representation::TypeTxt.at(format).c_str(), what);
    __builtin_trap();
}

template <typename PtrList>
std::vector<std::string> sortedLabels(const PtrList& elements)
{
    std::vector<std::string> labels;
    for(const auto& element : elements)
        labels.push_back(element->getLabel());
    std::sort(labels.begin(), labels.end());
    return labels;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BaseGraph::Ptr graph = GraphBuilder(data, size).build();
    if(graph->empty())
        return 0;
    for(representation::Type format : {representation::GEXF, representation::GRAPHML, representation::YAML})
    {
        if(!io::GraphIO::msReaders.count(format) || !io::GraphIO::msWriters.count(format))
            continue;
        const std::string base = fuzz::scratchDirectory() + "/roundtrip." + io::GraphIO::getSuffix(format);
        std::string written;
        try
        {
            written = io::GraphIO::write(base, graph, format);
        }
        catch(const std::exception&)
        {
            continue; // refused: nothing to read back
        }
        BaseGraph::Ptr back = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
        io::GraphIO::read(written, back, format); // what was written must read back
        if(sortedLabels(back->getAllVertices()) != sortedLabels(graph->getAllVertices()))
            mismatch(format, "vertex labels");
        if(back->getEdgeCount() != graph->getEdgeCount())
            mismatch(format, "number of edges");
        if(sortedLabels(back->getAllEdges()) != sortedLabels(graph->getAllEdges()))
            mismatch(format, "edge labels");
    }
    return 0;
}
