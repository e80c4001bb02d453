// Reading GraphML: a libxml2 document parse, fixed XPath queries, and the elements made through the
// type registries before any of them is added to the graph.
#include <tessal/io/GraphMLReader.hpp>

#include <tessal/EdgeTypeManager.hpp>
#include <tessal/Log.hpp>
#include <tessal/VertexTypeManager.hpp>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tessal {
namespace io {

namespace {

const char* const kRead = "tessal::io::GraphMLReader::read";
const xmlChar* const kGraphMLNamespace = BAD_CAST "http://graphml.graphdrawing.org/xmlns";
/// Bytes handed to the parser at a time.
constexpr size_t kChunk = 1 << 18;

struct ParserDeleter
{
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};
struct DocumentDeleter
{
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
struct XPathContextDeleter
{
    void operator()(xmlXPathContext* context) const { xmlXPathFreeContext(context); }
};
struct XPathObjectDeleter
{
    void operator()(xmlXPathObject* object) const { xmlXPathFreeObject(object); }
};
struct TextDeleter
{
    void operator()(xmlChar* text) const { xmlFree(text); }
};
struct FileCloser
{
    void operator()(const int* descriptor) const { ::close(*descriptor); }
};

typedef std::unique_ptr<xmlDoc, DocumentDeleter> Document;
typedef std::unique_ptr<xmlXPathContext, XPathContextDeleter> XPathContext;
typedef std::unique_ptr<xmlXPathObject, XPathObjectDeleter> XPathObject;

/// Takes over a text that libxml2 allocated.
std::string takeText(xmlChar* raw)
{
    std::unique_ptr<xmlChar, TextDeleter> text(raw);
    return text ? std::string(reinterpret_cast<const char*>(text.get())) : std::string();
}

/// The first error of one parse, kept by the error handlers below.
struct ParseFailure
{
    bool failed = false;
    int line = 0;
    std::string message;

    void record(int atLine, std::string text)
    {
        // The first error names the cause; what the parser reports after it follows from it.
        if(failed)
            return;
        failed = true;
        line = atLine;
        while(!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        // Some messages go on with a second line (the offending bytes); keep the text on one.
        for(char& c : text)
            if(c == '\n')
                c = ' ';
        message = std::move(text);
    }
};

ParseFailure& failureOf(void* parserContext)
{
    return *static_cast<ParseFailure*>(static_cast<xmlParserCtxtPtr>(parserContext)->_private);
}

/// libxml2's structured error handler for the parser: errors go into the exception, never to
/// stderr; warnings are no failure and are dropped.
void recordParseError(void* parserContext, xmlErrorPtr error)
{
    if(error != nullptr && error->level >= XML_ERR_ERROR)
        failureOf(parserContext).record(error->line, error->message ? error->message : "unknown XML error");
}

/// Called by the parser at a document type declaration, before its internal subset: GraphML has
/// none, and refusing it rules out entity declarations (external entities, expansion bombs).
void refuseDocumentType(void* parserContext, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto* context = static_cast<xmlParserCtxtPtr>(parserContext);
    failureOf(parserContext).record(xmlSAX2GetLineNumber(context), "document type declarations are not accepted");
    xmlStopParser(context);
}

/// Errors of the fixed XPath queries do not go to stderr either; a failed query shows as a
/// missing result.
void dropXPathError(void*, xmlErrorPtr) {}

/// Parses the file into a document: without network access, entity substitution or DTD loading,
/// dropping blank text between elements.
/// \throws std::runtime_error when the file cannot be read or is not a well-formed document
Document parse(const std::string& filename)
{
    int descriptor = ::open(filename.c_str(), O_RDONLY | O_CLOEXEC);
    if(descriptor < 0)
    {
        const int error = errno;
        throw std::runtime_error(std::string(kRead) + ": cannot open '" + filename + "': " + std::strerror(error));
    }
    std::unique_ptr<const int, FileCloser> file(&descriptor);

    std::unique_ptr<xmlParserCtxt, ParserDeleter> parser(
        xmlCreatePushParserCtxt(nullptr, nullptr, nullptr, 0, filename.c_str()));
    if(!parser)
        throw std::runtime_error(std::string(kRead) + ": cannot create an XML parser for '" + filename + "'");
    xmlCtxtUseOptions(parser.get(), XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT);
    ParseFailure failure;
    parser->_private = &failure;
    parser->linenumbers = 1;
    parser->sax->serror = &recordParseError;
    parser->sax->internalSubset = &refuseDocumentType;

    std::vector<char> buffer(kChunk);
    while(!failure.failed)
    {
        const ssize_t got = ::read(descriptor, buffer.data(), buffer.size());
        if(got < 0)
        {
            if(errno == EINTR)
                continue;
            const int error = errno;
            throw std::runtime_error(std::string(kRead) + ": cannot read '" + filename + "': " + std::strerror(error));
        }
        xmlParseChunk(parser.get(), buffer.data(), static_cast<int>(got), got == 0 ? 1 : 0);
        if(got == 0)
            break;
    }

    Document document(parser->myDoc);
    parser->myDoc = nullptr;
    if(!failure.failed && (!parser->wellFormed || !parser->nsWellFormed || !document))
        failure.record(xmlSAX2GetLineNumber(parser.get()), "not a well-formed XML document");
    if(failure.failed)
        throw std::runtime_error(std::string(kRead) + ": cannot parse '" + filename + "': line " +
                                 std::to_string(failure.line) + ": " + failure.message);
    return document;
}

/// Evaluates a fixed expression over the whole document.
XPathObject evaluate(xmlXPathContext* context, const char* expression)
{
    XPathObject result(xmlXPathEvalExpression(BAD_CAST expression, context));
    if(!result)
        throw std::runtime_error(std::string(kRead) + ": cannot evaluate the query '" + expression + "'");
    return result;
}

/// The nodes of a node-set result, in document order (none for an empty set).
std::pair<xmlNode**, xmlNode**> nodesOf(const XPathObject& result)
{
    xmlNodeSet* set = result->type == XPATH_NODESET ? result->nodesetval : nullptr;
    if(set == nullptr || set->nodeNr <= 0)
        return {nullptr, nullptr};
    return {set->nodeTab, set->nodeTab + set->nodeNr};
}

/// The element's attribute `name` (outside any namespace), when it has one.
bool attribute(xmlNode* element, const char* name, std::string& value)
{
    xmlChar* raw = xmlGetNoNsProp(element, BAD_CAST name);
    if(raw == nullptr)
        return false;
    value = takeText(raw);
    return true;
}

/// The element's attribute `name`.
/// \throws std::logic_error when the element has none
std::string requiredAttribute(xmlNode* element, const char* name, const char* operation)
{
    std::string value;
    if(!attribute(element, name, value))
        throw std::logic_error(std::string("tessal::io::GraphMLReader::") + operation + ": " +
                               reinterpret_cast<const char*>(element->name) + " element in line " +
                               std::to_string(xmlGetLineNo(element)) + " has no attribute '" + name + "'");
    return value;
}

/// True for an element of the GraphML namespace with the local name `name`.
bool isGraphML(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && node->ns != nullptr && xmlStrEqual(node->ns->href, kGraphMLNamespace) &&
           xmlStrEqual(node->name, BAD_CAST name);
}

/// The data children of one node or edge element: their keys and nodes, in document order.
class DataElements
{
public:
    explicit DataElements(xmlNode* element)
    {
        for(xmlNode* child = element->children; child != nullptr; child = child->next)
        {
            std::string key;
            if(isGraphML(child, "data") && attribute(child, "key", key))
                mData.emplace_back(std::move(key), child);
        }
    }

