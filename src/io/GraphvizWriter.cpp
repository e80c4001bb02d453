// The Graphviz writer: bridge, style, layout and rendering of one file.
#include <tessal/io/GraphvizWriter.hpp>

#include <tessal/Log.hpp>
#include <tessal/io/GVGraph.hpp>

#include <stdexcept>
#include <utility>

namespace tessal {
namespace io {

// Mirrors a graph in a temporary graphviz bridge, lets the optional style decorate each element,
// then lays the result out and renders it with the same engine name.
GraphvizWriter::GraphvizWriter(const std::string& layout, const std::string& format, GraphvizStyle::Ptr style)
    : mLayout(layout), mOutputFormat(format), mpStyle(std::move(style))
{}

GraphvizWriter::~GraphvizWriter() = default;

void GraphvizWriter::write(const std::string& filename, const BaseGraph::Ptr& graph) const
{
    if(!graph)
        throw std::invalid_argument("tessal::io::GraphvizWriter::write: null pointer given as graph to write to '" +
                                    filename + "'");
    // The layout and its rendering go together: no other use of graphviz comes between them.
    const std::lock_guard<std::recursive_mutex> lock(GVGraph::graphvizMutex());
    GVGraph gvGraph(graph, "GraphvizGraph", 0.0);

    VertexIterator::Ptr vertexIt = graph->getVertexIterator();
    while(vertexIt->next())
    {
        gvGraph.addNode(vertexIt->current());
        if(mpStyle)
            mpStyle->apply(vertexIt->current(), &gvGraph, graph);
    }
    EdgeIterator::Ptr edgeIt = graph->getEdgeIterator();
    while(edgeIt->next())
    {
        gvGraph.addEdge(edgeIt->current());
        if(mpStyle)
            mpStyle->apply(edgeIt->current(), &gvGraph, graph);
    }

    std::string layout = mLayout;
    if(layout.empty())
    {
        layout = GVGraph::defaultLayoutEngine(gvGraph.nodeCount(), gvGraph.edgeCount());
        // Routing the edges around the nodes takes sfdp minutes at a thousand vertices, and
        // packing its connected components node by node time quadratic in their number (24 s
        // for 3000 lone vertices); in rows and columns it takes none to speak of.
        if(!GVGraph::withinDotLimits(gvGraph.nodeCount(), gvGraph.edgeCount()))
        {
            gvGraph.setGraphAttribute("splines", "false");
            gvGraph.setGraphAttribute("packmode", "array");
        }
    }
    TESSAL_LOG_TEXT(Info, "GraphvizWriter: Applying default layout such that GVGraph context is not empty");
    gvGraph.applyLayout(layout);
    TESSAL_LOG(Info, "GraphvizWriter: rendering GVGraph to file \"%s\" by layout \"%s\"", filename.c_str(),
               layout.c_str());
    gvGraph.renderToFile(filename, layout, mOutputFormat, false);
    TESSAL_LOG(Info, "GraphvizWriter: done rendering GVGraph to file \"%s\"", filename.c_str());
}

} // namespace io
} // namespace tessal
