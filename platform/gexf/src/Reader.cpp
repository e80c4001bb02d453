// Streaming GEXF reader on the shared libxml2 set-up (SAX2 push parser). Elements are matched by
// local name, so the namespaces of GEXF 1.1, 1.2 and 1.3 (or none) are read alike; no tree is
// ever built.
#include <gexf/Reader.hpp>

#include <filekit/XmlParser.hpp>

#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

namespace gexf {
namespace {

using filekit::XmlStartTag;

// Deeper nesting is refused; a GEXF document needs a handful of levels (a few more per level
// of a node hierarchy).
constexpr std::size_t kMaxDepth = 256;

// During the parse, filekit catches the refusal and adds the current line. Thrown from
// Parser::finish, after the parse, it reaches `read` directly and has no line.
[[noreturn]] void refuse(std::string message)
{
    filekit::refuseXml(std::move(message));
}

// The match is exact, so "Directed" is refused, as is an empty text. `what` names the attribute in
// the message.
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
    // std::from_chars takes no leading '+', so it is removed: " +2.5 " becomes "2.5". In "+-1" the
    // plus stays, so the text fails below instead of being read as -1; a lone "+" fails too.
    if(text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    double weight = 0;
    auto parsed = std::from_chars(text.data(), text.data() + text.size(), weight);
    // The whole text must be used up, so "1.5x" is refused although 1.5 was parsed. A number
    // outside double's range, such as 1e999, sets `ec` and is refused too. The message quotes the
    // value as it was written, blanks included.
    if(text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size())
        refuse("<edge> weight '" + std::string(value) + "' is not a number");
    return weight;
}

// Builds the document from the parser's callbacks. The open elements are kept on a stack of
// frames; anything that is not part of the static graph model (meta data, visual data, spells,
// later graphs, unknown elements) becomes an `Ignored` frame together with everything inside.
class Parser : public filekit::XmlContent
{
public:
    /// The document, once the whole input was parsed.
    /// \throws filekit::XmlRefusal when the document has no graph
    Document finish();

    // A start tag that is accepted pushes exactly one frame and an end tag pops one, so the top
    // frame is always the innermost open element and alone decides what a child means.
    void startElement(const XmlStartTag& tag) override;
    void endElement() override;
    void characters(std::string_view text) override;

private:
    enum class Kind : std::uint8_t { Gexf, Graph, Attributes, Attribute, Default, Nodes, Node, Edges, Edge, AttValues, Ignored };
    struct Frame
    {
        Kind kind;
        bool edges = false;      // Attributes, Attribute, AttValues: of edges rather than nodes
        // A position rather than a pointer, because nested nodes are appended to the same list
        // while the outer node is still open, and the list may move.
        std::size_t element = 0; // Node, Edge, AttValues: position in the node or edge list
    };

    Frame openGraph(const XmlStartTag& tag);
    Frame openAttributes(const XmlStartTag& tag);
    Frame openAttribute(const XmlStartTag& tag, bool edges);
    Frame openNode(const XmlStartTag& tag);
    Frame openEdge(const XmlStartTag& tag);
    void readAttValue(const XmlStartTag& tag, const Frame& parent);
    void addPendingColumn(bool edges);
    void nameUnnamedEdges();

