// Reading GraphML: the shared libxml2 set-up streams the file through callbacks that turn its node
// and edge elements into records, the elements are made from the records as their end tags pass,
// and the graph is touched only once the whole file has been parsed.
#include <tessal/io/GraphMLReader.hpp>

#include <tessal/EdgeTypeManager.hpp>
#include <tessal/Log.hpp>
#include <tessal/VertexTypeManager.hpp>

#include <filekit/XmlParser.hpp>

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <stdexcept>
#include <string_view>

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

/// GraphML node id to the vertex made for it: open addressing over one array of slots that hold
/// each id's hash, so that a look-up (two per edge) touches one slot and compares text only on a
/// hash that matches.
class NodeIds
{
public:
    /// Maps `id` to `vertex`; returns false (and maps it to `vertex` all the same) when the id was
    /// mapped already.
    bool insert(std::string id, Vertex::Ptr vertex)
    {
        if(2 * (mEntries.size() + 1) > mSlots.size())
            grow();
        const std::size_t hash = std::hash<std::string_view>()(id);
        Slot& slot = mSlots[slotOf(id, hash)];
        if(slot.entry != kEmpty)
        {
            mEntries[slot.entry].second = std::move(vertex);
            return false;
        }
        slot = Slot{hash, static_cast<std::uint32_t>(mEntries.size())};
        mEntries.emplace_back(std::move(id), std::move(vertex));
        return true;
    }

    /// The vertex of `id`, or null.
    const Vertex::Ptr* find(std::string_view id) const
    {
        if(mSlots.empty())
            return nullptr;
        const Slot& slot = mSlots[slotOf(id, std::hash<std::string_view>()(id))];
        return slot.entry == kEmpty ? nullptr : &mEntries[slot.entry].second;
    }

private:
    static constexpr std::uint32_t kEmpty = static_cast<std::uint32_t>(-1);
    struct Slot
    {
        std::size_t hash = 0;
        std::uint32_t entry = kEmpty;
    };

    /// The slot that holds `id`, or the empty one where it would go.
    std::size_t slotOf(std::string_view id, std::size_t hash) const
    {
        const std::size_t mask = mSlots.size() - 1;
        for(std::size_t at = hash & mask;; at = (at + 1) & mask)
        {
            const Slot& slot = mSlots[at];
            if(slot.entry == kEmpty || (slot.hash == hash && mEntries[slot.entry].first == id))
                return at;
        }
    }

    void grow()
    {
        std::vector<Slot> slots(mSlots.empty() ? 64 : 2 * mSlots.size());
        mSlots.swap(slots);
        const std::size_t mask = mSlots.size() - 1;
        for(const Slot& slot : slots)
            if(slot.entry != kEmpty)
            {
                std::size_t at = slot.hash & mask;
                while(mSlots[at].entry != kEmpty)
                    at = (at + 1) & mask;
                mSlots[at] = slot;
            }
    }

    std::vector<Slot> mSlots;
    std::vector<std::pair<std::string, Vertex::Ptr>> mEntries;
};

/// One node or edge element as the scanner met it, to be made into a vertex or an edge.
struct Record
{
    bool node = true;
    /// Its place among the nodes (or edges) of the file, in the order of their start tags.
    std::size_t slot = 0;
    GraphMLReader::Element element;
};

/// Where the scanner hands each record once its end tag has passed.
class RecordSink
{
public:
    virtual ~RecordSink() = default;
    virtual void take(Record& record) = 0;
};

/// The parser's callbacks for a GraphML document: they keep the key declarations and turn every
/// node and edge element into a record, the graphs nested in nodes or edges (group nodes) alike,
/// so the file's graph comes out flattened. No element of the graph is made here.
class Scanner : public filekit::XmlContent
{
public:
    explicit Scanner(RecordSink& sink) : mSink(sink) {}

    /// Elements of GraphML that a graph of vertices and edges cannot hold.
    std::size_t hyperedges = 0;
    std::size_t ports = 0;

