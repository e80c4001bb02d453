// Reading GEXF 1.1, 1.2 and 1.3 files (with any of their namespaces, or none) into a
// `gexf::Document`, streamed through libxml2's SAX2 push parser.
#ifndef GEXF_READER_HPP
#define GEXF_READER_HPP

#include <gexf/Document.hpp>

#include <string>

namespace gexf {

/// Reads the GEXF file `path`: the first graph's nodes and edges, labels, edge weights and
/// types, the node and edge attribute columns and the elements' values. Dynamics, visual data
/// and hierarchy are skipped (nested nodes are read as nodes in document order).
/// \throws std::runtime_error naming the file (and the line where there is one) when the file
/// cannot be read, is empty, is not well-formed XML, has a DOCTYPE, nests elements deeper than
/// 256 levels, or is not a GEXF document (root other than <gexf>, no <graph>, a node without
/// id, an edge without source or target, a bad weight or edge type, a value for an undeclared
/// column, a column id declared twice).
Document readFile(const std::string& path);

/// Reads a GEXF document held in `text`, as `readFile` does; `name` stands for the file name
/// in error messages.
/// \throws std::runtime_error as `readFile` does.
Document readMemory(const std::string& text, const std::string& name = "memory");

} // namespace gexf

#endif
