// The interface of a graph file format writer.
#ifndef TESSAL_IO_WRITER_HPP
#define TESSAL_IO_WRITER_HPP

#include <tessal/BaseGraph.hpp>
#include <tessal/io/NullDeleter.hpp>

#include <string>

namespace tessal {
namespace io {

class Writer
{
public:
    typedef std::shared_ptr<Writer> Ptr;

    virtual ~Writer() = default;

    /// Writes `graph` to the file `filename` (a format may store it under a name derived from it).
    /// \throws std::runtime_error (or the format's own exception) when the file cannot be written
    virtual void write(const std::string& filename, const BaseGraph::Ptr& graph) const = 0;

    /// The name of the file that `write(filename, ...)` stores; the name itself unless the format
    /// derives another from it.
    virtual std::string getStoredFilename(const std::string& filename) const { return filename; }

    /// The same for a graph the caller owns in any way; it is never deleted here.
    void write(const std::string& filename, const BaseGraph& graph) const
    {
        write(filename, BaseGraph::Ptr(const_cast<BaseGraph*>(&graph), null_deleter()));
    }
};

} // namespace io
} // namespace tessal

#endif
