// A GEXF document in memory: one graph with its nodes and edges in document order, and the
// attribute columns and values of its data.
#ifndef GEXF_DOCUMENT_HPP
#define GEXF_DOCUMENT_HPP

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gexf {

/// The type of one edge. `Directed` comes first (value 0) and is what an edge gets by default.
enum class EdgeType : std::uint8_t { Directed, Undirected, Mutual };

/// An attribute column of nodes or of edges.
struct Column
{
    std::string id;           ///< what the elements' values refer to
    std::string title;        ///< the name shown to people (and by which callers usually look a column up)
    std::string type = "string"; ///< GEXF's type word, e.g. "string", "integer", "double", "boolean"
    std::string defaultValue; ///< the value of an element that has none of its own; empty = no default
};

/// One value of an element: the position of its column in the element class's column list and
/// the text.
struct Value
{
    std::uint32_t column;
    std::string text;
};

/// What nodes and edges have in common: an id, an optional label and attribute values.
class Element
{
public:
    std::string id;
    std::string label;
    bool hasLabel = false;

    Element() = default;
    Element(const Element& other);
    Element(Element&& other) noexcept = default;
    Element& operator=(const Element& other);
    Element& operator=(Element&& other) noexcept = default;
    ~Element() = default;

    /// Sets the label and marks the element as having one.
    void setLabel(std::string text)
    {
        label = std::move(text);
        hasLabel = true;
    }

    /// The element's own values, in the order they were first set. They are set through
    /// `Document::setNodeValue` or `Document::setEdgeValue` and refer to that document's columns.
    const std::vector<Value>& values() const { return mValues; }

private:
    friend class Document;
    /// The element's value in the column at `column`, or null.
    const Value* find(std::uint32_t column) const;
    /// Sets the value in the column at `column`. Constant time: an element with many values keeps
    /// an index from column to value.
    void set(std::uint32_t column, std::string text);

    std::vector<Value> mValues;
    std::unique_ptr<std::unordered_map<std::uint32_t, std::uint32_t>> mIndex;
};

/// A node of the graph.
class Node : public Element
{
};

/// An edge of the graph. Its source and target are node ids; they need not name a node of the
/// document (the caller decides what such an edge means). Loops and parallel edges are allowed.
class Edge : public Element
{
public:
    std::string source;
    std::string target;
    double weight = 1.0;
    EdgeType type = EdgeType::Directed;
};

/// A GEXF document: node and edge lists in document order (repeated ids are kept as they are)
/// and the node and edge attribute columns in declaration order.
class Document
{
public:
    /// Declares a node attribute column after the existing ones.
    /// \throws std::invalid_argument when a node column with the same id exists.
    void addNodeColumn(Column column);
    /// Declares an edge attribute column after the existing ones.
    /// \throws std::invalid_argument when an edge column with the same id exists.
    void addEdgeColumn(Column column);

    /// The node attribute columns in declaration order.
    const std::vector<Column>& nodeColumns() const { return mNodeColumns.columns; }
    /// The edge attribute columns in declaration order.
    const std::vector<Column>& edgeColumns() const { return mEdgeColumns.columns; }
    /// The node column with this id, or null.
    const Column* findNodeColumn(std::string_view id) const { return mNodeColumns.find(id); }
    /// The edge column with this id, or null.
    const Column* findEdgeColumn(std::string_view id) const { return mEdgeColumns.find(id); }

    /// The nodes in document order.
    std::vector<Node>& nodes() { return mNodes; }
    const std::vector<Node>& nodes() const { return mNodes; }
    /// The edges in document order.
    std::vector<Edge>& edges() { return mEdges; }
    const std::vector<Edge>& edges() const { return mEdges; }

    /// Appends a node; the reference is valid until the node list changes again.
    Node& addNode(std::string id);
    /// Appends a directed edge of weight 1; the reference is valid until the edge list changes again.
    Edge& addEdge(std::string id, std::string source, std::string target);

    /// Sets `node`'s value in the node column `columnId`, replacing a value it had there.
    /// \throws std::invalid_argument when there is no node column `columnId`.
    void setNodeValue(Node& node, std::string_view columnId, std::string text);
    /// Sets `edge`'s value in the edge column `columnId`, replacing a value it had there.
    /// \throws std::invalid_argument when there is no edge column `columnId`.
    void setEdgeValue(Edge& edge, std::string_view columnId, std::string text);

    /// `node`'s value in the node column `columnId`; without one the column's default; without
    /// that (or without such a column) the empty text.
    const std::string& nodeValue(const Node& node, std::string_view columnId) const;
    /// `edge`'s value in the edge column `columnId`, with the same fall-backs as `nodeValue`.
    const std::string& edgeValue(const Edge& edge, std::string_view columnId) const;
    /// `node`'s own value in the node column `columnId` (no default), or null when it has none.
    const std::string* findNodeValue(const Node& node, std::string_view columnId) const;
    /// `edge`'s own value in the edge column `columnId` (no default), or null when it has none.
    const std::string* findEdgeValue(const Edge& edge, std::string_view columnId) const;

private:
    // The columns of one element class with an index from column id to position.
    struct ColumnList
    {
        std::vector<Column> columns;
        std::map<std::string, std::uint32_t, std::less<>> positions;
        const char* what;

        void add(Column column);
        const Column* find(std::string_view id) const;
        void set(Element& element, std::string_view columnId, std::string text) const;
        const std::string& value(const Element& element, std::string_view columnId) const;
        const std::string* own(const Element& element, std::string_view columnId) const;
    };

    ColumnList mNodeColumns{{}, {}, "node"};
    ColumnList mEdgeColumns{{}, {}, "edge"};
    std::vector<Node> mNodes;
    std::vector<Edge> mEdges;
};

} // namespace gexf

#endif