    /// The text content of the first data element with the key, or the empty text when there is
    /// none (the empty key matches none).
    std::string text(const std::string& key) const
    {
        if(!key.empty())
            for(const auto& data : mData)
                if(data.first == key)
                    return takeText(xmlNodeGetContent(data.second));
        return std::string();
    }

private:
    std::vector<std::pair<std::string, xmlNode*>> mData;
};

/// Makes an element of the type that the data names (the registry's default type when it names
/// none), with its label, UUID and the registered attributes of `attributeType(element)`.
template <typename Manager, typename Create, typename AttributeType>
auto makeElement(Manager* manager, const DataElements& data, const GraphMLReader::DataKeys& keys,
                 const Create& create, const AttributeType& attributeType)
{
    std::string type = data.text(keys.type);
    // Files of other tools carry no class: their elements are of the default type.
    if(type.empty())
        type = manager->getDefaultType();
    auto element = create(type, data.text(keys.label));

    const std::string uuid = data.text(keys.uuid);
    if(!uuid.empty())
        element->setUuid(uuid);

    for(const Attribute& attribute : manager->getAttributes(attributeType(element, type), true))
    {
        const std::string text = data.text(attribute.id);
        if(text.empty())
            continue;
        io::AttributeSerializationCallbacks callbacks = manager->getAttributeSerializationCallbacks(attribute);
        (element.get()->*callbacks.deserializeFunction)(text);
    }
    return element;
}

/// The keys that carry the type name, label and UUID of nodes or edges (`domain`): the ones the
/// file declares for the domain (or for "all") with the names "class", "label" and "uuid", else
/// "0", "1" and "2" unless the file declares that id for the domain under another name.
GraphMLReader::DataKeys dataKeys(xmlXPathContext* context, const std::string& domain)
{
    std::map<std::string, std::string> idOfName;
    std::map<std::string, std::string> nameOfId;
    XPathObject keys = evaluate(context, "/g:graphml/g:key | /g:graphml/g:graph[1]/g:key");
    for(auto range = nodesOf(keys); range.first != range.second; ++range.first)
    {
        std::string id;
        std::string scope = "all";
        std::string name;
        if(!attribute(*range.first, "id", id))
            continue;
        attribute(*range.first, "for", scope);
        attribute(*range.first, "attr.name", name);
        if(scope != domain && scope != "all")
            continue;
        idOfName.emplace(name, id);
        nameOfId.emplace(id, name);
    }
    auto pick = [&](const std::string& name, const std::string& fixed) {
        auto declared = idOfName.find(name);
        if(declared != idOfName.end())
            return declared->second;
        return nameOfId.count(fixed) != 0 ? std::string() : fixed;
    };
    GraphMLReader::DataKeys result;
    result.type = pick("class", "0");
    result.label = pick("label", "1");
    result.uuid = pick("uuid", "2");
    return result;
}

} // namespace

GraphMLReader::GraphMLNode GraphMLReader::getNode(xmlNode* node, const DataKeys& keys) const
{
    GraphMLNode result;
    result.id = requiredAttribute(node, "id", "getNode");
    VertexTypeManager* manager = VertexTypeManager::getInstance();
    result.vertex = makeElement(
        manager, DataElements(node), keys,
        [manager](const std::string& type, const std::string& label) { return manager->createVertex(type, label, true); },
        [](const Vertex::Ptr&, const std::string& type) { return type; });
    return result;
}

GraphMLReader::GraphMLEdge GraphMLReader::getEdge(xmlNode* node, const DataKeys& keys) const
{
    GraphMLEdge result;
    // GraphML makes the id of an edge optional (other tools leave it out).
    attribute(node, "id", result.id);
    result.source = requiredAttribute(node, "source", "getEdge");
    result.target = requiredAttribute(node, "target", "getEdge");
    EdgeTypeManager* manager = EdgeTypeManager::getInstance();
    // The attributes are those of the created edge's own class name.
    result.edge = makeElement(
        manager, DataElements(node), keys,
        [manager](const std::string& type, const std::string& label) { return manager->createEdge(type, label, true); },
        [](const Edge::Ptr& edge, const std::string&) { return edge->getClassName(); });
    return result;
}

void GraphMLReader::read(const std::string& filename, BaseGraph::Ptr graph)
{
    LIBXML_TEST_VERSION

    Document document = parse(filename);
    XPathContext context(xmlXPathNewContext(document.get()));
    if(!context || xmlXPathRegisterNs(context.get(), BAD_CAST "g", kGraphMLNamespace) != 0)
        throw std::runtime_error(std::string(kRead) + ": cannot query '" + filename + "'");
    context->error = &dropXPathError;

    // Make every element first; the graph is touched only once the file has been read.
    Vertex::PtrList vertices;
    Edge::PtrList edges;
    {
        std::unordered_map<std::string, Vertex::Ptr> ids;
        // An edge that names a node without a vertex is skipped with the text of std::map::at.
        auto vertexOf = [&ids](const std::string& id) -> const Vertex::Ptr& {
            auto found = ids.find(id);
            if(found == ids.end())
                throw std::out_of_range("map::at");
            return found->second;
        };
        const DataKeys nodeKeys = dataKeys(context.get(), "node");
        XPathObject nodes = evaluate(context.get(), "/g:graphml/g:graph[1]/g:node");
        for(auto range = nodesOf(nodes); range.first != range.second; ++range.first)
            try
            {
                GraphMLNode node = getNode(*range.first, nodeKeys);
                ids[node.id] = node.vertex;
                vertices.push_back(std::move(node.vertex));
            }
            catch(const std::exception& e)
            {
                TESSAL_LOG_TEXT(Warning, "Failed to extract node from graphml: " + std::string(e.what()));
            }

        const DataKeys edgeKeys = dataKeys(context.get(), "edge");
        XPathObject edgeElements = evaluate(context.get(), "/g:graphml/g:graph[1]/g:edge");
        for(auto range = nodesOf(edgeElements); range.first != range.second; ++range.first)
            try
            {
                GraphMLEdge edge = getEdge(*range.first, edgeKeys);
                const Vertex::Ptr& source = vertexOf(edge.source);
                const Vertex::Ptr& target = vertexOf(edge.target);
                edge.edge->setSourceVertex(source);
                edge.edge->setTargetVertex(target);
                edges.push_back(std::move(edge.edge));
            }
            catch(const std::exception& e)
            {
                TESSAL_LOG_TEXT(Warning, "Failed to extract edge from graphml: " + std::string(e.what()));
            }
    }
    context.reset();
    document.reset();

    for(const Vertex::Ptr& vertex : vertices)
        try
        {
            graph->addVertex(vertex);
        }
        catch(const std::exception& e)
        {
            TESSAL_LOG_TEXT(Warning, "Failed to extract node from graphml: " + std::string(e.what()));
        }
    for(const Edge::Ptr& edge : edges)
        try
        {
            graph->addEdge(edge);
        }
        catch(const std::exception& e)
        {
            TESSAL_LOG_TEXT(Warning, "Failed to extract edge from graphml: " + std::string(e.what()));
        }
}

} // namespace io
} // namespace tessal
