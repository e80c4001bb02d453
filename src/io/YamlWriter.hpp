// The writer of the YAML-like text format: every vertex's id, type name and label, every edge's
// end vertex ids and label, one value per line.
#ifndef TESSAL_IO_YAML_WRITER_HPP
#define TESSAL_IO_YAML_WRITER_HPP

#include <tessal/io/Writer.hpp>

#include <ostream>
#include <string>

namespace tessal {
namespace io {

class YamlWriter : public Writer
{
public:
    using Writer::write;

    ~YamlWriter() override = default;

    /// Writes the graph to `getStoredFilename(filename)`, replacing the file only once all of it is
    /// written. Type names and labels are written as they are.
    /// \throws std::runtime_error when the file cannot be created ("failed to open output file '",
    ///         `filename` and "' for graph export", also logged with priority 2), written or put in
    ///         place; an existing file stays as it was
    void write(const std::string& filename, const BaseGraph::Ptr& graph) const override;
    /// `filename`, followed by ".yml" when it contains neither ".yml" nor ".yaml".
    std::string getStoredFilename(const std::string& filename) const override;

    /// The three lines of one vertex record: "  - id: ", "    type: ", "    label: ".
    void exportVertex(const BaseGraph::Ptr& graph, std::ostream& out, Vertex::Ptr vertex) const;
    /// The three lines of one edge record: "  - fromNodeId: ", "    toNodeId: ", "    label: ".
    void exportEdge(const BaseGraph::Ptr& graph, std::ostream& out, Edge::Ptr edge) const;
};

} // namespace io
} // namespace tessal

#endif
