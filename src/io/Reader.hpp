// The interface of a graph file format reader.
#ifndef TESSAL_IO_READER_HPP
#define TESSAL_IO_READER_HPP

#include <tessal/BaseGraph.hpp>
#include <tessal/io/NullDeleter.hpp>

#include <string>

namespace tessal {
namespace io {

class Reader
{
public:
    typedef std::shared_ptr<Reader> Ptr;

    virtual ~Reader() = default;

    /// Fills `graph` from the file `filename`; whether the graph is emptied first is the format's
    /// rule.
    /// \throws std::runtime_error (or the format's own exception) when the file cannot be read
    virtual void read(const std::string& filename, BaseGraph::Ptr graph) = 0;

    /// The same for a graph the caller owns in any way; it is never deleted here.
    void read(const std::string& filename, BaseGraph& graph) { read(filename, BaseGraph::Ptr(&graph, null_deleter())); }
};

} // namespace io
} // namespace tessal

#endif
