// The GEXF document model: columns with their id index, elements and value look-up.
#include <gexf/Document.hpp>

#include <limits>
#include <stdexcept>

namespace gexf {

void Document::ColumnList::add(Column column)
{
    if(positions.count(column.id) != 0)
        throw std::invalid_argument(std::string("gexf::Document: a ") + what + " column with id '" + column.id +
                                    "' exists already");
    if(columns.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::invalid_argument(std::string("gexf::Document: too many ") + what + " columns");
    positions.emplace(column.id, static_cast<std::uint32_t>(columns.size()));
    columns.push_back(std::move(column));
}

const Column* Document::ColumnList::find(std::string_view id) const
{
    auto found = positions.find(id);
    return found == positions.end() ? nullptr : &columns[found->second];
}

void Document::ColumnList::set(Element& element, std::string_view columnId, std::string text) const
{
    auto found = positions.find(columnId);
    if(found == positions.end())
        throw std::invalid_argument(std::string("gexf::Document: no ") + what + " column with id '" +
                                    std::string(columnId) + "'");
    for(Value& value : element.mValues)
        if(value.column == found->second)
        {
            value.text = std::move(text);
            return;
        }
    element.mValues.push_back(Value{found->second, std::move(text)});
}

const std::string& Document::ColumnList::value(const Element& element, std::string_view columnId) const
{
    static const std::string empty;
    auto found = positions.find(columnId);
    if(found == positions.end())
        return empty;
    for(const Value& value : element.mValues)
        if(value.column == found->second)
            return value.text;
    return columns[found->second].defaultValue;
}

void Document::addNodeColumn(Column column)
{
    mNodeColumns.add(std::move(column));
}

void Document::addEdgeColumn(Column column)
{
    mEdgeColumns.add(std::move(column));
}

Node& Document::addNode(std::string id)
{
    mNodes.emplace_back();
    mNodes.back().id = std::move(id);
    return mNodes.back();
}

Edge& Document::addEdge(std::string id, std::string source, std::string target)
{
    mEdges.emplace_back();
    Edge& edge = mEdges.back();
    edge.id = std::move(id);
    edge.source = std::move(source);
    edge.target = std::move(target);
    return edge;
}

void Document::setNodeValue(Node& node, std::string_view columnId, std::string text)
{
    mNodeColumns.set(node, columnId, std::move(text));
}

void Document::setEdgeValue(Edge& edge, std::string_view columnId, std::string text)
{
    mEdgeColumns.set(edge, columnId, std::move(text));
}

const std::string& Document::nodeValue(const Node& node, std::string_view columnId) const
{
    return mNodeColumns.value(node, columnId);
}

const std::string& Document::edgeValue(const Edge& edge, std::string_view columnId) const
{
    return mEdgeColumns.value(edge, columnId);
}

} // namespace gexf
