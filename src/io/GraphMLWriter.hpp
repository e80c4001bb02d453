// The GraphML writer: composes the XML text of a graph (keys, nodes, edges with their data) and
// stores it in one piece.
#ifndef TESSAL_IO_GRAPHML_WRITER_HPP
#define TESSAL_IO_GRAPHML_WRITER_HPP

#include <tessal/io/Writer.hpp>

#include <set>
#include <string>

namespace tessal {
namespace io {

/// Writes every vertex as a node and every edge as an edge element whose data elements carry the
/// type name (key "0"), the label (key "1"), the UUID (key "2") and the text of each registered
/// attribute (key: the attribute's id). The key declarations stand before the graph element.
class GraphMLWriter : public Writer
{
public:
    using Writer::write;

    ~GraphMLWriter() override = default;

    /// Writes the graph to `filename`, replacing the file only once all of it is written.
    /// \throws std::runtime_error when the file cannot be created, written or put in place (an
    ///         existing file stays as it was); what an element or an attribute callback throws
    ///         passes on, and no file is written then
    void write(const std::string& filename, const BaseGraph::Ptr& graph) const override;

    /// The key declarations: class, label and UUID for nodes and edges, then one per known vertex
    /// attribute of `vertexTypes` and one per known edge attribute of `edgeTypes` (an empty set
    /// stands for every registered type); each line preceded by `indent` blanks.
    std::string generateKeyList(const std::set<std::string>& vertexTypes, const std::set<std::string>& edgeTypes,
                                unsigned long indent) const;
    /// The node elements in the order of the vertex iterator; adds each vertex's type name to
    /// `vertexTypes`.
    /// \throws what an attribute's serialize function throws
    std::string generateNodeList(const BaseGraph::Ptr& graph, unsigned long indent,
                                 std::set<std::string>& vertexTypes) const;
    /// The edge elements in the order of the edge iterator; adds each edge's type name to
    /// `edgeTypes`.
    /// \throws what an attribute's serialize function throws
    std::string generateEdgeList(const BaseGraph::Ptr& graph, unsigned long indent,
                                 std::set<std::string>& edgeTypes) const;
};

} // namespace io
} // namespace tessal

#endif
