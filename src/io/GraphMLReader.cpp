// Reading GraphML: the shared libxml2 set-up streams the file through callbacks that keep only what
// the graph needs, the elements are made as their end tags pass, and the graph is touched only once
// the whole file has been parsed.
#include <tessal/io/GraphMLReader.hpp>

#include <tessal/EdgeTypeManager.hpp>
#include <tessal/Log.hpp>
#include <tessal/VertexTypeManager.hpp>

#include <filekit/XmlParser.hpp>

#include <map>
#include <stdexcept>
#include <unordered_map>

namespace tessal {
namespace io {

namespace {

const char* const kRead = "tessal::io::GraphMLReader::read";
const std::string_view kGraphMLNamespace = "http://graphml.graphdrawing.org/xmlns";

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

/// What the parser's callbacks keep of a GraphML document: the key declarations, the vertices made
/// from the node elements and the edges made from the edge elements with the ids of their ends,
/// both in the document order of their start tags. Graphs nested in nodes or edges (group nodes)
/// are read into the same lists, so the file's graph comes out flattened. The messages about
/// elements that could not be made are kept, to be logged once the file has turned out
/// well-formed.
class Content : public filekit::XmlContent
{
public:
    struct PendingEdge
    {
        Edge::Ptr edge; ///< null when it could not be made
        std::string source;
        std::string target;
        std::string failure; ///< why it could not be made
    };

    explicit Content(const GraphMLReader& reader) : mReader(reader) {}

    /// One slot per node element; null where the vertex could not be made.
    Vertex::PtrList vertices;
    std::unordered_map<std::string, Vertex::Ptr> ids;
    std::vector<PendingEdge> edges;
    /// Priority-3 messages about nodes (failures, repeated ids), in document order.
    std::vector<std::string> nodeMessages;
    /// Elements of GraphML that a graph of vertices and edges cannot hold.
    std::size_t hyperedges = 0;
    std::size_t ports = 0;

    void startElement(const filekit::XmlStartTag& tag) override
    {
        Frame frame{Kind::Ignored, 0};
        const Kind parent = mFrames.empty() ? Kind::None : mFrames.back().kind;
        // Markup inside a data element only adds its text.
        if(parent == Kind::Data || parent == Kind::InData)
            frame.kind = Kind::InData;
        else if(parent == Kind::Ignored)
            frame.kind = Kind::Ignored;
        else
        {
            // Files without the GraphML namespace (several libraries and hand-written files write
            // them) are read alike; elements of other namespaces are not GraphML's.
            const bool graphml = tag.uri().empty() || tag.uri() == kGraphMLNamespace;
            const std::string_view name = graphml ? tag.name() : std::string_view();
            switch(parent)
            {
            case Kind::None:
                if(tag.name() != "graphml")
                    filekit::refuseXml("not a GraphML document: the root element is <" + std::string(tag.name()) + ">");
                if(!graphml)
                    filekit::refuseXml("not a GraphML document: <graphml> is in the namespace '" +
                                       std::string(tag.uri()) + "'");
                frame.kind = Kind::Root;
                break;
            case Kind::Root:
                if(name == "key")
                    declareKey(tag);
                else if(name == "graph" && !mGraphSeen)
                {
                    mGraphSeen = true;
                    frame.kind = Kind::Graph;
                }
                break;
            case Kind::Graph:
                if(name == "key" && mFrames.size() == 2)
                    declareKey(tag);
                else if(name == "node" || name == "edge")
                    frame = beginElement(name == "node" ? Kind::Node : Kind::Edge, tag);
                else if(name == "hyperedge")
                    ++hyperedges;
                break;
            case Kind::Node:
            case Kind::Edge:
                if(name == "data")
                {
                    frame.kind = Kind::Data;
                    mDataKey = tag.attribute("key");
                    mDataText.clear();
                }
                else if(name == "graph")
                    frame.kind = Kind::Graph;
                else if(name == "port")
                {
                    ++ports;
                    frame.kind = Kind::Port;
                }
                break;
            case Kind::Port:
                if(name == "port")
                {
                    ++ports;
                    frame.kind = Kind::Port;
                }
                break;
            default:
                break;
            }
        }
        mFrames.push_back(frame);
    }