    /// The keys of the type name, label and UUID of nodes and of edges; fixed once the first
    /// node or edge has been met, before its record is handed on.
    const GraphMLReader::DataKeys& nodeKeys() const { return mNodeKeys; }
    const GraphMLReader::DataKeys& edgeKeys() const { return mEdgeKeys; }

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
                if(name == "node" || name == "edge")
                    frame = beginElement(name == "node", tag);
                else if(name == "key" && mFrames.size() == 2)
                    declareKey(tag);
                else if(name == "hyperedge")
                    ++hyperedges;
                break;
            case Kind::Node:
            case Kind::Edge:
                if(name == "data")
                {
                    frame.kind = Kind::Data;
                    mHasDataKey = false;
                    tag.forEachAttribute([&](std::string_view attribute, std::string_view value) {
                        if(attribute == "key")
                        {
                            mDataKey.assign(value.data(), value.size());
                            mHasDataKey = true;
                        }
                    });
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
            if(mHasDataKey)
                addData(mFrames.back().level);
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
    };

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

    Frame beginElement(bool node, const filekit::XmlStartTag& tag)
    {
        if(!mKeysChosen)
        {
            mNodeKeys = dataKeys(mKeys, "node");
            mEdgeKeys = dataKeys(mKeys, "edge");
            mKeysChosen = true;
        }
        // The records of the open elements, one per nesting level, are kept for the next element
        // at that level, so that their texts keep their buffers.
        const std::size_t level = mOpenElements++;
        if(mOpen.size() <= level)
        {
            mOpen.resize(level + 1);
            mDataCounts.resize(level + 1);
        }
        Record& record = mOpen[level];
        record.node = node;
        record.slot = node ? mNodes++ : mEdges++;
        GraphMLReader::Element& current = record.element;
        current.id.reset();
        current.source.reset();
        current.target.reset();
        current.line = static_cast<unsigned long>(tag.line());
        mDataCounts[level] = 0;
        tag.forEachAttribute([&](std::string_view name, std::string_view value) {
            if(name == "id")
                current.id.emplace(value);
            else if(name == "source")
                current.source.emplace(value);
            else if(name == "target")
                current.target.emplace(value);
        });
        return Frame{node ? Kind::Node : Kind::Edge, level};
    }

    /// Keeps the data just read for the element at `level`, reusing the data objects there.
    void addData(std::size_t level)
    {
        std::vector<std::pair<std::string, std::string>>& data = mOpen[level].element.data;
        std::size_t& count = mDataCounts[level];
        if(count < data.size())
        {
            data[count].first.assign(mDataKey);
            data[count].second.assign(mDataText);
        }
        else
            data.emplace_back(mDataKey, mDataText);
        ++count;
    }

    void finishElement(const Frame& frame)
    {
        Record& record = mOpen[frame.level];
        record.element.data.resize(mDataCounts[frame.level]);
        --mOpenElements;
        mSink.take(record);
    }

    RecordSink& mSink;
    std::vector<Frame> mFrames;
    bool mGraphSeen = false;
    std::vector<KeyDeclaration> mKeys;
    bool mKeysChosen = false;
    GraphMLReader::DataKeys mNodeKeys;
    GraphMLReader::DataKeys mEdgeKeys;
    std::vector<Record> mOpen;
    /// Per nesting level: the data that the open element there has so far.
    std::vector<std::size_t> mDataCounts;
    std::size_t mOpenElements = 0;
    std::size_t mNodes = 0;
    std::size_t mEdges = 0;
    bool mHasDataKey = false;
    std::string mDataKey;
    std::string mDataText;
};

/// Makes the vertices and edges of the records, in slots by the order of the start tags, and maps
/// the node ids. Failures to make an element are kept as texts, to be logged once the file has
/// turned out well-formed.
class Builder
{
public:
    struct PendingEdge
    {
        Edge::Ptr edge; ///< null when it could not be made
        std::string source;
        std::string target;
        std::string failure; ///< why it could not be made
    };

    explicit Builder(const GraphMLReader& reader) : mReader(reader) {}

    /// One slot per node element; null where the vertex could not be made.
    Vertex::PtrList vertices;
    NodeIds ids;
    /// One per edge element.
    std::vector<PendingEdge> edges;
    /// Priority-3 messages about nodes (failures, repeated ids), in the order of their end tags.
    std::vector<std::string> nodeMessages;

