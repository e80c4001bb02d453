// Reading GraphML: libxml2's parser streams the file through callbacks that keep only what the
// graph needs, the elements are made as their end tags pass, and the graph is touched only once the
// whole file has been parsed.
#include <tessal/io/GraphMLReader.hpp>

#include <tessal/EdgeTypeManager.hpp>
#include <tessal/Log.hpp>
#include <tessal/VertexTypeManager.hpp>

#include <libxml/parser.h>
#include <libxml/SAX2.h>
#include <libxml/xmlerror.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <unistd.h>
#include <unordered_map>

namespace tessal {
namespace io {

namespace {

const char* const kRead = "tessal::io::GraphMLReader::read";
const xmlChar* const kGraphMLNamespace = BAD_CAST "http://graphml.graphdrawing.org/xmlns";
/// Bytes handed to the parser at a time.
constexpr size_t kChunk = 1 << 18;
/// The deepest nesting of elements accepted: libxml2's own limit when it builds a tree, which its
/// parser does not apply to callbacks that build none.
constexpr int kMaxDepth = 256;

struct ParserDeleter
{
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

/// Closes a file descriptor.
class File
{
public:
    explicit File(int descriptor) : mDescriptor(descriptor) {}
    ~File() { ::close(mDescriptor); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    int descriptor() const { return mDescriptor; }

private:
    int mDescriptor;
};

std::string text(const xmlChar* begin, const xmlChar* end)
{
    return std::string(reinterpret_cast<const char*>(begin), static_cast<size_t>(end - begin));
}

/// An attribute value as the parser hands it to its callbacks. The parser has replaced the
/// predefined entities and character references except those that stand for "&", which it passes
/// on as "&#38;" (no other "&" can be left in a value).
std::string attributeValue(const xmlChar* begin, const xmlChar* end)
{
    std::string value = text(begin, end);
    for(size_t at = value.find("&#38;"); at != std::string::npos; at = value.find("&#38;", at + 1))
        value.replace(at, 5, "&");
    return value;
}

/// The first error of one parse.
struct ParseFailure
{
    bool failed = false;
    int line = 0;
    std::string message;

    void record(int atLine, std::string what)
    {
        // The first error names the cause; what the parser reports after it follows from it.
        if(failed)
            return;
        failed = true;
        line = atLine;
        while(!what.empty() && (what.back() == '\n' || what.back() == ' '))
            what.pop_back();
        // Some messages go on with a second line (the offending bytes); keep the text on one.
        for(char& c : what)
            if(c == '\n')
                c = ' ';
        message = std::move(what);
    }
};

/// A key declaration: its id, its domain ("for"; "all" when it has none) and its name.
struct KeyDeclaration
{
    std::string id;
    std::string domain = "all";
    std::string name;
};

/// The keys that carry the type name, label and UUID of nodes or edges (`domain`): the ones
/// declared for the domain (or for "all") with the names "class", "label" and "uuid", else "0",
/// "1" and "2" unless that id is declared for the domain under another name.
GraphMLReader::DataKeys dataKeys(const std::vector<KeyDeclaration>& declarations, const std::string& domain)
{
    std::map<std::string, std::string> idOfName;
    std::map<std::string, std::string> nameOfId;
    for(const KeyDeclaration& key : declarations)
        if(key.domain == domain || key.domain == "all")
        {
            idOfName.emplace(key.name, key.id);
            nameOfId.emplace(key.id, key.name);
        }
    auto pick = [&](const std::string& name, const std::string& fixed) {
        auto declared = idOfName.find(name);
        if(declared != idOfName.end())
            return declared->second;
        return nameOfId.count(fixed) != 0 ? std::string() : fixed;
    };
    GraphMLReader::DataKeys keys;
    keys.type = pick("class", "0");
    keys.label = pick("label", "1");
    keys.uuid = pick("uuid", "2");
    return keys;
}

/// What the parser's callbacks keep of a GraphML document: the key declarations, the vertices
/// made from the node elements, and the edges made from the edge elements with the ids of their
/// ends. Failures to make an element are kept as texts, to be logged once the file has turned
/// out well-formed.
class Content
{
public:
    struct PendingEdge
    {
        Edge::Ptr edge; ///< null when it could not be made
        std::string source;
        std::string target;
        std::string failure;
    };

    explicit Content(const GraphMLReader& reader) : mReader(reader) {}

