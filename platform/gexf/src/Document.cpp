// The GEXF document model: columns with their id index, elements and value look-up.
#include <gexf/Document.hpp>

#include <limits>
#include <stdexcept>

namespace gexf {

namespace {

/// Values an element may have before it keeps an index of them.
constexpr std::size_t kIndexedFrom = 8;

} // namespace

// The index is held by unique_ptr and has to be copied explicitly. It stores positions in mValues
// rather than pointers, so the copied map fits the copied vector as it is.
Element::Element(const Element& other)
    : id(other.id), label(other.label), hasLabel(other.hasLabel), mValues(other.mValues),
      mIndex(other.mIndex ? std::make_unique<std::unordered_map<std::uint32_t, std::uint32_t>>(*other.mIndex) : nullptr)
{}

// Copies into a temporary and then moves that in, so an exception while copying leaves this
// element unchanged.
Element& Element::operator=(const Element& other)
{
    if(this != &other)
        *this = Element(other);
    return *this;
}

// Scans the values until the index exists, then uses the index alone; each value must therefore be
// in it from then on. The pointer leads into mValues and may dangle once a further value is
// appended.
const Value* Element::find(std::uint32_t column) const
{
    if(mIndex)
    {
        auto found = mIndex->find(column);
        return found == mIndex->end() ? nullptr : &mValues[found->second];
    }
    for(const Value& value : mValues)
        if(value.column == column)
            return &value;
    return nullptr;
}

void Element::set(std::uint32_t column, std::string text)
{
    // The cast is sound because this element is not const here; find is merely shared with the
    // const callers.
    if(Value* value = const_cast<Value*>(find(column)))
    {
        value->text = std::move(text);
        return;
    }
    // find returned null, so the column is new to this element. That keeps columns unique in
    // mValues, and the emplace calls below never meet an existing key.
    mValues.push_back(Value{column, std::move(text)});
    if(mIndex)
        mIndex->emplace(column, static_cast<std::uint32_t>(mValues.size() - 1));
    else if(mValues.size() >= kIndexedFrom)
    {
        // The value that brings the count to kIndexedFrom builds the index over all of them: with
        // eight values, positions 0 to 7. A ninth is then entered by the branch above at position
        // 8.
        mIndex = std::make_unique<std::unordered_map<std::uint32_t, std::uint32_t>>();
        for(std::uint32_t i = 0; i < mValues.size(); ++i)
            mIndex->emplace(mValues[i].column, i);
    }
}

void Document::ColumnList::add(Column column)
{
    if(positions.count(column.id) != 0)
        throw std::invalid_argument(std::string("gexf::Document: a ") + what + " column with id '" + column.id +
                                    "' exists already");
    // Positions are stored in 32 bits, here and in each Value, so the count must not outgrow them.
    if(columns.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::invalid_argument(std::string("gexf::Document: too many ") + what + " columns");
    // The id is copied into the map before the column is moved away, and the size before the push
    // is the position the column will get: the first column gets 0.
    positions.emplace(column.id, static_cast<std::uint32_t>(columns.size()));
    columns.push_back(std::move(column));
}

const Column* Document::ColumnList::find(std::string_view id) const
{
    auto found = positions.find(id);
    return found == positions.end() ? nullptr : &columns[found->second];
}

// The list itself stays unchanged; the id is turned into a position, and only that position is
// stored in the element.
void Document::ColumnList::set(Element& element, std::string_view columnId, std::string text) const
{
    auto found = positions.find(columnId);
    if(found == positions.end())
        throw std::invalid_argument(std::string("gexf::Document: no ") + what + " column with id '" +
                                    std::string(columnId) + "'");
    element.set(found->second, std::move(text));
}

const std::string& Document::ColumnList::value(const Element& element, std::string_view columnId) const
{
    // Results are returned by reference, so the text for an unknown column must outlive the call.
    static const std::string empty;
    auto found = positions.find(columnId);
    if(found == positions.end())
        return empty;
    if(const Value* value = element.find(found->second))
        return value->text;
    // This refers to the column's own string, so declaring another column may invalidate it.
    return columns[found->second].defaultValue;
}

// Unlike `value`, this lets a caller tell an element that has no value from one whose value is
// empty or equals the default.
const std::string* Document::ColumnList::own(const Element& element, std::string_view columnId) const
{
    auto found = positions.find(columnId);
    if(found == positions.end())
        return nullptr;
    const Value* value = element.find(found->second);
    return value ? &value->text : nullptr;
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

const std::string* Document::findNodeValue(const Node& node, std::string_view columnId) const
{
    return mNodeColumns.own(node, columnId);
}

const std::string* Document::findEdgeValue(const Edge& edge, std::string_view columnId) const
{
    return mEdgeColumns.own(edge, columnId);
}

} // namespace gexf