    void endElement() override
    {
        const Frame frame = mFrames.back();
        mFrames.pop_back();
        if(frame.kind == Kind::Data)
        {
            if(mDataKey)
                element(mFrames.back().level).data.emplace_back(std::move(*mDataKey), std::move(mDataText));
        }
        else if(frame.kind == Kind::Node || frame.kind == Kind::Edge)
            finishElement(frame);
    }

    void characters(std::string_view text) override
    {
        if(!mFrames.empty() && (mFrames.back().kind == Kind::Data || mFrames.back().kind == Kind::InData))
            mDataText.append(text.data(), text.size());
    }

private:
    enum class Kind
    {
        None,
        Root,
        Graph,
        Node,
        Edge,
        Data,
        InData,
        Port,
        Ignored
    };

    struct Frame
    {
        Kind kind;
        /// Node, Edge: the nesting level of the element (its place among the open ones).
        std::size_t level;
        /// Node, Edge: its slot in the vertex or edge list.
        std::size_t slot = 0;
    };

    /// The element being read at a nesting level; the objects are kept for the next element at
    /// that level, so that their buffers are reused.
    GraphMLReader::Element& element(std::size_t level) { return mElements[level]; }

    void declareKey(const filekit::XmlStartTag& tag)
    {
        // Keys after the first node or edge come too late to say which data is which.
        if(mKeysChosen)
            return;
        KeyDeclaration key;
        bool hasId = false;
        tag.forEachAttribute([&](std::string_view name, std::string_view value) {
            if(name == "id")
            {
                key.id = value;
                hasId = true;
            }
            else if(name == "for")
                key.domain = value;
            else if(name == "attr.name")
                key.name = value;
        });
        if(hasId)
            mKeys.push_back(std::move(key));
    }

    Frame beginElement(Kind kind, const filekit::XmlStartTag& tag)
    {
        if(!mKeysChosen)
        {
            mNodeKeys = dataKeys(mKeys, "node");
            mEdgeKeys = dataKeys(mKeys, "edge");
            mKeysChosen = true;
        }
        const std::size_t level = mOpenElements++;
        if(mElements.size() <= level)
            mElements.resize(level + 1);
        GraphMLReader::Element& current = element(level);
        current.id.reset();
        current.source.reset();
        current.target.reset();
        current.data.clear();
        current.line = static_cast<unsigned long>(tag.line());
        tag.forEachAttribute([&](std::string_view name, std::string_view value) {
            if(name == "id")
                current.id = std::string(value);
            else if(name == "source")
                current.source = std::string(value);
            else if(name == "target")
                current.target = std::string(value);
        });
        Frame frame{kind, level};
        if(kind == Kind::Node)
        {
            frame.slot = vertices.size();
            vertices.emplace_back();
        }
        else
        {
            frame.slot = edges.size();
            edges.emplace_back();
        }
        return frame;
    }

    void finishElement(const Frame& frame)
    {
        GraphMLReader::Element& current = element(frame.level);
        --mOpenElements;
        if(frame.kind == Kind::Node)
            try
            {
                GraphMLReader::GraphMLNode node = mReader.getNode(current, mNodeKeys);
                auto entry = ids.try_emplace(std::move(node.id), node.vertex);
                if(!entry.second)
                {
                    // Edges then name the later node of the id, as they always did.
                    nodeMessages.push_back("Node id '" + entry.first->first +
                                           "' is given to more than one node; edges name the last of them");
                    entry.first->second = node.vertex;
                }
                vertices[frame.slot] = std::move(node.vertex);
            }
            catch(const std::exception& e)
            {
                nodeMessages.push_back(std::string("Failed to extract node from graphml: ") + e.what());
            }
        else
        {
            PendingEdge& pending = edges[frame.slot];
            try
            {
                GraphMLReader::GraphMLEdge edge = mReader.getEdge(current, mEdgeKeys);
                pending.edge = std::move(edge.edge);
                pending.source = std::move(edge.source);
                pending.target = std::move(edge.target);
            }
            catch(const std::exception& e)
            {
                pending.failure = e.what();
            }
        }
    }