    ParseFailure failure;
    /// What the content threw while the parser ran.
    std::exception_ptr exception;
    /// Messages that libxml2 reports outside the parser's own channel (failed conversions of the
    /// input encoding), in the pieces in which it writes them.
    std::string otherMessages;
    Vertex::PtrList vertices;
    std::unordered_map<std::string, Vertex::Ptr> ids;
    std::vector<std::string> nodeFailures;
    std::vector<PendingEdge> edges;

    void startElement(const xmlChar* name, const xmlChar* uri, int attributeCount, const xmlChar** attributes,
                      int line)
    {
        ++mDepth;
        // Markup inside a data element only adds its text.
        if(mDataDepth != 0)
            return;
        const bool graphml = uri != nullptr && xmlStrEqual(uri, kGraphMLNamespace);
        auto is = [&](const char* wanted) { return graphml && xmlStrEqual(name, BAD_CAST wanted); };
        if(mDepth == 1)
            mGraphMLRoot = is("graphml");
        else if(mDepth == 2 && mGraphMLRoot)
        {
            if(is("key"))
                declareKey(attributeCount, attributes);
            else if(is("graph") && ++mGraphs == 1)
                mInFirstGraph = true;
        }
        else if(mDepth == 3 && mInFirstGraph)
        {
            if(is("key"))
                declareKey(attributeCount, attributes);
            else if(is("node") || is("edge"))
                beginElement(is("node") ? Kind::Node : Kind::Edge, attributeCount, attributes, line);
        }
        else if(mDepth == 4 && mKind != Kind::None && is("data"))
        {
            mDataDepth = mDepth;
            mDataKey.reset();
            mDataText.clear();
            for(int i = 0; i < attributeCount; ++i)
                if(isPlainAttribute(attributes + 5 * i, "key"))
                    mDataKey = attributeValue(attributes[5 * i + 3], attributes[5 * i + 4]);
        }
    }

    void endElement()
    {
        if(mDataDepth == mDepth)
        {
            if(mDataKey)
                mElement.data.emplace_back(std::move(*mDataKey), std::move(mDataText));
            mDataDepth = 0;
        }
        else if(mDataDepth == 0 && mDepth == 3 && mKind != Kind::None)
            finishElement();
        else if(mDataDepth == 0 && mDepth == 2)
            mInFirstGraph = false;
        --mDepth;
    }

    /// The number of elements open.
    int depth() const { return mDepth; }

    void characters(const xmlChar* characters, int length)
    {
        if(mDataDepth != 0)
            mDataText.append(reinterpret_cast<const char*>(characters), static_cast<size_t>(length));
    }

private:
    enum class Kind
    {
        None,
        Node,
        Edge
    };

    /// True for the attribute (localname, prefix, URI, value, end) `name` outside any namespace.
    static bool isPlainAttribute(const xmlChar** attribute, const char* name)
    {
        return attribute[2] == nullptr && xmlStrEqual(attribute[0], BAD_CAST name);
    }

    void declareKey(int attributeCount, const xmlChar** attributes)
    {
        // Keys after the first node or edge come too late to say which data is which.
        if(mKeysChosen)
            return;
        KeyDeclaration key;
        bool hasId = false;
        for(int i = 0; i < attributeCount; ++i)
        {
            const xmlChar** attribute = attributes + 5 * i;
            std::string value = attributeValue(attribute[3], attribute[4]);
            if(isPlainAttribute(attribute, "id"))
            {
                key.id = std::move(value);
                hasId = true;
            }
            else if(isPlainAttribute(attribute, "for"))
                key.domain = std::move(value);
            else if(isPlainAttribute(attribute, "attr.name"))
                key.name = std::move(value);
        }
        if(hasId)
            mKeys.push_back(std::move(key));
    }

    void beginElement(Kind kind, int attributeCount, const xmlChar** attributes, int line)
    {
        if(!mKeysChosen)
        {
            mNodeKeys = dataKeys(mKeys, "node");
            mEdgeKeys = dataKeys(mKeys, "edge");
            mKeysChosen = true;
        }
        mKind = kind;
        mElement.id.reset();
        mElement.source.reset();
        mElement.target.reset();
        mElement.data.clear();
        mElement.line = static_cast<unsigned long>(line);
        for(int i = 0; i < attributeCount; ++i)
        {
            const xmlChar** attribute = attributes + 5 * i;
            if(isPlainAttribute(attribute, "id"))
                mElement.id = attributeValue(attribute[3], attribute[4]);
            else if(isPlainAttribute(attribute, "source"))
                mElement.source = attributeValue(attribute[3], attribute[4]);
            else if(isPlainAttribute(attribute, "target"))
                mElement.target = attributeValue(attribute[3], attribute[4]);
        }
    }