    Document mDocument;
    std::vector<Frame> mFrames;
    // Set by the first <graph>; a later one then becomes an Ignored frame.
    bool mGraphSeen = false;
    // Replaced by the graph's own attribute before any edge is read, since edges lie inside
    // <graph>.
    EdgeType mDefaultEdgeType = EdgeType::Directed;
    // The column of the open <attribute>. It joins the document at the end tag, because its
    // default value arrives as the text of a child element.
    Column mPendingColumn;
    // Positions in the edge list, ascending because edges are only appended; nameUnnamedEdges
    // relies on that order.
    std::vector<std::size_t> mEdgesWithoutId;
};

// The parser may deliver one text in several pieces, so each is appended. Text of an element
// inside <default> belongs to an Ignored frame and is not collected.
void Parser::characters(std::string_view text)
{
    if(!mFrames.empty() && mFrames.back().kind == Kind::Default)
        mPendingColumn.defaultValue.append(text.data(), text.size());
}

Document Parser::finish()
{
    // Can only be decided once the input has ended; a document without a graph is otherwise
    // well-formed and raises no error on the way.
    if(!mGraphSeen)
        refuse("the document has no <graph> element");
    nameUnnamedEdges();
    // Leaves the parser without its document, so finish is good for one call.
    return std::move(mDocument);
}

void Parser::startElement(const XmlStartTag& tag)
{
    const std::string_view name = tag.name();
    // Ignored is the starting point, so each case below names only what it accepts. Children of an
    // Ignored frame match no case and are ignored in turn, which skips a whole subtree.
    Frame frame{Kind::Ignored};
    if(mFrames.empty())
    {
        if(name != "gexf")
            refuse("not a GEXF document: the root element is <" + std::string(name) + ">");
        frame.kind = Kind::Gexf;
    }
    else
    {
        // The reference stays valid until the push at the end; the open functions must therefore
        // not touch mFrames.
        const Frame& parent = mFrames.back();
        switch(parent.kind)
        {
        case Kind::Gexf:
            if(name == "graph" && !mGraphSeen)
                frame = openGraph(tag);
            break;
        case Kind::Graph:
            if(name == "attributes")
                frame = openAttributes(tag);
            else if(name == "nodes")
                frame.kind = Kind::Nodes;
            else if(name == "edges")
                frame.kind = Kind::Edges;
            break;
        case Kind::Attributes:
            if(name == "attribute")
                frame = openAttribute(tag, parent.edges);
            break;
        case Kind::Attribute:
            if(name == "default")
                frame.kind = Kind::Default;
            break;
        case Kind::Nodes:
            // Within <nodes> only <node> counts; its position in the list travels in the frame, so
            // that its <attvalues> can find it later.
            if(name == "node")
                frame = openNode(tag);
            break;
        case Kind::Node:
            // Hierarchy: the nodes and edges that a node contains are read as further nodes and
            // edges of the one graph, in document order.
            if(name == "attvalues")
                frame = Frame{Kind::AttValues, false, parent.element};
            else if(name == "nodes")
                frame.kind = Kind::Nodes;
            else if(name == "edges")
                frame.kind = Kind::Edges;
            break;
        case Kind::Edges:
            if(name == "edge")
                frame = openEdge(tag);
            break;
        case Kind::Edge:
            if(name == "attvalues")
                frame = Frame{Kind::AttValues, true, parent.element};
            break;
        case Kind::AttValues:
            // All of an <attvalue> is in its attributes, so it is handled at once and its own
            // frame stays Ignored.
            if(name == "attvalue")
                readAttValue(tag, parent);
            break;
        case Kind::Default:
        case Kind::Ignored:
            break;
        }
    }
    // Ignored elements are pushed as well, otherwise their end tags would pop the frame of an
    // element that is still open.
    mFrames.push_back(frame);
}

void Parser::endElement()
{
    if(mFrames.empty())
        return;
    // A copy, since pop_back destroys the frame and its `edges` flag is still needed.
    const Frame frame = mFrames.back();
    mFrames.pop_back();
    // Only now is the text of <default> complete. Values can refer to the column from here on, not
    // before.
    if(frame.kind == Kind::Attribute)
        addPendingColumn(frame.edges);
}

Parser::Frame Parser::openGraph(const XmlStartTag& tag)
{
    mGraphSeen = true;
    tag.forEachAttribute([&](std::string_view name, std::string_view value) {
        if(name == "defaultedgetype")
            mDefaultEdgeType = edgeType(value, "<graph> defaultedgetype");
    });
    return Frame{Kind::Graph};
}

Parser::Frame Parser::openAttributes(const XmlStartTag& tag)
{
    // Missing and wrong classes are both refused; the message quotes the class only when there is
    // one.
    const std::optional<std::string> elementClass = tag.attribute("class");
    if(!elementClass || (*elementClass != "node" && *elementClass != "edge"))
        refuse("<attributes> needs class=\"node\" or class=\"edge\"" +
               (elementClass ? ", not class=\"" + *elementClass + "\"" : std::string()));
    return Frame{Kind::Attributes, *elementClass == "edge"};
}

Parser::Frame Parser::openAttribute(const XmlStartTag& tag, bool edges)
{
    // Starting afresh gives a column without a type attribute the type "string", and keeps text of
    // an earlier column out of the default value.
    mPendingColumn = Column{};
    bool hasId = false;
    tag.forEachAttribute([&](std::string_view name, std::string_view value) {
        if(name == "id")
        {
            mPendingColumn.id = value;
            // A flag of its own rather than a test for an empty text, so id="" counts as an id and
            // only a missing attribute is refused.
            hasId = true;
        }
        else if(name == "title")
            mPendingColumn.title = value;
        else if(name == "type")
            mPendingColumn.type = value;
    });
    if(!hasId)
        refuse("<attribute> without id");
    return Frame{Kind::Attribute, edges};
}

void Parser::addPendingColumn(bool edges)
{
    // Tested before adding because the document would throw std::invalid_argument, which `read`
    // does not translate: the caller would get neither the file name nor the line. Node and edge
    // columns are separate, so both may use the id "0".
    if((edges ? mDocument.findEdgeColumn(mPendingColumn.id) : mDocument.findNodeColumn(mPendingColumn.id)) != nullptr)
        refuse(std::string("a second ") + (edges ? "edge" : "node") + " attribute column with id '" + mPendingColumn.id + "'");
    if(edges)
        mDocument.addEdgeColumn(std::move(mPendingColumn));
    else
        mDocument.addNodeColumn(std::move(mPendingColumn));
    mPendingColumn = Column{};
}

Parser::Frame Parser::openNode(const XmlStartTag& tag)
{
    Node node;
    bool hasId = false;
    tag.forEachAttribute([&](std::string_view name, std::string_view value) {
        if(name == "id")
        {
            node.id = value;
            hasId = true;
        }
        else if(name == "label")
            node.setLabel(std::string(value));
    });
    if(!hasId)
        refuse("<node> without id");
    // The node joins the list only after its id is known to exist; its position is then the size
    // less one.
    mDocument.nodes().push_back(std::move(node));
    return Frame{Kind::Node, false, mDocument.nodes().size() - 1};
}

Parser::Frame Parser::openEdge(const XmlStartTag& tag)
{
    Edge edge;
    // Set before the attributes are read, so an edge's own type wins wherever it stands in the
    // tag.
    edge.type = mDefaultEdgeType;
    bool hasId = false, hasSource = false, hasTarget = false;
    tag.forEachAttribute([&](std::string_view name, std::string_view value) {
        if(name == "id")
        {
            edge.id = value;
            hasId = true;
        }
        else if(name == "source")
        {
            edge.source = value;
            hasSource = true;
        }
        else if(name == "target")
        {
            edge.target = value;
            hasTarget = true;
        }
        else if(name == "label")
            edge.setLabel(std::string(value));
        else if(name == "type")
            edge.type = edgeType(value, "<edge> type");
        else if(name == "weight")
            edge.weight = weightOf(value);
    });
    // Only the presence of both ends is checked. Whether they name a node is left open, since a
    // node may still follow.
    if(!hasSource)
        refuse("<edge> without source");
    if(!hasTarget)
        refuse("<edge> without target");
    // The size before the push is the position this edge is about to get. The id itself has to
    // wait until every edge has been read, as a later one may hold the number that would be
    // chosen.
    if(!hasId)
        mEdgesWithoutId.push_back(mDocument.edges().size());
    mDocument.edges().push_back(std::move(edge));
    return Frame{Kind::Edge, true, mDocument.edges().size() - 1};
}

void Parser::readAttValue(const XmlStartTag& tag, const Frame& parent)
{
    std::string column, text;
    bool hasColumn = false, hasValue = false;
    tag.forEachAttribute([&](std::string_view name, std::string_view value) {
        // GEXF 1.0 named the column with "id"; later versions with "for", which wins.
        if(name == "for" || (name == "id" && !hasColumn))
        {
            // With id="0" before for="1", the 0 is stored first and then overwritten; with the two
            // in the other order, hasColumn keeps the id out. Both give column 1.
            column = value;
            hasColumn = true;
        }
        else if(name == "value")
        {
            text = value;
            hasValue = true;
        }
    });
    if(!hasColumn)
        refuse("<attvalue> without for");
    if(!hasValue)
        refuse("<attvalue> without value");
    // The frame tells which list and which columns apply, so the same column id can mean one thing
    // for a node and another for an edge.
    if(parent.edges)
    {
        // Looked up first to refuse with a line number instead of letting the setter's
        // std::invalid_argument through. Columns must thus be declared earlier in the document
        // than the values that use them.
        if(mDocument.findEdgeColumn(column) == nullptr)
            refuse("<attvalue> for an undeclared edge attribute column '" + column + "'");
        // A second value for the same column of the same element replaces the first.
        mDocument.setEdgeValue(mDocument.edges()[parent.element], column, std::move(text));
    }
    else
    {
        if(mDocument.findNodeColumn(column) == nullptr)
            refuse("<attvalue> for an undeclared node attribute column '" + column + "'");
        mDocument.setNodeValue(mDocument.nodes()[parent.element], column, std::move(text));
    }
}

// Works in two passes: first all ids written in the document are gathered, then the gaps are
// filled around them. Ids that were written are never changed, even if they repeat.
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
        // Both sequences ascend, so one cursor is enough to tell the unnamed edges apart. Their
        // empty ids stay out of `used`.
        if(next < mEdgesWithoutId.size() && mEdgesWithoutId[next] == position)
            ++next;
        else
            used.insert(edges[position].id);
    }
    for(std::size_t position : mEdgesWithoutId)
    {
        std::string id = std::to_string(position);
        // For three edges with no id, id "0" and no id, position 0 finds "0" taken and gets "0-1",
        // while position 2 gets "2".
        for(unsigned n = 1; used.count(id) != 0; ++n)
            id = std::to_string(position) + "-" + std::to_string(n);
        // Inserted as a copy before the move below empties the string.
        used.insert(id);
        edges[position].id = std::move(id);
    }
}

