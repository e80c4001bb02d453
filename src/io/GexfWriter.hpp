// The GEXF writer: writes a graph's vertices and edges with their ids, labels, type names and
// registered attribute values as a GEXF file, re-indented by xmllint where it is installed.
#ifndef TESSAL_IO_GEXF_WRITER_HPP
#define TESSAL_IO_GEXF_WRITER_HPP

#include <tessal/io/Writer.hpp>

#include <string>

namespace tessal {
namespace io {

/// Stateless; one object serves every call. Every node and edge carries its id in the written
/// graph, its label as GEXF label and in the column "1" ("label"), its type name in the column "0"
/// ("class"), and the text of each registered attribute in the column named by the attribute's id
/// (titled with its member name); every edge has weight 1.
class GexfWriter : public Writer
{
public:
    using Writer::write;

    ~GexfWriter() override = default;

    /// Writes `graph` as GEXF 1.2 to `getStoredFilename(filename)`, replacing that file once the
    /// new one is complete. Columns are declared for the attributes of every registered type, each
    /// logged with priority 5. Then, unless the name holds a blank, the file is re-indented by the
    /// `xmllint` found on the executable search path: its output goes to a new file beside it,
    /// which replaces it when xmllint succeeds and is removed otherwise (logged with priority 4;
    /// the file stays as written).
    /// \throws std::runtime_error when the file cannot be written, or a text cannot be carried by
    ///         XML (nothing is written then), or when the re-indented file cannot be renamed over
    ///         the written one; whatever the graph's iterators and the registries' callbacks throw
    void write(const std::string& filename, const BaseGraph::Ptr& graph) const override;

    /// The name under which `write(filename, ...)` stores the file: in the last path component of
    /// `filename`, trailing ".gexf" suffixes (exact case) are dropped and one ".gexf" is appended
    /// ("g" and "g.gexf.gexf" give "g.gexf", "g.xml" gives "g.xml.gexf"); directories stay as they
    /// are.
    std::string getStoredFilename(const std::string& filename) const override;
};

} // namespace io
} // namespace tessal

#endif
