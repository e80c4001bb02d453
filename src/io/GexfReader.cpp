// The GEXF reader: the GEXF layer reads the whole document; this maps its nodes, edges and values
// onto elements of the type registries and only then replaces the graph's contents.
#include <tessal/io/GexfReader.hpp>

#include <tessal/EdgeTypeManager.hpp>
#include <tessal/Log.hpp>
#include <tessal/VertexTypeManager.hpp>

#include <gexf/Reader.hpp>

#include <map>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace tessal {
namespace io {

namespace {

/// The ids of the class and the label column of one element class; empty = no such column.
struct KnownColumns
{
    std::string classColumn;
    std::string labelColumn;
};

/// Columns are recognised by their titles, "class"/"CLASS" and "label"/"LABEL"; a later match
/// replaces an earlier one.
KnownColumns findColumns(const std::vector<gexf::Column>& columns, const char* element)
{
    KnownColumns known;
    for(const gexf::Column& column : columns)
    {
        if(column.title == "class" || column.title == "CLASS")
            known.classColumn = column.id;
        else if(column.title == "label" || column.title == "LABEL")
            known.labelColumn = column.id;
    }
    if(known.classColumn.empty())
        TESSAL_LOG_TEXT(Warning, "No " + std::string(element) + " attribute 'class' found");
    if(known.labelColumn.empty())
        TESSAL_LOG_TEXT(Warning, "No " + std::string(element) + " attribute 'label' found");
    return known;
}

/// The label and the type name of one node or edge. The label is its value in the label column;
/// without one its GEXF label, else the column's default. The type is its value in the class
/// column (or that column's default); without one, the registry's default type.
template <typename Element, typename Own, typename Value>
std::pair<std::string, std::string> labelAndType(const Element& element, const KnownColumns& columns,
                                                 const std::string& defaultType, const Own& own, const Value& value)
{
    std::string label;
    const std::string* labelValue = columns.labelColumn.empty() ? nullptr : own(element, columns.labelColumn);
    if(labelValue)
        label = *labelValue;
    else if(element.hasLabel)
        label = element.label;
    else if(!columns.labelColumn.empty())
        label = value(element, columns.labelColumn);
    std::string type = columns.classColumn.empty() ? std::string() : value(element, columns.classColumn);
    if(type.empty())
        type = defaultType;
    return {std::move(label), std::move(type)};
}

/// Restores the registered attributes of elements from their values in the file. The attribute
/// lists are looked up once per type name during one read.
template <typename Manager, typename ElementPtr>
class AttributeRestorer
{
public:
    explicit AttributeRestorer(Manager& manager) : mManager(manager) {}

    /// For every attribute of the element's type (with the copies under older ids), in list
    /// order: a non-empty value in the file is handed to the attribute's deserialise callback.
    /// \throws whatever the callback (or the callback look-up) throws
    template <typename Value>
    void restore(const ElementPtr& element, const Value& value)
    {
        const std::string className = element->getClassName();
        auto found = mAttributes.find(className);
        if(found == mAttributes.end())
            found = mAttributes.emplace(className, mManager.getAttributes(className, true)).first;
        for(const Attribute& attribute : found->second)
        {
            const std::string& text = value(attribute.id);
            if(text.empty())
                continue;
            AttributeSerializationCallbacks callbacks = mManager.getAttributeSerializationCallbacks(attribute);
            (element.get()->*callbacks.deserializeFunction)(text);
        }
    }

private:
    Manager& mManager;
    std::map<std::string, std::vector<Attribute>> mAttributes;
};

/// GEXF node id to the position of its node in the document (a repeated id names its last
/// node): an open-addressing table of positions whose keys are the nodes' own ids, so that a
/// look-up touches the table and the node only.
class NodeIndex
{
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    /// Indexes the nodes; the id of every node that repeats an earlier one goes to `repeated`.
    NodeIndex(const std::vector<gexf::Node>& nodes, std::vector<std::string>& repeated) : mNodes(nodes)
    {
        std::size_t size = 16;
        while(size < 2 * nodes.size())
            size *= 2;
        mSlots.assign(size, kEmpty);
        for(std::size_t i = 0; i < nodes.size(); ++i)
        {
            std::size_t& slot = mSlots[slotOf(nodes[i].id)];
            if(slot != kEmpty)
                repeated.push_back(nodes[i].id);
            slot = i;
        }
    }

    /// The position of the node with this id, or npos.
    std::size_t find(std::string_view id) const
    {
        const std::size_t position = mSlots[slotOf(id)];
        return position == kEmpty ? npos : position;
    }

private:
    static constexpr std::size_t kEmpty = npos;

    // The slot that holds `id`, or the empty slot where it would go.
    std::size_t slotOf(std::string_view id) const
    {
        const std::size_t mask = mSlots.size() - 1;
        for(std::size_t slot = std::hash<std::string_view>()(id) & mask;; slot = (slot + 1) & mask)
            if(mSlots[slot] == kEmpty || mNodes[mSlots[slot]].id == id)
                return slot;
    }

