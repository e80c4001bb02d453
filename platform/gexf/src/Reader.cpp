// Streaming GEXF reader on libxml2's SAX2 push parser. Elements are matched by local name, so
// the namespaces of GEXF 1.1, 1.2 and 1.3 (or none) are read alike; no tree is ever built.
#include <gexf/Reader.hpp>

#include <libxml/SAX2.h>
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <unistd.h>
#include <unordered_set>

namespace gexf {
namespace {

// No network and none of entity substitution, DTD loading or lifted limits.
constexpr int kParseOptions = XML_PARSE_NONET;
// The input goes to the parser in pieces of this size.
constexpr std::size_t kChunkSize = 256 * 1024;
// Deeper nesting is refused; a GEXF document needs a handful of levels (a few more per level
// of a node hierarchy).
constexpr std::size_t kMaxDepth = 256;

void initialiseLibxml()
{
    // Initialised once for the process; libxml2 is never cleaned up, since other users in the
    // process may still need it.
    static const bool initialised = [] {
        xmlInitParser();
        return true;
    }();
    (void)initialised;
}

std::string trimmed(const char* text)
{
    std::string result = text == nullptr ? "" : text;
    while(!result.empty() && (result.back() == '\n' || result.back() == ' ' || result.back() == '\r'))
        result.pop_back();
    return result;
}

bool named(const xmlChar* name, const char* expected)
{
    return std::strcmp(reinterpret_cast<const char*>(name), expected) == 0;
}

// Thrown by the element handlers for a document that is not acceptable GEXF; caught at the
// boundary of each callback, since no exception may pass through libxml2.
struct Refusal
{
    std::string message;
};

[[noreturn]] void refuse(std::string message)
{
    throw Refusal{std::move(message)};
}

// The attributes of a start tag as libxml2 passes them: five pointers each (local name,
// prefix, namespace, start and end of the value).
struct Attributes
{
    const xmlChar** data;
    int count;

