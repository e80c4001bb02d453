// The GEXF writer: builds the document of the GEXF layer from the graph and the registries,
// writes it, then has xmllint re-indent the file where it is installed.
#include <tessal/io/GexfWriter.hpp>
#include <filekit/AtomicFile.hpp>

#include <tessal/EdgeTypeManager.hpp>
#include <tessal/Log.hpp>
#include <tessal/VertexTypeManager.hpp>

#include <gexf/Writer.hpp>
#include <vardek/util/Process.hpp>

#include <memory>
#include <stdexcept>

namespace tessal {
namespace io {

namespace {

// The ids of the two columns that every element has.
const char* const kClassColumn = "0";
const char* const kLabelColumn = "1";
const char* const kSuffix = ".gexf";

/// Declares a column for each attribute whose id has none yet. An inherited attribute is listed
/// again under each registered subtype with the same id, but a column may be declared only once.
template <typename Declare, typename Exists>
void declareAttributeColumns(const std::vector<Attribute>& attributes, bool logged, const Exists& exists,
                             const Declare& declare)
{
    for(const Attribute& attribute : attributes)
    {
        if(logged)
            TESSAL_LOG_TEXT(Debug, "Adding custom node attribute: " + attribute.toString());
        if(!exists(attribute.id))
            declare(gexf::Column{attribute.id, attribute.memberName, "STRING", ""});
    }
}

/// Gives a node or edge the label of `source`, its type name and label in the two fixed columns
/// and the attribute values; `set(column, text)` sets one value.
template <typename Set>
void setValues(gexf::Element& element, const GraphElement& source,
               std::vector<std::pair<std::string, std::string>> attributeValues, const Set& set)
{
    element.setLabel(source.getLabel());
    set(kClassColumn, source.getClassName());
    set(kLabelColumn, source.getLabel());
    for(auto& value : attributeValues)
        set(value.first, std::move(value.second));
}

/// The element's id in the written graph as decimal text.
std::string idText(const GraphElement& element, uint32_t graphId)
{
    return std::to_string(element.getId(graphId));
}

/// Re-indents the written file `path` with xmllint. Its output goes to a fresh temporary file
/// beside `path` (a predictable name could be planted as a link), which replaces `path` (keeping
/// its permissions) when xmllint succeeds and is removed otherwise.
/// \throws std::runtime_error when the re-indented file cannot be renamed over `path`
void reindent(const std::string& path)
{
    // xmllint takes no "--", so a relative name that looks like an option gets a "./" in front.
    const std::string argument = path.compare(0, 1, "-") == 0 ? "./" + path : path;
    const std::string program = vardek::util::findExecutable("xmllint");
    std::unique_ptr<filekit::AtomicFile> output;
    try
    {
        output = std::make_unique<filekit::AtomicFile>(path, "tessal::io::GexfWriter::write");
    }
    catch(const std::runtime_error&)
    {
        // No room for the re-indented copy: the file stays as written, as when xmllint fails.
    }
    const std::string command = (program.empty() ? std::string("xmllint") : program) + " --encode UTF-8 --format " +
                                argument + " > " + (output ? output->temporary() : path + ".tmp-XXXXXX");
    TESSAL_LOG(Info, "Trying to format gexf using xmllint: '%s'", command.c_str());

    bool formatted = false;
    if(!program.empty() && output)
    {
        vardek::util::ProcessOptions options;
        options.stdoutFile = output->temporary();
        try
        {
            formatted = vardek::util::runProcess({program, "--encode", "UTF-8", "--format", argument}, options).succeeded();
        }
        catch(const std::exception&)
        {
            formatted = false;
        }
    }
    if(!formatted)
    {
        TESSAL_LOG(Info, "Gexf file '%s' written, but proper formatting failed -- make sure that xmllint is installed",
                   path.c_str());
        return;
    }
    try
    {
        output->commit();
    }
    catch(const std::runtime_error&)
    {
        throw std::runtime_error("tessal::io::GexfWriter::write: Failed to rename file after performing xmlling");
    }
}

} // namespace

void GexfWriter::write(const std::string& filename, const BaseGraph::Ptr& graph) const
{
    gexf::Document document;
    document.addNodeColumn({kClassColumn, "class", "STRING", ""});
    document.addEdgeColumn({kClassColumn, "class", "STRING", ""});
    document.addNodeColumn({kLabelColumn, "label", "STRING", ""});
    document.addEdgeColumn({kLabelColumn, "label", "STRING", ""});

    VertexTypeManager& vertexTypes = *VertexTypeManager::getInstance();
    EdgeTypeManager& edgeTypes = *EdgeTypeManager::getInstance();
    const uint32_t graphId = graph->getId();

    declareAttributeColumns(
        vertexTypes.getKnownAttributes({}), true, [&](const std::string& id) { return document.findNodeColumn(id); },
        [&](gexf::Column column) { document.addNodeColumn(std::move(column)); });
    VertexIterator::Ptr vertices = graph->getVertexIterator();
    while(vertices->next())
    {
        const Vertex::Ptr& vertex = vertices->current();
        gexf::Node& node = document.addNode(idText(*vertex, graphId));
        setValues(node, *vertex, vertexTypes.getAttributeValues(vertex),
                  [&](const std::string& column, std::string text) { document.setNodeValue(node, column, std::move(text)); });
    }

    declareAttributeColumns(
        edgeTypes.getKnownAttributes({}), false, [&](const std::string& id) { return document.findEdgeColumn(id); },
        [&](gexf::Column column) { document.addEdgeColumn(std::move(column)); });
    EdgeIterator::Ptr edges = graph->getEdgeIterator();
    while(edges->next())
    {
        const Edge::Ptr& edge = edges->current();
        gexf::Edge& element = document.addEdge(idText(*edge, graphId), idText(*edge->getSourceVertex(), graphId),
                                               idText(*edge->getTargetVertex(), graphId));
        setValues(element, *edge, edgeTypes.getAttributeValues(edge), [&](const std::string& column, std::string text) {
            document.setEdgeValue(element, column, std::move(text));
        });
    }

    const std::string stored = getStoredFilename(filename);
    gexf::writeFile(stored, document);
    // A name with a blank is left as written.
    if(stored.find(' ') == std::string::npos)
        reindent(stored);
}

std::string GexfWriter::getStoredFilename(const std::string& filename) const
{
    const std::string suffix = kSuffix;
    const std::size_t start = filename.rfind('/') + 1; // 0 without a directory
    std::size_t end = filename.size();
    while(end - start >= suffix.size() && filename.compare(end - suffix.size(), suffix.size(), suffix) == 0)
        end -= suffix.size();
    return filename.substr(0, end) + suffix;
}

} // namespace io
} // namespace tessal