    void finishElement()
    {
        if(mKind == Kind::Node)
            try
            {
                GraphMLReader::GraphMLNode node = mReader.getNode(mElement, mNodeKeys);
                ids[node.id] = node.vertex;
                vertices.push_back(std::move(node.vertex));
            }
            catch(const std::exception& e)
            {
                nodeFailures.emplace_back(e.what());
            }
        else
        {
            PendingEdge pending;
            try
            {
                GraphMLReader::GraphMLEdge edge = mReader.getEdge(mElement, mEdgeKeys);
                pending.edge = std::move(edge.edge);
                pending.source = std::move(edge.source);
                pending.target = std::move(edge.target);
            }
            catch(const std::exception& e)
            {
                pending.failure = e.what();
            }
            edges.push_back(std::move(pending));
        }
        mKind = Kind::None;
    }

    const GraphMLReader& mReader;
    int mDepth = 0;
    bool mGraphMLRoot = false;
    int mGraphs = 0;
    bool mInFirstGraph = false;
    std::vector<KeyDeclaration> mKeys;
    bool mKeysChosen = false;
    GraphMLReader::DataKeys mNodeKeys;
    GraphMLReader::DataKeys mEdgeKeys;
    Kind mKind = Kind::None;
    GraphMLReader::Element mElement;
    int mDataDepth = 0;
    std::optional<std::string> mDataKey;
    std::string mDataText;
};

// The parser's callbacks; the parser hands them its own context, whose `_private` is the content.
// No exception may pass through the parser's frames: one that the content throws is kept, the
// parser stopped, and the exception thrown again once the parser has returned.

Content& contentOf(void* parserContext)
{
    return *static_cast<Content*>(static_cast<xmlParserCtxtPtr>(parserContext)->_private);
}

template <typename Call>
void guarded(void* parserContext, const Call& call)
{
    Content& content = contentOf(parserContext);
    if(content.failure.failed || content.exception)
        return;
    try
    {
        call(content, static_cast<xmlParserCtxtPtr>(parserContext));
    }
    catch(...)
    {
        content.exception = std::current_exception();
        xmlStopParser(static_cast<xmlParserCtxtPtr>(parserContext));
    }
}

void startElement(void* parserContext, const xmlChar* name, const xmlChar*, const xmlChar* uri, int, const xmlChar**,
                  int attributeCount, int, const xmlChar** attributes)
{
    guarded(parserContext, [&](Content& content, xmlParserCtxtPtr context) {
        if(content.depth() >= kMaxDepth)
        {
            content.failure.record(xmlSAX2GetLineNumber(context),
                                   "elements are nested deeper than " + std::to_string(kMaxDepth) + " levels");
            xmlStopParser(context);
            return;
        }
        content.startElement(name, uri, attributeCount, attributes, xmlSAX2GetLineNumber(context));
    });
}

void endElement(void* parserContext, const xmlChar*, const xmlChar*, const xmlChar*)
{
    guarded(parserContext, [](Content& content, xmlParserCtxtPtr) { content.endElement(); });
}

void characters(void* parserContext, const xmlChar* characters, int length)
{
    guarded(parserContext, [&](Content& content, xmlParserCtxtPtr) { content.characters(characters, length); });
}

/// Errors go into the exception, never to stderr; warnings are no failure and are dropped.
void recordError(void* parserContext, xmlErrorPtr error)
{
    guarded(parserContext, [error](Content& content, xmlParserCtxtPtr) {
        if(error != nullptr && error->level >= XML_ERR_ERROR)
            content.failure.record(error->line, error->message ? error->message : "unknown XML error");
    });
}

/// Called at a document type declaration, before its internal subset: GraphML has none, and
/// refusing it rules out entity declarations (external entities, expansion bombs).
void refuseDocumentType(void* parserContext, const xmlChar*, const xmlChar*, const xmlChar*)
{
    guarded(parserContext, [](Content& content, xmlParserCtxtPtr context) {
        content.failure.record(xmlSAX2GetLineNumber(context), "document type declarations are not accepted");
        xmlStopParser(context);
    });
}

/// Reports of libxml2 that do not go through the parser's channel: its generic messages, written
/// in printf-style pieces, and errors without a parser context. (Only the first line is used; one
/// that cannot be kept is dropped rather than thrown through the parser.)
void recordGenericMessage(void* content, const char* format, ...)
{
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    try
    {
        static_cast<Content*>(content)->otherMessages += text;
    }
    catch(...)
    {}
}

void recordOtherError(void* content, xmlErrorPtr error)
{
    if(error != nullptr && error->level >= XML_ERR_ERROR && error->message != nullptr)
        try
        {
            static_cast<Content*>(content)->otherMessages += error->message;
        }
        catch(...)
        {}
}

/// While it exists, this thread's libxml2 messages that bypass the parser's channel go into the
/// content instead of stderr; the handlers that were set before come back afterwards.
class MessageRouting
{
public:
    explicit MessageRouting(Content& content)
        : mGeneric(xmlGenericError)
        , mGenericContext(xmlGenericErrorContext)
        , mStructured(xmlStructuredError)
        , mStructuredContext(xmlStructuredErrorContext)
    {
        xmlSetGenericErrorFunc(&content, &recordGenericMessage);
        xmlSetStructuredErrorFunc(&content, &recordOtherError);
    }
    ~MessageRouting()
    {
        xmlSetGenericErrorFunc(mGenericContext, mGeneric);
        xmlSetStructuredErrorFunc(mStructuredContext, mStructured);
    }
    MessageRouting(const MessageRouting&) = delete;
    MessageRouting& operator=(const MessageRouting&) = delete;

private:
    xmlGenericErrorFunc mGeneric;
    void* mGenericContext;
    xmlStructuredErrorFunc mStructured;
    void* mStructuredContext;
};

/// Parses the file into `content`: without network access, entity substitution or DTD loading.
/// \throws std::runtime_error when the file cannot be read or is not a well-formed document
void parse(const std::string& filename, Content& content)
{
    const int descriptor = ::open(filename.c_str(), O_RDONLY | O_CLOEXEC);
    if(descriptor < 0)
    {
        const int error = errno;
        throw std::runtime_error(std::string(kRead) + ": cannot open '" + filename + "': " + std::strerror(error));
    }
    File file(descriptor);
    MessageRouting routing(content);

    xmlSAXHandler handler;
    std::memset(&handler, 0, sizeof(handler));
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = &startElement;
    handler.endElementNs = &endElement;
    handler.characters = &characters;
    handler.cdataBlock = &characters;
    handler.internalSubset = &refuseDocumentType;
    handler.serror = &recordError;
    std::unique_ptr<xmlParserCtxt, ParserDeleter> parser(
        xmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, filename.c_str()));
    if(!parser)
        throw std::runtime_error(std::string(kRead) + ": cannot create an XML parser for '" + filename + "'");
    xmlCtxtUseOptions(parser.get(), XML_PARSE_NONET);
    parser->_private = &content;

