// The GraphML reader: parses a GraphML file with libxml2 and adds its nodes and edges to a graph,
// creating each element by its type name through the type registries.
#ifndef TESSAL_IO_GRAPHML_READER_HPP
#define TESSAL_IO_GRAPHML_READER_HPP

#include <tessal/io/Reader.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessal {
namespace io {

/// Reads the node and edge elements of the first graph element of a graphml root element, in the
/// GraphML namespace or in none (as several libraries and hand-written files have it), together
/// with those of the graphs nested in its nodes and edges (group nodes), all into the one graph:
/// a group node stays a vertex, and edges keep their ends whatever their ports. Hyperedges and
/// ports, which the graph cannot hold, are passed over with one priority-3 message per file
/// ("Passed over <n> <hyperedge> and <m> <port> elements of '<file>', which a graph of vertices
/// and edges cannot hold"). Every element's type name, label and UUID come from its data elements
/// for the keys that the file declares, before its first node or edge, with the names "class",
/// "label" and "uuid" ("0", "1" and "2" when it declares no such key), each registered attribute
/// of the type from the data element keyed by the attribute's id. The reader adds to the graph and
/// never clears it.
class GraphMLReader : public Reader
{
public:
    /// A vertex made from a node element, with the element's GraphML id.
    struct GraphMLNode
    {
        Vertex::Ptr vertex;
        std::string id;
    };

    /// An edge made from an edge element (without end vertices), with the element's GraphML id
    /// (empty when it has none) and the GraphML ids of its ends.
    struct GraphMLEdge
    {
        Edge::Ptr edge;
        std::string id;
        std::string source;
        std::string target;
    };

    /// The keys of the data elements that hold an element's type name, label and UUID; an empty
    /// key stands for "the file has none".
    struct DataKeys
    {
        /// The keys that the GraphML writer uses: "0", "1" and "2".
        DataKeys() : type("0"), label("1"), uuid("2") {}

        std::string type;
        std::string label;
        std::string uuid;
    };

    /// One node or edge element as the parser met it: the line of its start tag, its attributes
    /// "id", "source" and "target" where present, and the key and the text content of each of its
    /// data child elements that has a key, in document order.
    struct Element
    {
        unsigned long line = 0;
        std::optional<std::string> id;
        std::optional<std::string> source;
        std::optional<std::string> target;
        std::vector<std::pair<std::string, std::string>> data;
    };

    using Reader::read;

    ~GraphMLReader() override = default;

    /// Reads the file and adds its vertices and edges to `graph`, in the document order of their
    /// start tags. The whole file is parsed and every element made before the graph is touched. A
    /// node or edge that cannot be made or added is skipped with a priority-3 message ("Failed to
    /// extract node from graphml: " or "Failed to extract edge from graphml: " and the reason); so
    /// is every edge that names a node that was skipped or is not there ("map::at"). A node id
    /// given to more than one node is named in a priority-3 message ("Node id '<id>' is given to
    /// more than one node; edges name the last of them").
    /// \throws std::invalid_argument when `graph` is null
    /// \throws std::runtime_error when the file cannot be read, is not a regular file, is not
    ///         well-formed XML (with namespaces), carries a document type declaration, or its root
    ///         is not GraphML's graphml element; the text names the file (and the line). The graph
    ///         is untouched then and nothing is logged.
    void read(const std::string& filename, BaseGraph::Ptr graph) override;

    /// Makes the vertex of a node element: of the type that its first data for the type key names
    /// (the vertex registry's default type when there is none), with its label, UUID and
    /// registered attributes, each from the first data with the key. A node without data for the
    /// label key is labelled with its id; data with empty content gives the empty label.
    /// \throws std::logic_error when the element has no "id"; std::runtime_error when the type is
    ///         not registered; what setting the UUID or an attribute's deserialize function throws
    GraphMLNode getNode(const Element& node, const DataKeys& keys = DataKeys()) const;
    /// Makes the edge of an edge element, like `getNode`, without its end vertices.
    /// \throws std::logic_error when the element has no "source" or no "target"; otherwise as
    ///         `getNode`
    GraphMLEdge getEdge(const Element& edge, const DataKeys& keys = DataKeys()) const;
};

} // namespace io
} // namespace tessal

#endif