    // Calls `visit(name, value)` for each attribute without a namespace: GEXF's own are
    // unqualified, and others (xsi:schemaLocation ...) are passed over. `value` is valid only
    // during the call.
    template <typename Visit>
    void forEach(Visit visit) const
    {
        std::string decoded;
        for(int i = 0; i < count; ++i)
        {
            const xmlChar* const* attribute = data + 5 * i;
            if(attribute[2] != nullptr)
                continue;
            std::string_view value(reinterpret_cast<const char*>(attribute[3]),
                                   static_cast<std::size_t>(attribute[4] - attribute[3]));
            // Without entity substitution the parser hands every '&' of a value on as "&#38;"
            // (and has resolved all other references), so that is all there is to undo.
            if(value.find('&') != std::string_view::npos)
            {
                decoded.clear();
                for(std::size_t at = 0; at < value.size(); ++at)
                {
                    decoded += value[at];
                    if(value.compare(at, 5, "&#38;") == 0)
                        at += 4;
                }
                value = decoded;
            }
            visit(reinterpret_cast<const char*>(attribute[0]), value);
        }
    }
};

EdgeType edgeType(std::string_view text, const char* what)
{
    if(text == "directed")
        return EdgeType::Directed;
    if(text == "undirected")
        return EdgeType::Undirected;
    if(text == "mutual")
        return EdgeType::Mutual;
    refuse(std::string(what) + " '" + std::string(text) + "' is none of directed, undirected, mutual");
}

double weightOf(std::string_view value)
{
    // An XML Schema float: surrounding blanks and a leading '+' are allowed.
    std::string_view text = value;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while(!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while(!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if(text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    double weight = 0;
    auto parsed = std::from_chars(text.data(), text.data() + text.size(), weight);
    if(text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size())
        refuse("<edge> weight '" + std::string(value) + "' is not a number");
    return weight;
}

struct ParserContextFree
{
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

// Builds the document from the parser's callbacks. The open elements are kept on a stack of
// frames; anything that is not part of the static graph model (meta data, visual data, spells,
// later graphs, unknown elements) becomes an `Ignored` frame together with everything inside.
class Parser
{
public:
    Parser(std::string operation, std::string name);

    /// Parses the next piece of the input (`last` for the final one).
    /// \throws std::runtime_error when the document is refused
    void push(const char* data, std::size_t size, bool last);
    /// The document, once the last piece was pushed.
    /// \throws std::runtime_error when the document has no graph
    Document finish();

    static void onError(void* context, xmlErrorPtr error);
    static void onGenericError(void* context, const char* format, ...);

private:
    enum class Kind : std::uint8_t { Gexf, Graph, Attributes, Attribute, Default, Nodes, Node, Edges, Edge, AttValues, Ignored };
    struct Frame
    {
        Kind kind;
        bool edges = false;      // Attributes, Attribute, AttValues: of edges rather than nodes
        std::size_t element = 0; // Node, Edge, AttValues: position in the node or edge list
    };

    static Parser& of(void* context) { return *static_cast<Parser*>(context); }
    static void onStartElement(void* context, const xmlChar* name, const xmlChar* prefix, const xmlChar* uri,
                               int namespaceCount, const xmlChar** namespaces, int attributeCount,
                               int defaultedCount, const xmlChar** attributes);
    static void onEndElement(void* context, const xmlChar* name, const xmlChar* prefix, const xmlChar* uri);
    static void onCharacters(void* context, const xmlChar* text, int length);
    static void onInternalSubset(void* context, const xmlChar* name, const xmlChar* externalId, const xmlChar* systemId);
    static xmlEntityPtr onGetEntity(void* context, const xmlChar* name);

    template <typename Handle>
    void guarded(Handle handle);
    void record(const std::string& message, int line);
    [[noreturn]] void fail(const std::string& message, int line) const;

    void startElement(const xmlChar* name, const Attributes& attributes);
    void endElement();
    Frame openGraph(const Attributes& attributes);
    Frame openAttributes(const Attributes& attributes);
    Frame openAttribute(const Attributes& attributes, bool edges);
    Frame openNode(const Attributes& attributes);
    Frame openEdge(const Attributes& attributes);
    void readAttValue(const Attributes& attributes, const Frame& parent);
    void addPendingColumn(bool edges);
    void nameUnnamedEdges();

    std::string mOperation;
    std::string mName;
    xmlSAXHandler mHandler;
    std::unique_ptr<xmlParserCtxt, ParserContextFree> mContext;

    bool mFailed = false;
    std::string mMessage;
    int mLine = 0;

    Document mDocument;
    std::vector<Frame> mFrames;
    bool mGraphSeen = false;
    EdgeType mDefaultEdgeType = EdgeType::Directed;
    Column mPendingColumn;
    std::vector<std::size_t> mEdgesWithoutId;
};

Parser::Parser(std::string operation, std::string name) : mOperation(std::move(operation)), mName(std::move(name))
{
    // Only what the document model needs: no document tree, no entity declarations, no
    // external subset. A DOCTYPE is refused as soon as the parser meets it.
    std::memset(&mHandler, 0, sizeof mHandler);
    mHandler.initialized = XML_SAX2_MAGIC;
    mHandler.startElementNs = &Parser::onStartElement;
    mHandler.endElementNs = &Parser::onEndElement;
    mHandler.characters = &Parser::onCharacters;
    mHandler.ignorableWhitespace = &Parser::onCharacters;
    mHandler.cdataBlock = &Parser::onCharacters;
    mHandler.internalSubset = &Parser::onInternalSubset;
    mHandler.getEntity = &Parser::onGetEntity;
    mHandler.serror = &Parser::onError;
    mContext.reset(xmlCreatePushParserCtxt(&mHandler, this, nullptr, 0, mName.c_str()));
    if(!mContext)
        throw std::runtime_error(mOperation + ": " + mName + ": cannot start the XML parser");
    xmlCtxtUseOptions(mContext.get(), kParseOptions);
}

void Parser::record(const std::string& message, int line)
{
    if(mFailed)
        return;
    mFailed = true;
    mMessage = message.empty() ? "XML error" : message;
    mLine = line;
}

void Parser::fail(const std::string& message, int line) const
{
    std::string text = mOperation + ": " + mName + ":";
    if(line > 0)
        text += std::to_string(line) + ":";
    throw std::runtime_error(text + " " + message);
}

void Parser::onError(void* context, xmlErrorPtr error)
{
    if(error == nullptr || error->level < XML_ERR_ERROR)
        return;
    Parser& parser = of(context);
    parser.record(trimmed(error->message), error->line);
    // The first error ends the read, so the parser need not go on; stopping it spares the time
    // libxml2 spends on a flood of further errors (each "--" in a comment repeats the whole
    // comment so far). Only the state flags are set: an error may come from the middle of
    // reading input, where the parser's buffers must stay as they are.
    if(parser.mContext)
    {
        parser.mContext->instate = XML_PARSER_EOF;
        parser.mContext->disableSAX = 1;
    }
}

void Parser::onGenericError(void* context, const char* format, ...)
{
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    of(context).record(trimmed(text), 0);
}

template <typename Handle>
void Parser::guarded(Handle handle)
{
    try
    {
        handle();
    }
    catch(const Refusal& refusal)
    {
        record(refusal.message, xmlSAX2GetLineNumber(mContext.get()));
        xmlStopParser(mContext.get());
    }
    catch(const std::exception& e)
    {
        record(e.what(), xmlSAX2GetLineNumber(mContext.get()));
        xmlStopParser(mContext.get());
    }
    catch(...)
    {
        record("unexpected failure while reading", xmlSAX2GetLineNumber(mContext.get()));
        xmlStopParser(mContext.get());
    }
}

void Parser::onStartElement(void* context, const xmlChar* name, const xmlChar*, const xmlChar*, int, const xmlChar**,
                            int attributeCount, int, const xmlChar** attributes)
{
    Parser& parser = of(context);
    parser.guarded([&] { parser.startElement(name, Attributes{attributes, attributeCount}); });
}

void Parser::onEndElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
{
    Parser& parser = of(context);
    parser.guarded([&] { parser.endElement(); });
}

void Parser::onCharacters(void* context, const xmlChar* text, int length)
{
    Parser& parser = of(context);
    if(!parser.mFrames.empty() && parser.mFrames.back().kind == Kind::Default)
        parser.guarded([&] { parser.mPendingColumn.defaultValue.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)); });
}

void Parser::onInternalSubset(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
{
    // GEXF documents have none. Refusing it before its declarations are parsed keeps external
    // entities and entity expansion out in one place.
    Parser& parser = of(context);
    parser.guarded([] { refuse("a DOCTYPE declaration is not accepted in a GEXF document"); });
}

xmlEntityPtr Parser::onGetEntity(void*, const xmlChar*)
{
    // The predefined entities are resolved by the parser itself; there are no others.
    return nullptr;
}

void Parser::push(const char* data, std::size_t size, bool last)
{
    do
    {
        const std::size_t piece = std::min(size, kChunkSize);
        const bool final = last && piece == size;
        xmlParseChunk(mContext.get(), data, static_cast<int>(piece), final ? 1 : 0);
        if(mFailed)
            fail(mMessage, mLine);
        if(final && !mContext->wellFormed)
            fail("the document is not well-formed XML", xmlSAX2GetLineNumber(mContext.get()));
        data += piece;
        size -= piece;
    } while(size > 0);
}

Document Parser::finish()
{
    if(!mGraphSeen)
        fail("the document has no <graph> element", 0);
    nameUnnamedEdges();
    return std::move(mDocument);
}

void Parser::startElement(const xmlChar* name, const Attributes& attributes)
{
    if(mFrames.size() >= kMaxDepth)
        refuse("elements are nested deeper than " + std::to_string(kMaxDepth) + " levels");
    Frame frame{Kind::Ignored};
    if(mFrames.empty())
    {
        if(!named(name, "gexf"))
            refuse(std::string("not a GEXF document: the root element is <") + reinterpret_cast<const char*>(name) + ">");
        frame.kind = Kind::Gexf;
    }
    else
    {
        const Frame& parent = mFrames.back();
        switch(parent.kind)
        {
        case Kind::Gexf:
            if(named(name, "graph") && !mGraphSeen)
                frame = openGraph(attributes);
            break;
        case Kind::Graph:
            if(named(name, "attributes"))
                frame = openAttributes(attributes);
            else if(named(name, "nodes"))
                frame.kind = Kind::Nodes;
            else if(named(name, "edges"))
                frame.kind = Kind::Edges;
            break;
        case Kind::Attributes:
            if(named(name, "attribute"))
                frame = openAttribute(attributes, parent.edges);
            break;
        case Kind::Attribute:
            if(named(name, "default"))
                frame.kind = Kind::Default;
            break;
        case Kind::Nodes:
            if(named(name, "node"))
                frame = openNode(attributes);
            break;
        case Kind::Node:
            if(named(name, "attvalues"))
                frame = Frame{Kind::AttValues, false, parent.element};
            else if(named(name, "nodes")) // hierarchy: nested nodes are read as further nodes
                frame.kind = Kind::Nodes;
            break;
        case Kind::Edges:
            if(named(name, "edge"))
                frame = openEdge(attributes);
            break;
        case Kind::Edge:
            if(named(name, "attvalues"))
                frame = Frame{Kind::AttValues, true, parent.element};
            break;
        case Kind::AttValues:
            if(named(name, "attvalue"))
                readAttValue(attributes, parent);
            break;
        case Kind::Default:
        case Kind::Ignored:
            break;
        }
    }
    mFrames.push_back(frame);
}

void Parser::endElement()
{
    if(mFrames.empty())
        return;
    const Frame frame = mFrames.back();
    mFrames.pop_back();
    if(frame.kind == Kind::Attribute)
        addPendingColumn(frame.edges);
}

Parser::Frame Parser::openGraph(const Attributes& attributes)
{
    mGraphSeen = true;
    attributes.forEach([&](const char* name, std::string_view value) {
        if(std::strcmp(name, "defaultedgetype") == 0)
            mDefaultEdgeType = edgeType(value, "<graph> defaultedgetype");
    });
    return Frame{Kind::Graph};
}

Parser::Frame Parser::openAttributes(const Attributes& attributes)
{
    std::string elementClass;
    bool hasClass = false;
    attributes.forEach([&](const char* name, std::string_view value) {
        if(std::strcmp(name, "class") == 0)
        {
            elementClass = value;
            hasClass = true;
        }
    });
    if(!hasClass || (elementClass != "node" && elementClass != "edge"))
        refuse("<attributes> needs class=\"node\" or class=\"edge\"" +
               (hasClass ? ", not class=\"" + elementClass + "\"" : std::string()));
    return Frame{Kind::Attributes, elementClass == "edge"};
}

Parser::Frame Parser::openAttribute(const Attributes& attributes, bool edges)
{
    mPendingColumn = Column{};
    bool hasId = false;
    attributes.forEach([&](const char* name, std::string_view value) {
        if(std::strcmp(name, "id") == 0)
        {
            mPendingColumn.id = value;
            hasId = true;
        }
        else if(std::strcmp(name, "title") == 0)
            mPendingColumn.title = value;
        else if(std::strcmp(name, "type") == 0)
            mPendingColumn.type = value;
    });
    if(!hasId)
        refuse("<attribute> without id");
    return Frame{Kind::Attribute, edges};
}

void Parser::addPendingColumn(bool edges)
{
    if((edges ? mDocument.findEdgeColumn(mPendingColumn.id) : mDocument.findNodeColumn(mPendingColumn.id)) != nullptr)
        refuse(std::string("a second ") + (edges ? "edge" : "node") + " attribute column with id '" + mPendingColumn.id + "'");
    if(edges)
        mDocument.addEdgeColumn(std::move(mPendingColumn));
    else
        mDocument.addNodeColumn(std::move(mPendingColumn));
    mPendingColumn = Column{};
}

Parser::Frame Parser::openNode(const Attributes& attributes)
{
    Node node;
    bool hasId = false;
    attributes.forEach([&](const char* name, std::string_view value) {
        if(std::strcmp(name, "id") == 0)
        {
            node.id = value;
            hasId = true;
        }
        else if(std::strcmp(name, "label") == 0)
            node.setLabel(std::string(value));
    });
    if(!hasId)
        refuse("<node> without id");
    mDocument.nodes().push_back(std::move(node));
    return Frame{Kind::Node, false, mDocument.nodes().size() - 1};
}

Parser::Frame Parser::openEdge(const Attributes& attributes)
{
    Edge edge;
    edge.type = mDefaultEdgeType;
    bool hasId = false, hasSource = false, hasTarget = false;
    attributes.forEach([&](const char* name, std::string_view value) {
        if(std::strcmp(name, "id") == 0)
        {
            edge.id = value;
            hasId = true;
        }
        else if(std::strcmp(name, "source") == 0)
        {
            edge.source = value;
            hasSource = true;
        }
        else if(std::strcmp(name, "target") == 0)
        {
            edge.target = value;
            hasTarget = true;
        }
        else if(std::strcmp(name, "label") == 0)
            edge.setLabel(std::string(value));
        else if(std::strcmp(name, "type") == 0)
            edge.type = edgeType(value, "<edge> type");
        else if(std::strcmp(name, "weight") == 0)
            edge.weight = weightOf(value);
    });
    if(!hasSource)
        refuse("<edge> without source");
    if(!hasTarget)
        refuse("<edge> without target");
    if(!hasId)
        mEdgesWithoutId.push_back(mDocument.edges().size());
    mDocument.edges().push_back(std::move(edge));
    return Frame{Kind::Edge, true, mDocument.edges().size() - 1};
}

void Parser::readAttValue(const Attributes& attributes, const Frame& parent)
{
    std::string column, text;
    bool hasColumn = false, hasValue = false;
    attributes.forEach([&](const char* name, std::string_view value) {
        // GEXF 1.0 named the column with "id"; later versions with "for", which wins.
        if(std::strcmp(name, "for") == 0 || (std::strcmp(name, "id") == 0 && !hasColumn))
        {
            column = value;
            hasColumn = true;
        }
        else if(std::strcmp(name, "value") == 0)
        {
            text = value;
            hasValue = true;
        }
    });
    if(!hasColumn)
        refuse("<attvalue> without for");
    if(!hasValue)
        refuse("<attvalue> without value");
    if(parent.edges)
    {
        if(mDocument.findEdgeColumn(column) == nullptr)
            refuse("<attvalue> for an undeclared edge attribute column '" + column + "'");
        mDocument.setEdgeValue(mDocument.edges()[parent.element], column, std::move(text));
    }
    else
    {
        if(mDocument.findNodeColumn(column) == nullptr)
            refuse("<attvalue> for an undeclared node attribute column '" + column + "'");
        mDocument.setNodeValue(mDocument.nodes()[parent.element], column, std::move(text));
    }
}

void Parser::nameUnnamedEdges()
{
    // An edge without an id gets the decimal text of its position in the edge list, or, when
    // another edge holds that id, the first free "<position>-<n>" for n = 1, 2, ...
    if(mEdgesWithoutId.empty())
        return;
    std::vector<Edge>& edges = mDocument.edges();
    std::unordered_set<std::string> used;
    std::size_t next = 0;
    for(std::size_t position = 0; position < edges.size(); ++position)
    {
        if(next < mEdgesWithoutId.size() && mEdgesWithoutId[next] == position)
            ++next;
        else
            used.insert(edges[position].id);
    }
    for(std::size_t position : mEdgesWithoutId)
    {
        std::string id = std::to_string(position);
        for(unsigned n = 1; used.count(id) != 0; ++n)
            id = std::to_string(position) + "-" + std::to_string(n);
        used.insert(id);
        edges[position].id = std::move(id);
    }
}

// Sends libxml2's thread-wide error output (messages raised outside the parser's own context,
// such as encoding conversion failures) to the parser instead of stderr while the object lives.
class ScopedErrorRoute
{
public:
    explicit ScopedErrorRoute(Parser& parser)
        : mStructured(xmlStructuredError), mStructuredContext(xmlStructuredErrorContext),
          mGeneric(xmlGenericError), mGenericContext(xmlGenericErrorContext)
    {
        xmlSetStructuredErrorFunc(&parser, &Parser::onError);
        xmlSetGenericErrorFunc(&parser, &Parser::onGenericError);
    }
    ~ScopedErrorRoute()
    {
        xmlSetStructuredErrorFunc(mStructuredContext, mStructured);
        xmlSetGenericErrorFunc(mGenericContext, mGeneric);
    }
    ScopedErrorRoute(const ScopedErrorRoute&) = delete;
    ScopedErrorRoute& operator=(const ScopedErrorRoute&) = delete;

private:
    xmlStructuredErrorFunc mStructured;
    void* mStructuredContext;
    xmlGenericErrorFunc mGeneric;
    void* mGenericContext;
};

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : mFd(fd) {}
    ~FileDescriptor()
    {
        if(mFd >= 0)
            ::close(mFd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return mFd; }

private:
    int mFd;
};

[[noreturn]] void failEmpty(const std::string& operation, const std::string& name)
{
    throw std::runtime_error(operation + ": " + name + ": the document is empty");
}

} // namespace

Document readFile(const std::string& path)
{
    static const std::string operation = "gexf::readFile";
    initialiseLibxml();
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if(file.get() < 0)
        throw std::runtime_error(operation + ": " + path + ": cannot open: " + std::strerror(errno));
    Parser parser(operation, path);
    ScopedErrorRoute route(parser);
    std::unique_ptr<char[]> buffer(new char[kChunkSize]);
    bool empty = true;
    for(;;)
    {
        const ssize_t length = ::read(file.get(), buffer.get(), kChunkSize);
        if(length < 0 && errno == EINTR)
            continue;
        if(length < 0)
            throw std::runtime_error(operation + ": " + path + ": cannot read: " + std::strerror(errno));
        if(length == 0 && empty)
            failEmpty(operation, path);
        empty = false;
        parser.push(buffer.get(), static_cast<std::size_t>(length), length == 0);
        if(length == 0)
            break;
    }
    return parser.finish();
}

Document readMemory(const std::string& text, const std::string& name)
{
    static const std::string operation = "gexf::readMemory";
    initialiseLibxml();
    if(text.empty())
        failEmpty(operation, name);
    Parser parser(operation, name);
    ScopedErrorRoute route(parser);
    parser.push(text.data(), text.size(), true);
    return parser.finish();
}

} // namespace gexf
