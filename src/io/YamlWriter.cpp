// Writing the YAML-like text format.
#include <tessal/io/YamlWriter.hpp>

#include <tessal/Log.hpp>
#include <filekit/AtomicFile.hpp>

#include <optional>
#include <sstream>
#include <stdexcept>

namespace tessal {
namespace io {

std::string YamlWriter::getStoredFilename(const std::string& filename) const
{
    if(filename.find(".yml") == std::string::npos && filename.find(".yaml") == std::string::npos)
        return filename + ".yml";
    return filename;
}

void YamlWriter::write(const std::string& filename, const BaseGraph::Ptr& graph) const
{
    const std::string name = getStoredFilename(filename);
    std::optional<filekit::AtomicFile> file;
    try
    {
        file.emplace(name, "tessal::io::YamlWriter::write");
    }
    catch(const std::runtime_error&)
    {
        const std::string text = "failed to open output file '" + filename + "' for graph export";
        TESSAL_LOG_TEXT(Error, text);
        throw std::runtime_error(text);
    }
    TESSAL_LOG_TEXT(Info, "rendering graph to file '" + name + "'");

    std::ostringstream out;
    out << "nodes:\n";
    VertexIterator::Ptr vertices = graph->getVertexIterator();
    while(vertices->next())
        exportVertex(graph, out, vertices->current());
    out << "edges:\n";
    EdgeIterator::Ptr edges = graph->getEdgeIterator();
    while(edges->next())
        exportEdge(graph, out, edges->current());
    file->write(out.str());
    file->commit();
}

void YamlWriter::exportVertex(const BaseGraph::Ptr& graph, std::ostream& out, Vertex::Ptr vertex) const
{
    out << "  - id: " << vertex->getId(graph->getId()) << '\n';
    out << "    type: " << vertex->getClassName() << '\n';
    out << "    label: " << vertex->getLabel() << '\n';
}

void YamlWriter::exportEdge(const BaseGraph::Ptr& graph, std::ostream& out, Edge::Ptr edge) const
{
    out << "  - fromNodeId: " << edge->getSourceVertex()->getId(graph->getId()) << '\n';
    out << "    toNodeId: " << edge->getTargetVertex()->getId(graph->getId()) << '\n';
    out << "    label: " << edge->getLabel() << '\n';
}

} // namespace io
} // namespace tessal
