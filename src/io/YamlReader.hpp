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
/// "label:"), each starting at a "-"; every value is one word, and "~" stands for the empty text.
/// Vertices are made by type name (the registry's default type for a name it does not know), edges
/// are plain `Edge`s.
class YamlReader : public Reader
{
public:
    /// The id word of a vertex record to the vertex made for it, during one read (hashed: every
    /// edge record looks up two ids).
    typedef std::unordered_map<std::string, Vertex::Ptr> IdMap;

    using Reader::read;

    ~YamlReader() override = default;

    /// Replaces the contents of `graph` with the graph of the file. The whole file is read and
    /// every record checked and made first; the graph is cleared and filled only when all of that
    /// succeeded.
    /// \throws std::invalid_argument when `graph` is null
    /// \throws std::runtime_error, with the graph as it was: when the file cannot be opened or is
    ///         not a regular file ("failed to open input file '", the name, "' for graph import - ",
    ///         and "no such file" or the reason), holds a NUL byte, has no line with "nodes:", on a
    ///         syntax error (the texts of `nextToken`), or when an edge record names a node id that
    ///         no vertex record has; each but the first logged with priority 2
    void read(const std::string& filename, BaseGraph::Ptr graph) override;

    /// Reads the vertex records of the nodes section into `vertices` and maps each id word to its
    /// vertex (a repeated id word to the later vertex).
    /// \throws std::runtime_error on a syntax error
    void parseNodes(std::stringstream& stream, Vertex::PtrList& vertices, IdMap& idMap) const;
    /// Reads the edge records of the edges section into `edges`, between the mapped vertices.
    /// \throws std::runtime_error on a syntax error or an id that `idMap` lacks
    void parseEdges(std::stringstream& stream, Edge::PtrList& edges, IdMap& idMap) const;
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

private:
    /// The whole content of the regular file `filename`.
    /// \throws std::runtime_error when it cannot be opened or read, or holds a NUL byte
    std::string readText(const std::string& filename) const;
};

} // namespace io
} // namespace tessal

#endif