    /// Makes the element of `record` with the keys in force.
    /// \throws what is not a std::exception (an attribute callback's own)
    void build(const Record& record, const GraphMLReader::DataKeys& nodeKeys, const GraphMLReader::DataKeys& edgeKeys)
    {
        if(record.node)
        {
            if(vertices.size() <= record.slot)
                vertices.resize(record.slot + 1);
            try
            {
                GraphMLReader::GraphMLNode node = mReader.getNode(record.element, nodeKeys);
                // A repeated id names the later node, as it always did.
                if(!ids.insert(node.id, node.vertex))
                    nodeMessages.push_back("Node id '" + node.id +
                                           "' is given to more than one node; edges name the last of them");
                vertices[record.slot] = std::move(node.vertex);
            }
            catch(const std::exception& e)
            {
                nodeMessages.push_back(std::string("Failed to extract node from graphml: ") + e.what());
            }
            return;
        }
        if(edges.size() <= record.slot)
            edges.resize(record.slot + 1);
        PendingEdge& pending = edges[record.slot];
        try
        {
            GraphMLReader::GraphMLEdge edge = mReader.getEdge(record.element, edgeKeys);
            pending.edge = std::move(edge.edge);
            pending.source = std::move(edge.source);
            pending.target = std::move(edge.target);
        }
        catch(const std::exception& e)
        {
            pending.failure = e.what();
        }
    }

private:
    const GraphMLReader& mReader;
};

/// Parses the file into `scanner`.
/// \throws std::runtime_error naming the file when it cannot be opened or read, is not a regular
///         file, is not a well-formed XML document or not a GraphML document
void parse(const std::string& filename, Scanner& scanner)
{
    try
    {
        filekit::parseXmlFile(filename, scanner);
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

/// Hands each record straight to the builder.
class DirectSink : public RecordSink
{
public:
    DirectSink(Builder& builder) : mBuilder(builder) {}
    void setScanner(const Scanner& scanner) { mScanner = &scanner; }
    void take(Record& record) override { mBuilder.build(record, mScanner->nodeKeys(), mScanner->edgeKeys()); }

private:
    Builder& mBuilder;
    const Scanner* mScanner = nullptr;
};

/// Parses the file and makes its elements into `builder`; returns the scanner's counts of what
/// was passed over (hyperedges, ports).
/// \throws as `parse`, and what `Builder::build` throws
std::pair<std::size_t, std::size_t> scanAndBuild(const std::string& filename, Builder& builder)
{
    DirectSink sink(builder);
    Scanner scanner(sink);
    sink.setScanner(scanner);
    parse(filename, scanner);
    return {scanner.hyperedges, scanner.ports};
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
    Builder content(*this);
    const auto [hyperedges, ports] = scanAndBuild(filename, content);

    if(hyperedges != 0 || ports != 0)
        TESSAL_LOG_TEXT(Warning, "Passed over " + std::to_string(hyperedges) + " <hyperedge> and " +
                                     std::to_string(ports) + " <port> elements of '" + filename +
                                     "', which a graph of vertices and edges cannot hold");
    for(const std::string& message : content.nodeMessages)
        TESSAL_LOG_TEXT(Warning, message);
    Edge::PtrList edges;
    edges.reserve(content.edges.size());
    for(Builder::PendingEdge& pending : content.edges)
    {
        if(!pending.edge)
        {
            TESSAL_LOG_TEXT(Warning, "Failed to extract edge from graphml: " + pending.failure);
            continue;
        }
        const Vertex::Ptr* source = content.ids.find(pending.source);
        const Vertex::Ptr* target = content.ids.find(pending.target);
        if(!source || !target)
        {
            // The text of std::map::at, as for every look-up of a node id that is not there.
            TESSAL_LOG_TEXT(Warning, "Failed to extract edge from graphml: map::at");
            continue;
        }
        pending.edge->setSourceVertex(*source);
        pending.edge->setTargetVertex(*target);
        edges.push_back(std::move(pending.edge));
    }
    content.edges.clear();
    content.ids = NodeIds();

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
