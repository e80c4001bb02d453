// Writing the YAML-like text format.
#include <tessal/io/YamlWriter.hpp>

#include <tessal/Log.hpp>

#include <filekit/AtomicFile.hpp>

#include <cctype>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace tessal {
namespace io {

namespace {

/// The text as a value: "~" for the empty text, else the text itself.
/// \throws std::runtime_error naming the element when the reader would not give the text back:
///         it holds whitespace or a NUL byte, is "~", starts with "-", or holds "nodes:" or
///         "edges:" (the reader splits the sections at any line with them)
std::string valueOf(const std::string& text, const std::string& what)
{
    if(text.empty())
        return "~";
    const char* reason = nullptr;
    for(char c : text)
        if(std::isspace(static_cast<unsigned char>(c)) || c == '\0')
            reason = "holds whitespace or a NUL byte";
    if(!reason && text == "~")
        reason = "is \"~\", which stands for the empty text";
    else if(!reason && text[0] == '-')
        reason = "starts with \"-\", which starts a record";
    else if(!reason && (text.find("nodes:") != std::string::npos || text.find("edges:") != std::string::npos))
        reason = "holds \"nodes:\" or \"edges:\", which start a section";
    if(reason)
    {
        std::string shown; // a NUL would end the message
        for(char c : text)
            shown += c == '\0' ? std::string("\\0") : std::string(1, c);
        throw std::runtime_error("tessal::io::YamlWriter::write: " + what + " '" + shown + "', which " + reason +
                                 "; the format carries single words only");
    }
    return text;
}

} // namespace

std::string YamlWriter::getStoredFilename(const std::string& filename) const
{
    if(filename.find(".yml") == std::string::npos && filename.find(".yaml") == std::string::npos)
        return filename + ".yml";
    return filename;
}

void YamlWriter::write(const std::string& filename, const BaseGraph::Ptr& graph) const
{
    const std::string name = getStoredFilename(filename);
    // The whole text is made (and every value checked) before the file is touched.
    std::ostringstream out;
    out << "nodes:\n";
    VertexIterator::Ptr vertices = graph->getVertexIterator();
    while(vertices->next())
        exportVertex(graph, out, vertices->current());
    out << "edges:\n";
    EdgeIterator::Ptr edges = graph->getEdgeIterator();
    while(edges->next())
        exportEdge(graph, out, edges->current());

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
    file->write(out.str());
    file->commit();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the interface takes the vertex's pointer by value
void YamlWriter::exportVertex(const BaseGraph::Ptr& graph, std::ostream& out, Vertex::Ptr vertex) const
{
    const std::string what = "vertex " + std::to_string(vertex->getId(graph->getId()));
    out << "  - id: " << vertex->getId(graph->getId()) << '\n';
    out << "    type: " << valueOf(vertex->getClassName(), what + " has the type name") << '\n';
    out << "    label: " << valueOf(vertex->getLabel(), what + " has the label") << '\n';
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the interface takes the edge's pointer by value
void YamlWriter::exportEdge(const BaseGraph::Ptr& graph, std::ostream& out, Edge::Ptr edge) const
{
    out << "  - fromNodeId: " << edge->getSourceVertex()->getId(graph->getId()) << '\n';
    out << "    toNodeId: " << edge->getTargetVertex()->getId(graph->getId()) << '\n';
    out << "    label: "
        << valueOf(edge->getLabel(), "edge " + std::to_string(edge->getId(graph->getId())) + " has the label")
        << '\n';
}

} // namespace io
} // namespace tessal
