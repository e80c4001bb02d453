// The GEXF reader: recreates a graph's typed vertices and edges, with their labels and registered
// attributes, from a GEXF file.
#ifndef TESSAL_IO_GEXF_READER_HPP
#define TESSAL_IO_GEXF_READER_HPP

#include <tessal/io/Reader.hpp>

#include <string>

namespace tessal {
namespace io {

/// Stateless; one object serves every call. Elements are created by the type names of the "class"
/// (or "CLASS") attribute columns through the type registries, labelled from the "label" (or
/// "LABEL") columns, and their registered attributes are restored from the columns named by the
/// attribute ids. A type that the registries cannot create becomes a plain placeholder element.
class GexfReader : public Reader
{
public:
    using Reader::read;

    ~GexfReader() override = default;

    /// Replaces the contents of `graph` with the graph of the GEXF file `filename`: vertices in
    /// file order (the nodes nested in nodes too), then edges in file order (those declared inside
    /// nodes too). The whole file is read, every element made and its attributes restored first;
    /// the graph is cleared and filled only when all of that succeeded. An element without a value
    /// in the class column is of the registry's default type; one without a value in the label
    /// column keeps its GEXF label. Logs with priority 3 a missing class or label column, every
    /// placeholder element and every node id given to more than one node ("Node id '<id>' is
    /// given to more than one node; edges name the last of them").
    /// \throws std::invalid_argument when `graph` is null
    /// \throws std::runtime_error when the file cannot be read, is not a regular file or is not
    ///         acceptable GEXF (the message names the file, and the line where there is one) or an
    ///         edge names a node that the file does not define; the graph is untouched then
    /// \throws whatever an attribute's deserialise callback throws (the graph is untouched then),
    ///         or the backend or an observer while the graph is filled (the elements added before
    ///         stay in the graph)
    void read(const std::string& filename, BaseGraph::Ptr graph) override;
};

} // namespace io
} // namespace tessal

#endif