    const GraphMLReader& mReader;
    std::vector<Frame> mFrames;
    bool mGraphSeen = false;
    std::vector<KeyDeclaration> mKeys;
    bool mKeysChosen = false;
    GraphMLReader::DataKeys mNodeKeys;
    GraphMLReader::DataKeys mEdgeKeys;
    std::vector<GraphMLReader::Element> mElements;
    std::size_t mOpenElements = 0;
    std::optional<std::string> mDataKey;
    std::string mDataText;
};

/// Parses the file into `content`.
/// \throws std::runtime_error naming the file when it cannot be opened or read, is not a regular
///         file, is not a well-formed XML document or not a GraphML document
void parse(const std::string& filename, Content& content)
{
    try
    {
        filekit::parseXmlFile(filename, content);
    }
    catch(const filekit::XmlError& e)
    {
        switch(e.stage())
        {
        case filekit::XmlError::Stage::Open:
            throw std::runtime_error(std::string(kRead) + ": cannot open '" + filename + "': " + e.what());
        case filekit::XmlError::Stage::Read:
            throw std::runtime_error(std::string(kRead) + ": cannot read '" + filename + "': " + e.what());
        case filekit::XmlError::Stage::Parse:
            break;
        }
        throw std::runtime_error(std::string(kRead) + ": cannot parse '" + filename + "': line " +
                                 std::to_string(e.line()) + ": " + e.what());
    }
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

/// The text of the element's first data with the key, or null (the empty key matches none).
const std::string* findData(const GraphMLReader::Element& element, const std::string& key)
{
    if(!key.empty())
        for(const auto& data : element.data)
            if(data.first == key)
                return &data.second;
    return nullptr;
}

/// The text of the element's first data with the key, or the empty text.
const std::string& dataText(const GraphMLReader::Element& element, const std::string& key)
{
    static const std::string none;
    const std::string* text = findData(element, key);
    return text ? *text : none;
}

/// Makes an element of the type that the data names (the registry's default type when it names
/// none), with its label (`unlabelled` when it has no label data), UUID and the registered
/// attributes of `attributeType(element, type)`.
template <typename Manager, typename Create, typename AttributeType>
auto makeElement(Manager* manager, const GraphMLReader::Element& data, const GraphMLReader::DataKeys& keys,
                 const std::string& unlabelled, const Create& create, const AttributeType& attributeType)
{
    std::string type = dataText(data, keys.type);
    // Files of other tools carry no class: their elements are of the default type.
    if(type.empty())
        type = manager->getDefaultType();
    const std::string* label = findData(data, keys.label);
    auto element = create(type, label ? *label : unlabelled);

    const std::string& uuid = dataText(data, keys.uuid);
    if(!uuid.empty())
        element->setUuid(uuid);

    for(const Attribute& attribute : manager->getAttributes(attributeType(element, type), true))
    {
        const std::string& value = dataText(data, attribute.id);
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
    // A node without label data is named by its id, as the files of other tools name their nodes
    // (and this keeps the names through a round trip, whose writer numbers the nodes anew).
    result.vertex = makeElement(
        manager, node, keys, result.id,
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
        manager, edge, keys, std::string(),
        [manager](const std::string& type, const std::string& label) { return manager->createEdge(type, label, true); },
        [](const Edge::Ptr& created, const std::string&) { return created->getClassName(); });
    return result;
}

void GraphMLReader::read(const std::string& filename, BaseGraph::Ptr graph)
{
    if(!graph)
        throw std::invalid_argument(std::string(kRead) + ": null pointer given as graph to read '" + filename + "' into");

    // Make every element first; the graph is touched only once the whole file has been read.
    Content content(*this);
    parse(filename, content);

    if(content.hyperedges != 0 || content.ports != 0)
        TESSAL_LOG_TEXT(Warning, "Passed over " + std::to_string(content.hyperedges) + " <hyperedge> and " +
                                     std::to_string(content.ports) + " <port> elements of '" + filename +
                                     "', which a graph of vertices and edges cannot hold");
    for(const std::string& message : content.nodeMessages)
        TESSAL_LOG_TEXT(Warning, message);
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
    {
        if(!vertex)
            continue;
        try
        {
            graph->addVertex(vertex);
        }
        catch(const std::exception& e)
        {
            TESSAL_LOG_TEXT(Warning, "Failed to extract node from graphml: " + std::string(e.what()));
        }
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