    std::vector<char> buffer(kChunk);
    // The parser's result is not zero once it has met an error, also one that it reports only
    // outside its own channel (a failed conversion of the input encoding).
    int result = 0;
    while(!content.failure.failed && !content.exception && result == 0)
    {
        const ssize_t got = ::read(file.descriptor(), buffer.data(), buffer.size());
        if(got < 0)
        {
            if(errno == EINTR)
                continue;
            const int error = errno;
            throw std::runtime_error(std::string(kRead) + ": cannot read '" + filename + "': " + std::strerror(error));
        }
        result = xmlParseChunk(parser.get(), buffer.data(), static_cast<int>(got), got == 0 ? 1 : 0);
        if(got == 0)
            break;
    }
    if(content.exception)
        std::rethrow_exception(content.exception);
    if(!content.failure.failed && (result != 0 || !parser->wellFormed || !parser->nsWellFormed))
    {
        const std::string& other = content.otherMessages;
        content.failure.record(xmlSAX2GetLineNumber(parser.get()),
                               other.empty() ? "not a well-formed XML document" : other.substr(0, other.find('\n')));
    }
    if(content.failure.failed)
        throw std::runtime_error(std::string(kRead) + ": cannot parse '" + filename + "': line " +
                                 std::to_string(content.failure.line) + ": " + content.failure.message);
}

/// The element's attribute, which it must have.
/// \throws std::logic_error when it has none
const std::string& required(const std::optional<std::string>& value, const GraphMLReader::Element& element,
                            const char* operation, const char* kind, const char* name)
{
    if(!value)
        throw std::logic_error(std::string("tessal::io::GraphMLReader::") + operation + ": " + kind +
                               " element in line " + std::to_string(element.line) + " has no attribute '" + name + "'");
    return *value;
}

/// The text of the element's first data with the key, or the empty text (the empty key matches
/// none).
std::string dataText(const GraphMLReader::Element& element, const std::string& key)
{
    if(!key.empty())
        for(const auto& data : element.data)
            if(data.first == key)
                return data.second;
    return std::string();
}

/// Makes an element of the type that the data names (the registry's default type when it names
/// none), with its label, UUID and the registered attributes of `attributeType(element, type)`.
template <typename Manager, typename Create, typename AttributeType>
auto makeElement(Manager* manager, const GraphMLReader::Element& data, const GraphMLReader::DataKeys& keys,
                 const Create& create, const AttributeType& attributeType)
{
    std::string type = dataText(data, keys.type);
    // Files of other tools carry no class: their elements are of the default type.
    if(type.empty())
        type = manager->getDefaultType();
    auto element = create(type, dataText(data, keys.label));

    const std::string uuid = dataText(data, keys.uuid);
    if(!uuid.empty())
        element->setUuid(uuid);

    for(const Attribute& attribute : manager->getAttributes(attributeType(element, type), true))
    {
        const std::string value = dataText(data, attribute.id);
        if(value.empty())
            continue;
        io::AttributeSerializationCallbacks callbacks = manager->getAttributeSerializationCallbacks(attribute);
        (element.get()->*callbacks.deserializeFunction)(value);
    }
    return element;
}

} // namespace

GraphMLReader::GraphMLNode GraphMLReader::getNode(const Element& node, const DataKeys& keys) const
{
    GraphMLNode result;
    result.id = required(node.id, node, "getNode", "node", "id");
    VertexTypeManager* manager = VertexTypeManager::getInstance();
    result.vertex = makeElement(
        manager, node, keys,
        [manager](const std::string& type, const std::string& label) { return manager->createVertex(type, label, true); },
        [](const Vertex::Ptr&, const std::string& type) { return type; });
    return result;
}

GraphMLReader::GraphMLEdge GraphMLReader::getEdge(const Element& edge, const DataKeys& keys) const
{
    GraphMLEdge result;
    // GraphML makes the id of an edge optional (other tools leave it out).
    result.id = edge.id.value_or(std::string());
    result.source = required(edge.source, edge, "getEdge", "edge", "source");
    result.target = required(edge.target, edge, "getEdge", "edge", "target");
    EdgeTypeManager* manager = EdgeTypeManager::getInstance();
    // The attributes are those of the created edge's own class name.
    result.edge = makeElement(
        manager, edge, keys,
        [manager](const std::string& type, const std::string& label) { return manager->createEdge(type, label, true); },
        [](const Edge::Ptr& created, const std::string&) { return created->getClassName(); });
    return result;
}

void GraphMLReader::read(const std::string& filename, BaseGraph::Ptr graph)
{
    LIBXML_TEST_VERSION

    // Make every element first; the graph is touched only once the whole file has been read.
    Content content(*this);
    parse(filename, content);

    for(const std::string& failure : content.nodeFailures)
        TESSAL_LOG_TEXT(Warning, "Failed to extract node from graphml: " + failure);
    Edge::PtrList edges;
    edges.reserve(content.edges.size());
    for(Content::PendingEdge& pending : content.edges)
    {
        if(!pending.edge)
        {
            TESSAL_LOG_TEXT(Warning, "Failed to extract edge from graphml: " + pending.failure);
            continue;
        }
        auto source = content.ids.find(pending.source);
        auto target = content.ids.find(pending.target);
        if(source == content.ids.end() || target == content.ids.end())
        {
            // The text of std::map::at, as for every look-up of a node id that is not there.
            TESSAL_LOG_TEXT(Warning, "Failed to extract edge from graphml: map::at");
            continue;
        }
        pending.edge->setSourceVertex(source->second);
        pending.edge->setTargetVertex(target->second);
        edges.push_back(std::move(pending.edge));
    }
    content.edges.clear();
    content.ids.clear();

    for(const Vertex::Ptr& vertex : content.vertices)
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