    const std::vector<gexf::Node>& mNodes;
    std::vector<std::size_t> mSlots;
};

} // namespace

void GexfReader::read(const std::string& filename, BaseGraph::Ptr graph)
{
    if(!graph)
        throw std::invalid_argument("tessal::io::GexfReader::read: null pointer given as graph to read '" + filename +
                                    "' into");
    // Everything up to the clearing of the graph works on the document and on new elements only,
    // so a file that is refused leaves the graph as it was.
    const gexf::Document document = gexf::readFile(filename);
    const std::vector<gexf::Node>& nodes = document.nodes();
    const std::vector<gexf::Edge>& edges = document.edges();

    std::vector<std::string> repeatedIds;
    const NodeIndex nodeIndex(nodes, repeatedIds);
    const auto endOf = [&](const gexf::Edge& edge, const std::string& nodeId, const char* end) {
        const std::size_t found = nodeIndex.find(nodeId);
        if(found == NodeIndex::npos)
            throw std::runtime_error("tessal::io::GexfReader::read: cannot add edge '" + edge.id + "' of '" + filename +
                                     "' since its " + end + " node '" + nodeId + "' is not defined");
        return found;
    };
    std::vector<std::pair<std::size_t, std::size_t>> ends;
    ends.reserve(edges.size());
    for(const gexf::Edge& edge : edges)
    {
        const std::size_t source = endOf(edge, edge.source, "source");
        ends.emplace_back(source, endOf(edge, edge.target, "target"));
    }

    const KnownColumns nodeColumns = findColumns(document.nodeColumns(), "node");
    const KnownColumns edgeColumns = findColumns(document.edgeColumns(), "edge");
    for(const std::string& id : repeatedIds)
        TESSAL_LOG_TEXT(Warning, "Node id '" + id + "' is given to more than one node; edges name the last of them");
    const auto nodeValue = [&](const gexf::Node& node, const std::string& column) -> const std::string& {
        return document.nodeValue(node, column);
    };
    const auto ownNodeValue = [&](const gexf::Node& node, const std::string& column) {
        return document.findNodeValue(node, column);
    };
    const auto edgeValue = [&](const gexf::Edge& edge, const std::string& column) -> const std::string& {
        return document.edgeValue(edge, column);
    };
    const auto ownEdgeValue = [&](const gexf::Edge& edge, const std::string& column) {
        return document.findEdgeValue(edge, column);
    };

    VertexTypeManager& vertexTypes = *VertexTypeManager::getInstance();
    EdgeTypeManager& edgeTypes = *EdgeTypeManager::getInstance();

    Vertex::PtrList vertices;
    vertices.reserve(nodes.size());
    for(const gexf::Node& node : nodes)
    {
        auto [label, type] = labelAndType(node, nodeColumns, vertexTypes.getDefaultType(), ownNodeValue, nodeValue);
        try
        {
            vertices.push_back(vertexTypes.createVertex(type, label, true));
        }
        catch(const std::exception& e)
        {
            TESSAL_LOG_TEXT(Warning, "Unsupported vertex type: '" + type + "' -- will use a placeholder node: " + e.what());
            // NOLINTNEXTLINE(performance-inefficient-string-concatenation): once per vertex that falls back
            vertices.push_back(std::make_shared<Vertex>("Instance of unsupported vertex type: " + type + ": " + label));
        }
    }

    Edge::PtrList newEdges;
    newEdges.reserve(edges.size());
    for(std::size_t i = 0; i < edges.size(); ++i)
    {
        auto [label, type] = labelAndType(edges[i], edgeColumns, edgeTypes.getDefaultType(), ownEdgeValue, edgeValue);
        const Vertex::Ptr& source = vertices[ends[i].first];
        const Vertex::Ptr& target = vertices[ends[i].second];
        try
        {
            newEdges.push_back(edgeTypes.createEdge(type, source, target, label, true));
        }
        catch(const std::exception& e)
        {
            TESSAL_LOG_TEXT(Warning, "Unsupported edge type: '" + type + "' -- will use a placeholder edge: " + e.what());
            std::string supported = "Supported types are: ";
            for(const std::string& name : edgeTypes.getSupportedTypes())
                supported += name + ",";
            TESSAL_LOG_TEXT(Warning, supported);
            newEdges.push_back(std::make_shared<Edge>(
                // NOLINTNEXTLINE(performance-inefficient-string-concatenation): once per edge that falls back
                source, target, "Instance of unsupported edge type: " + type + ": " + label));
        }
    }

    // The attributes are restored before the graph is touched, so a value that its deserialise
    // callback rejects leaves the graph as it was.
    AttributeRestorer<VertexTypeManager, Vertex::Ptr> vertexAttributes(vertexTypes);
    for(std::size_t i = 0; i < nodes.size(); ++i)
        vertexAttributes.restore(vertices[i], [&](const std::string& column) -> const std::string& {
            return document.nodeValue(nodes[i], column);
        });
    AttributeRestorer<EdgeTypeManager, Edge::Ptr> edgeAttributes(edgeTypes);
    for(std::size_t i = 0; i < edges.size(); ++i)
        edgeAttributes.restore(newEdges[i], [&](const std::string& column) -> const std::string& {
            return document.edgeValue(edges[i], column);
        });

    graph->clear();
    for(const Vertex::Ptr& vertex : vertices)
        graph->addVertex(vertex);
    for(const Edge::Ptr& edge : newEdges)
        graph->addEdge(edge);
}

} // namespace io
} // namespace tessal
