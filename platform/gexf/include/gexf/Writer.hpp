// Writing a `gexf::Document` as a GEXF 1.2 file.
#ifndef GEXF_WRITER_HPP
#define GEXF_WRITER_HPP

#include <gexf/Document.hpp>

#include <string>

namespace gexf {

/// Writes `document` to `path` as GEXF 1.2 (namespace "http://www.gexf.net/1.2draft"), UTF-8,
/// with a directed default edge type. The file is written beside `path` under a unique
/// temporary name and renamed over `path` once complete, so a failed write leaves an existing
/// file as it was.
/// \throws std::runtime_error naming the file when it cannot be written, or naming the element
/// when a text holds invalid UTF-8 or a character XML 1.0 cannot carry (a control character
/// other than tab, newline and carriage return, U+FFFE, U+FFFF), when a column's type is not
/// one of GEXF 1.2's words (matched without regard to case, so "STRING" is written as
/// "string"), or when a value refers to a column the document does not have.
void writeFile(const std::string& path, const Document& document);

} // namespace gexf

#endif
