// The Graphviz writer: lays a graph out with a graphviz engine and has graphviz render it into a
// file in a graphviz output format.
#ifndef TESSAL_IO_GRAPHVIZ_WRITER_HPP
#define TESSAL_IO_GRAPHVIZ_WRITER_HPP

#include <tessal/io/GraphvizStyle.hpp>
#include <tessal/io/Writer.hpp>

#include <string>

namespace tessal {
namespace io {

class GraphvizWriter : public Writer
{
public:
    /// A writer laying out with the engine `layout` and rendering in the output format `format`,
    /// decorating every element with `style` when one is given. The settings never change.
    /// An empty `layout` lays each graph out with `GVGraph::defaultLayoutEngine` of its size:
    /// "dot" within `GVGraph::DotVertexLimit` vertices and `GVGraph::DotEdgeLimit` edges, "sfdp"
    /// with straight edges (graph attribute "splines" false) and its connected components in rows
    /// and columns ("packmode" array) above them. That is the writer of
    /// `GraphIO` for ".dot" files: dot did not finish in 7.5 minutes on a graph of 1000 vertices
    /// and 3000 edges, sfdp takes under a second (a minute at 10000 vertices and 30000 edges,
    /// placing their labels).
    explicit GraphvizWriter(const std::string& layout = "dot", const std::string& format = "dot",
                            GraphvizStyle::Ptr style = GraphvizStyle::Ptr());
    ~GraphvizWriter() override;

    using Writer::write;
    /// Mirrors the graph in a `GVGraph` named "GraphvizGraph" (vertices, then edges, in iterator
    /// order, each decorated by the style right after it was added), lays it out and renders it
    /// into the file, whose name is used unchanged; all of it under graphviz's process-wide lock.
    /// The file is replaced only by a complete rendering, so a failure leaves the old file.
    /// \throws std::invalid_argument when `graph` is null
    /// \throws what the bridge or the style throws (std::runtime_error when graphviz cannot lay
    ///         out or render, e.g. in an unknown output format, or the file cannot be written)
    void write(const std::string& filename, const BaseGraph::Ptr& graph) const override;

private:
    std::string mLayout;
    std::string mOutputFormat;
    GraphvizStyle::Ptr mpStyle;
};

} // namespace io
} // namespace tessal

#endif
