// Composing GraphML text.
#include <tessal/io/GraphMLWriter.hpp>

#include <tessal/EdgeTypeManager.hpp>
#include <tessal/VertexTypeManager.hpp>
#include <filekit/AtomicFile.hpp>
#include <filekit/XmlText.hpp>

#include <boost/uuid/uuid_io.hpp>
#include <cstdint>
#include <stdexcept>

namespace tessal {
namespace io {

namespace {

// Turns a graph into one GraphML document, built as strings in memory and then stored through an
// atomic file. The edge and node lists are composed first, and each notes the type names it meets
// in a set. The key list is then made from those two sets, so it cannot be generated earlier. The
// file receives the pieces in another order: keys, nodes, edges. Nodes and edge ends both use the
// vertex's id within this graph, which is what ties an edge to its nodes.
const char* const kGraphMLNamespace = "http://graphml.graphdrawing.org/xmlns";
const char* const kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
/// The indentation of list items.
const std::string kItem = "    ";

/// Appends `text` escaped for element content or (`attributeValue`) an attribute value.
/// \throws std::runtime_error for a text that XML 1.0 cannot carry: no reader would accept the file
void appendEscaped(std::string& out, const std::string& text, bool attributeValue)
{
    filekit::XmlTextProblem problem;
    // On failure the problem's position tells how much of the text precedes the offending spot,
    // and the message quotes just that much: with position 3 in a text starting "abc", it shows
    // 'abc...'.
    if(!filekit::appendXmlEscaped(out, text, attributeValue, problem))
        throw std::runtime_error("tessal::io::GraphMLWriter::write: cannot write the text '" +
                                 text.substr(0, problem.position) + "...': it holds " + problem.describe());
}

/// `indent` blanks, "<data key=\"", the key, "\">", the text, "</data>" and a line feed.
void appendData(std::string& out, const std::string& indent, const std::string& key, const std::string& text)
{
    out += indent;
    out += "<data key=\"";
    // The key stands between double quotes and so is escaped as an attribute value, while the text
    // below is escaped as element content.
    appendEscaped(out, key, true);
    out += "\">";
    appendEscaped(out, text, false);
    out += "</data>\n";
}

/// The data lines of one element: type name, label, UUID, then the attribute texts.
template <typename Manager, typename ElementPtr>
void appendElementData(std::string& out, const std::string& indent, const ElementPtr& element, Manager* manager)
{
    // These fixed keys must stay equal to the ids that generateKeyList declares and to the
    // defaults in GraphMLReader::DataKeys.
    appendData(out, indent, "0", element->getClassName());
    appendData(out, indent, "1", element->getLabel());
    appendData(out, indent, "2", boost::uuids::to_string(element->getUuid()));
    for(const auto& value : manager->getAttributeValues(element))
        appendData(out, indent, value.first, value.second);
}

/// The three lines of one key declaration.
void appendKey(std::string& out, const std::string& indent, const std::string& id, const char* domain,
               const std::string& name, const std::string& defaultText)
{
    out += indent + "<key id=\"";
    appendEscaped(out, id, true);
    out += "\" for=\"";
    // The domain goes in unescaped, so callers must pass plain literals, as they do with "node"
    // and "edge".
    out += domain;
    out += "\" attr.name=\"";
    appendEscaped(out, name, true);
    out += "\" attr.type=\"string\">\n";
    out += indent + "  <default>";
    appendEscaped(out, defaultText, false);
    out += "</default>\n";
    out += indent + "</key>\n";
}

} // namespace

std::string GraphMLWriter::generateKeyList(const std::set<std::string>& vertexTypes,
                                           const std::set<std::string>& edgeTypes, unsigned long indent) const
{
    const std::string pad(indent, ' ');
    std::string out;
    // The class defaults are the plain types, whatever default types the registries have.
    static const std::string plainVertex = Vertex().getClassName();
    // Both plain names are made on the first call and kept for later ones.
    static const std::string plainEdge = Edge().getClassName();
    // GraphMLReader finds its keys by the names "class", "label" and "uuid", so a renaming here
    // must be matched there.
    appendKey(out, pad, "0", "node", "class", plainVertex);
    appendKey(out, pad, "0", "edge", "class", plainEdge);
    appendKey(out, pad, "1", "node", "label", "");
    appendKey(out, pad, "1", "edge", "label", "");
    appendKey(out, pad, "2", "node", "uuid", "");
    appendKey(out, pad, "2", "edge", "uuid", "");
    // An empty set widens the list instead of emptying it: a graph without vertices gets the
    // attributes of all registered vertex types declared, and the same holds for edges below.
    for(const Attribute& attribute : VertexTypeManager::getInstance()->getKnownAttributes(vertexTypes))
        appendKey(out, pad, attribute.id, "node", attribute.memberName, "");
    for(const Attribute& attribute : EdgeTypeManager::getInstance()->getKnownAttributes(edgeTypes))
        appendKey(out, pad, attribute.id, "edge", attribute.memberName, "");
    return out;
}

std::string GraphMLWriter::generateNodeList(const BaseGraph::Ptr& graph, unsigned long indent,
                                            std::set<std::string>& vertexTypes) const
{
    const std::string pad(indent, ' ');
    // Data lines sit two blanks deeper than their element, so an indent of 4 puts them at 6.
    const std::string dataPad = pad + "  ";
    VertexTypeManager* manager = VertexTypeManager::getInstance();
    std::string out;
    VertexIterator::Ptr it = graph->getVertexIterator();
    // The iterator must be advanced before the first element can be taken; a graph without
    // vertices yields an empty string.
    while(it->next())
    {
        const Vertex::Ptr& vertex = it->current();
        vertexTypes.insert(vertex->getClassName());
        // The id is asked for by graph, and generateEdgeList must ask with the same graph id or
        // its edge ends would name other nodes.
        out += pad + "<node id=\"" + std::to_string(vertex->getId(graph->getId())) + "\">\n";
        appendElementData(out, dataPad, vertex, manager);
        out += pad + "</node>\n";
    }
    return out;
}

std::string GraphMLWriter::generateEdgeList(const BaseGraph::Ptr& graph, unsigned long indent,
                                            std::set<std::string>& edgeTypes) const
{
    const std::string pad(indent, ' ');
    const std::string dataPad = pad + "  ";
    const uint32_t graphId = graph->getId();
    EdgeTypeManager* manager = EdgeTypeManager::getInstance();
    std::string out;
    EdgeIterator::Ptr it = graph->getEdgeIterator();
    while(it->next())
    {
        const Edge::Ptr& edge = it->current();
        edgeTypes.insert(edge->getClassName());
        out.append(pad).append("<edge id=\"").append(std::to_string(edge->getId(graphId)));
        // With the blank after the closing quote, kItem makes five blanks between attributes,
        // which XML treats like one.
        out.append("\" ").append(kItem).append("source=\"");
        out.append(std::to_string(edge->getSourceVertex()->getId(graphId)));
        out.append("\" ").append(kItem).append("target=\"");
        out.append(std::to_string(edge->getTargetVertex()->getId(graphId))).append("\">\n");
        appendElementData(out, dataPad, edge, manager);
        out += pad + "</edge>\n";
    }
    return out;
}

void GraphMLWriter::write(const std::string& filename, const BaseGraph::Ptr& graph) const
{
    // An exception while composing or writing leaves this function before commit is reached, so
    // the named file is not replaced.
    filekit::AtomicFile file(filename, "tessal::io::GraphMLWriter::write");

    // The key list depends on the types met in the two other lists, so those come first.
    std::set<std::string> vertexTypes;
    std::set<std::string> edgeTypes;
    const std::string edges = generateEdgeList(graph, 4, edgeTypes);
    const std::string nodes = generateNodeList(graph, 4, vertexTypes);
    const std::string keys = generateKeyList(vertexTypes, edgeTypes, 2);

    file.write(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + "<graphml xmlns=\"" + kGraphMLNamespace +
               "\"  xmlns:xsi=\"" + kSchemaInstanceNamespace + "\"\n" + " xsi:schemaLocation=\"" + kGraphMLNamespace +
               " " + kGraphMLNamespace + "/1.0/graphml.xsd\">\n");
    // GraphML wants the keys before the graph element.
    file.write(keys);
    // The edge elements carry no direction of their own, so edgedefault alone tells a reader
    // whether they are directed.
    file.write("\n  <graph id=\"" + std::to_string(graph->getId()) + "\" edgedefault=" +
               (graph->isDirected() ? "\"directed\"" : "\"undirected\"") + ">\n");
    file.write(nodes);
    file.write("\n");
    file.write(edges);
    file.write("\n  </graph>\n</graphml>\n");
    // Must stay after the last write, since this call puts the finished text in place.
    file.commit();
}

} // namespace io
} // namespace tessal
