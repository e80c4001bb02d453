// The reader of the YAML-like text format: a "nodes:" section of vertex records and an "edges:"
// section of edge records, read word by word with a tokenizer of its own.
#ifndef TESSAL_IO_YAML_READER_HPP
#define TESSAL_IO_YAML_READER_HPP

#include <tessal/io/Reader.hpp>

#include <map>
#include <sstream>
#include <string>
#include <unordered_map>

namespace tessal {
namespace io {

/// Reads vertex records ("id:", "type:", "label:") and edge records ("fromNodeId:", "toNodeId:",
/// "label:"), each starting at a "-"; every value is one word. Vertices are made by type name (the
/// registry's default type for a name it does not know), edges are plain `Edge`s.
class YamlReader : public Reader
{
public:
    /// The id word of a vertex record to the vertex made for it, during one read (hashed: every
    /// edge record looks up two ids).
    typedef std::unordered_map<std::string, Vertex::Ptr> IdMap;

    using Reader::read;

    ~YamlReader() override = default;

    /// Clears `graph` and fills it from the file. On a syntax error the elements read before it
    /// stay in the graph.
    /// \pre `graph` is not null
    /// \throws std::runtime_error when the file cannot be opened ("failed to open input file '",
    ///         the name, "' for graph import - no such file"; the graph is left as it was), on a
    ///         syntax error (the texts of `nextToken`), and what `BaseGraph::addEdge` throws for an
    ///         edge whose end names no vertex record
    void read(const std::string& filename, BaseGraph::Ptr graph) override;

    /// Reads the vertex records of the nodes section, adds each vertex and maps its id word to it.
    /// \throws std::runtime_error on a syntax error
    void parseNodes(std::stringstream& stream, const BaseGraph::Ptr& graph,
                    IdMap& idMap) const;
    /// Reads the edge records of the edges section and adds each edge between the mapped vertices.
    /// \throws std::runtime_error on a syntax error, and what `BaseGraph::addEdge` throws
    void parseEdges(std::stringstream& stream, const BaseGraph::Ptr& graph,
                    IdMap& idMap) const;
    /// Checks that the next word is `keyword` and returns the word after it (empty when none is
    /// left).
    /// \throws std::runtime_error (after a priority-2 log) when the text ends before the keyword
    ///         or its value, or another word stands in the keyword's place
    std::string nextToken(const std::string& keyword, std::stringstream& stream) const;
    /// Logs "tessal::io::YamlReader: " and `message` with priority 2 and throws it.
    /// \throws std::runtime_error always
    [[noreturn]] void die(const std::string& message) const;
    /// `die` with "Parsing error: keyword '", `keyword`, "' expected, but '", `found` and
    /// "' was found instead".
    /// \throws std::runtime_error always
    [[noreturn]] void die(const std::string& keyword, const std::string& found) const;
};

} // namespace io
} // namespace tessal

#endif