filekit::XmlParseOptions parseOptions()
{
    filekit::XmlParseOptions options;
    options.maxDepth = kMaxDepth;
    options.doctypeMessage = "a DOCTYPE declaration is not accepted in a GEXF document";
    options.emptyMessage = "the document is empty";
    return options;
}

// Runs `parse` on a new parser and turns a refusal or an XML error into the reader's
// std::runtime_error: "<operation>: <name>:<line>: <reason>" (no line where there is none).
template <typename Parse>
Document read(const std::string& operation, const std::string& name, const Parse& parse)
{
    // A new parser for each document, as frames, default edge type and pending column must not
    // carry over from one to the next.
    Parser parser;
    try
    {
        parse(parser);
        // Runs inside the try block because finish can refuse as well.
        return parser.finish();
    }
    catch(const filekit::XmlError& e)
    {
        std::string text = operation + ": " + name + ":";
        // Open and read failures concern the file and not a place in its text, so no line is
        // added.
        if(e.stage() == filekit::XmlError::Stage::Open)
            throw std::runtime_error(text + " cannot open: " + e.what());
        if(e.stage() == filekit::XmlError::Stage::Read)
            throw std::runtime_error(text + " cannot read: " + e.what());
        // A line of 0 means that none is known, as for an empty document.
        if(e.line() > 0)
            text += std::to_string(e.line()) + ":";
        throw std::runtime_error(text + " " + e.what());
    }
    catch(const filekit::XmlRefusal& refusal)
    {
        // Refusals made during the parse have become an XmlError by now; this one comes from
        // finish.
        throw std::runtime_error(operation + ": " + name + ": " + refusal.message);
    }
}

} // namespace

Document readFile(const std::string& path)
{
    // Built once, on the first call, and shared by later ones; the parser only keeps a reference
    // to it, so it must outlive the parse.
    static const filekit::XmlParseOptions options = parseOptions();
    return read("gexf::readFile", path, [&](Parser& parser) { filekit::parseXmlFile(path, parser, options); });
}

Document readMemory(const std::string& text, const std::string& name)
{
    static const filekit::XmlParseOptions options = parseOptions();
    // `name` is only a label for messages here; the whole text is passed on in one call and no
    // file is opened.
    return read("gexf::readMemory", name, [&](Parser& parser) { filekit::parseXmlMemory(text, name, parser, options); });
}

} // namespace gexf
