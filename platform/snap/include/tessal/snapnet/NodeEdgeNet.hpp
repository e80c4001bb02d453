// A directed multigraph network: nodes and edges with ids of their own, each carrying a data value,
// and per node the ids of its in-edges and out-edges in ascending order.
#ifndef SNAPNET_NODE_EDGE_NET_HPP
#define SNAPNET_NODE_EDGE_NET_HPP

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace snapnet {

/// Node and edge ids: counted from 0, separately for nodes and for edges.
typedef unsigned int Id;

namespace detail {

/// Makes room for one more element in `list`, growing it geometrically, so that the next
/// `push_back` cannot fail.
template <typename T>
void reserveOneMore(std::vector<T>& list)
{
    if (list.size() == list.capacity())
        list.reserve(std::max<std::size_t>(4, 2 * list.capacity()));
}

/// Ids in ascending order with room at the front: removing one of the first half moves the ids
/// before it up, one of the second half the ids after it down, so that removing from either end
/// (the first id, as clearing a graph in the order of its edges does) takes constant time.
class IdList
{
public:
    std::size_t size() const { return mIds.size() - mFront; }
    Id operator[](std::size_t index) const { return mIds[mFront + index]; }
    const Id* begin() const { return mIds.data() + mFront; }
    const Id* end() const { return mIds.data() + mIds.size(); }

    /// Makes room for one more id, so that the next `push_back` cannot fail.
    void reserveOneMore()
    {
        if (mIds.size() < mIds.capacity())
            return;
        if (mFront > 0)
            dropFront();
        else
            mIds.reserve(std::max<std::size_t>(4, 2 * mIds.capacity()));
    }
    /// Appends `id`, which is larger than every id in the list.
    void push_back(Id id) { mIds.push_back(id); }

    /// Removes `id`, which the list holds.
    void erase(Id id)
    {
        const auto first = mIds.begin() + static_cast<std::ptrdiff_t>(mFront);
        const auto found = std::lower_bound(first, mIds.end(), id);
        if (found - first < mIds.end() - found) {
            std::move_backward(first, found, found + 1);
            ++mFront;
        } else {
            mIds.erase(found);
        }
        if (mFront == mIds.size()) {
            mIds.clear();
            mFront = 0;
        } else if (mFront > 16 && 2 * mFront > mIds.size()) {
            dropFront(); // costs less than the removals that made the room
        }
    }

private:
    void dropFront()
    {
        mIds.erase(mIds.begin(), mIds.begin() + static_cast<std::ptrdiff_t>(mFront));
        mFront = 0;
    }

    std::vector<Id> mIds;
    std::size_t mFront = 0; ///< ids before this place are gone
};

/// Entries stored in slots and found by id through a hash map. A slot freed by `erase` is taken
/// by the next `insert`, the most recently freed first; slots are never removed, so a slot number
/// stays a valid place in the table for as long as the table lives.
template <typename Entry>
class SlotTable
{
public:
    std::size_t size() const { return mIndex.size(); }
    std::size_t slotCount() const { return mSlots.size(); }

    Entry* find(Id id)
    {
        auto found = mIndex.find(id);
        return found == mIndex.end() ? nullptr : &mSlots[found->second]->entry;
    }
    const Entry* find(Id id) const { return const_cast<SlotTable*>(this)->find(id); }

    /// The id of the entry in `slot`, or nothing when the slot is free or past the last one.
    std::optional<Id> idAt(std::size_t slot) const
    {
        if (slot >= mSlots.size() || !mSlots[slot])
            return std::nullopt;
        return mSlots[slot]->id;
    }

    /// The first slot from `slot` on that holds an entry, or `slotCount()` when there is none.
    std::size_t nextUsed(std::size_t slot) const
    {
        while (slot < mSlots.size() && !mSlots[slot])
            ++slot;
        return slot;
    }

    /// Stores `entry` under the new id `id`. When it throws, the table is as it was.
    Entry& insert(Id id, Entry entry)
    {
        const bool reuse = !mFree.empty();
        if (!reuse) {
            reserveOneMore(mSlots);
            // Room to free every slot, so that `erase` never allocates.
            mFree.reserve(mSlots.capacity());
        }
        const std::size_t slot = reuse ? mFree.back() : mSlots.size();
        mIndex.emplace(id, slot);
        try {
            if (reuse)
                mSlots[slot].emplace(Used{id, std::move(entry)});
            else
                mSlots.emplace_back(std::in_place, Used{id, std::move(entry)});
        } catch (...) {
            mIndex.erase(id);
            throw;
        }
        if (reuse)
            mFree.pop_back();
        return mSlots[slot]->entry;
    }

    /// Frees the slot of the entry with id `id` (which must be stored), destroying the entry.
    void erase(Id id)
    {
        auto found = mIndex.find(id);
        const std::size_t slot = found->second;
        mIndex.erase(found);
        mSlots[slot].reset();
        mFree.push_back(slot);
    }

private:
    struct Used
    {
        Id id;
        Entry entry;
    };
    std::unordered_map<Id, std::size_t> mIndex;
    std::vector<std::optional<Used>> mSlots;
    std::vector<std::size_t> mFree;
};

} // namespace detail

/// A directed network that allows loops and parallel edges. Every node and every edge has an id
/// and a data value (`NodeData`, `EdgeData`: default-constructible, movable).
///
/// - Ids: a new node takes the next node id, a new edge the next edge id; both counters start
///   at 0 and only grow, so an id is never given twice by one network.
/// - Each node lists the ids of its in-edges and of its out-edges, each list in ascending id.
///   A loop is in both lists of its node.
/// - Iteration visits nodes (edges) in the order of the slots that hold them: in the order of
///   addition, except that an addition takes the slot of the most recently deleted node (edge)
///   while there is one.
/// - Lookups by id take constant time on average; removing an edge id from a node's list costs
///   the distance to the nearer end of the list.
/// - An operation given an id that names nothing, an index past a list, or a position at the end
///   or of a deleted element throws `std::invalid_argument` naming the operation and the id, and
///   changes nothing. A position stays safe to use after changes: it never reads outside the tables.
template <typename NodeData, typename EdgeData>
class TNodeEdgeNet
{
    struct NodeKind;
    struct EdgeKind;

public:
    /// A place in the iteration over nodes (`NodePosition`) or over edges (`EdgePosition`).
    /// A default-constructed position is the end.
    template <typename Kind>
    class Position
    {
    public:
        Position() = default;
        bool operator==(const Position& other) const { return mSlot == other.mSlot; }
        bool operator!=(const Position& other) const { return mSlot != other.mSlot; }

    private:
        friend class TNodeEdgeNet;
        static constexpr std::size_t END = std::numeric_limits<std::size_t>::max();
        explicit Position(std::size_t slot) : mSlot(slot) {}
        std::size_t mSlot = END;
    };
    typedef Position<NodeKind> NodePosition;
    typedef Position<EdgeKind> EdgePosition;

    // --- nodes ------------------------------------------------------------------------------

    /// Adds a node with the next node id and default data; returns its id.
    /// \throws std::overflow_error when the node ids are used up (nothing changes)
    Id AddNode()
    {
        const Id id = takeId(mNextNodeId, "AddNode", "node");
        mNodes.insert(id, Node());
        ++mNextNodeId;
        return id;
    }

    /// Replaces the data of node `node`.
    /// \throws std::invalid_argument when there is no node `node`
    void SetNDat(Id node, NodeData data) { nodeOf(node, "SetNDat").data = std::move(data); }

    /// The data of node `node`.
    /// \throws std::invalid_argument when there is no node `node`
    const NodeData& GetNDat(Id node) const { return nodeOf(node, "GetNDat").data; }

    /// Deletes node `node` together with all its edges (a loop once), releasing their data.
    /// Its out-edges are freed first, then its other in-edges, each in ascending id, so the next
    /// added edge takes the slot of the last of them.
    /// \throws std::invalid_argument when there is no node `node`
    void DelNode(Id node)
    {
        Node& n = nodeOf(node, "DelNode");
        for (Id edge : n.out) {
            const Id target = mEdges.find(edge)->target;
            if (target != node)
                removeFrom(mNodes.find(target)->in, edge);
            mEdges.erase(edge);
        }
        for (Id edge : n.in) {
            const Edge* e = mEdges.find(edge);
            if (!e)
                continue; // a loop, freed with the out-edges
            removeFrom(mNodes.find(e->source)->out, edge);
            mEdges.erase(edge);
        }
        mNodes.erase(node);
    }

    /// Whether there is a node `node`.
    bool HasNode(Id node) const { return mNodes.find(node) != nullptr; }

    /// The number of nodes.
    std::size_t NodeCount() const { return mNodes.size(); }

    /// The number of in-edges (out-edges) of node `node`.
    /// \throws std::invalid_argument when there is no node `node`
    std::size_t InEdgeCount(Id node) const { return nodeOf(node, "InEdgeCount").in.size(); }
    std::size_t OutEdgeCount(Id node) const { return nodeOf(node, "OutEdgeCount").out.size(); }

    /// The id of the in-edge (out-edge) at `index` in node `node`'s list, in ascending id.
    /// \throws std::invalid_argument when there is no node `node` or `index` is not below the
    ///   length of the list
    Id InEdgeAt(Id node, std::size_t index) const
    {
        return listAt(nodeOf(node, "InEdgeAt").in, node, index, "InEdgeAt", "in-edges");
    }
    Id OutEdgeAt(Id node, std::size_t index) const
    {
        return listAt(nodeOf(node, "OutEdgeAt").out, node, index, "OutEdgeAt", "out-edges");
    }

    // --- edges ------------------------------------------------------------------------------

    /// Adds an edge from node `source` to node `target` with the next edge id and default data;
    /// its id is appended to `source`'s out-edges and `target`'s in-edges. Returns its id.
    /// \throws std::invalid_argument when there is no node `source` or no node `target`
    /// \throws std::overflow_error when the edge ids are used up (nothing changes)
    Id AddEdge(Id source, Id target)
    {
        Node& from = nodeOf(source, "AddEdge");
        Node& to = nodeOf(target, "AddEdge");
        const Id id = takeId(mNextEdgeId, "AddEdge", "edge");
        // Reserve first so that nothing can fail once the edge is stored.
        from.out.reserveOneMore();
        to.in.reserveOneMore();
        mEdges.insert(id, Edge{source, target, EdgeData()});
        // New ids are the largest given so far: appending keeps both lists sorted.
        from.out.push_back(id);
        to.in.push_back(id);
        ++mNextEdgeId;
        return id;
    }

    /// Replaces the data of edge `edge`.
    /// \throws std::invalid_argument when there is no edge `edge`
    void SetEDat(Id edge, EdgeData data) { edgeOf(edge, "SetEDat").data = std::move(data); }

    /// The data of edge `edge`.
    /// \throws std::invalid_argument when there is no edge `edge`
    const EdgeData& GetEDat(Id edge) const { return edgeOf(edge, "GetEDat").data; }

    /// Deletes edge `edge`, removing it from its nodes' lists and releasing its data.
    /// \throws std::invalid_argument when there is no edge `edge`
    void DelEdge(Id edge)
    {
        const Edge& e = edgeOf(edge, "DelEdge");
        removeFrom(mNodes.find(e.source)->out, edge);
        removeFrom(mNodes.find(e.target)->in, edge);
        mEdges.erase(edge);
    }

    /// Whether there is an edge `edge`.
    bool HasEdge(Id edge) const { return mEdges.find(edge) != nullptr; }

    /// The number of edges.
    std::size_t EdgeCount() const { return mEdges.size(); }

    /// The id of the source (target) node of edge `edge`.
    /// \throws std::invalid_argument when there is no edge `edge`
    Id SourceNode(Id edge) const { return edgeOf(edge, "SourceNode").source; }
    Id TargetNode(Id edge) const { return edgeOf(edge, "TargetNode").target; }

    // --- iteration --------------------------------------------------------------------------

    /// The position of the first node, or `EndNodes()` when there is none.
    NodePosition BeginNodes() const { return first<NodePosition>(mNodes); }
    NodePosition EndNodes() const { return NodePosition(); }
    /// The position of the node after the one at `position`, or `EndNodes()`.
    /// \throws std::invalid_argument when `position` is the end
    NodePosition NextNode(NodePosition position) const { return next(mNodes, position, "NextNode"); }
    /// The id of the node at `position`.
    /// \throws std::invalid_argument when `position` is the end or its node has been deleted
    Id NodeAt(NodePosition position) const { return idAt(mNodes, position, "NodeAt", "node"); }

    /// The same for edges.
    EdgePosition BeginEdges() const { return first<EdgePosition>(mEdges); }
    EdgePosition EndEdges() const { return EdgePosition(); }
    /// \throws std::invalid_argument when `position` is the end
    EdgePosition NextEdge(EdgePosition position) const { return next(mEdges, position, "NextEdge"); }
    /// \throws std::invalid_argument when `position` is the end or its edge has been deleted
    Id EdgeAt(EdgePosition position) const { return idAt(mEdges, position, "EdgeAt", "edge"); }

private:
    struct Node
    {
        NodeData data{};
        detail::IdList in;
        detail::IdList out;
    };
    struct Edge
    {
        Id source;
        Id target;
        EdgeData data;
    };

    [[noreturn]] static void fail(const char* operation, const std::string& what)
    {
        throw std::invalid_argument(std::string("snapnet::TNodeEdgeNet::") + operation + ": " + what);
    }

    static Id takeId(Id next, const char* operation, const char* kind)
    {
        if (next == std::numeric_limits<Id>::max())
            throw std::overflow_error(std::string("snapnet::TNodeEdgeNet::") + operation + ": no " + kind +
                                      " ids left");
        return next;
    }

    /// The entry of `table` with id `id`; `kind` names what the table holds.
    template <typename Table>
    static auto entryOf(Table& table, Id id, const char* operation, const char* kind) -> decltype(*table.find(id))
    {
        auto* found = table.find(id);
        if (!found)
            fail(operation, std::string("no ") + kind + " with id " + std::to_string(id));
        return *found;
    }
    Node& nodeOf(Id node, const char* operation) { return entryOf(mNodes, node, operation, "node"); }
    const Node& nodeOf(Id node, const char* operation) const { return entryOf(mNodes, node, operation, "node"); }
    Edge& edgeOf(Id edge, const char* operation) { return entryOf(mEdges, edge, operation, "edge"); }
    const Edge& edgeOf(Id edge, const char* operation) const { return entryOf(mEdges, edge, operation, "edge"); }

    static Id listAt(const detail::IdList& list, Id node, std::size_t index, const char* operation,
                     const char* what)
    {
        if (index >= list.size())
            fail(operation, "index " + std::to_string(index) + " is past the " + std::to_string(list.size()) +
                                " " + what + " of node " + std::to_string(node));
        return list[index];
    }

    /// Removes `id` from `list`, which holds it.
    static void removeFrom(detail::IdList& list, Id id) { list.erase(id); }

    template <typename Pos, typename Table>
    static Pos at(const Table& table, std::size_t slot)
    {
        return slot < table.slotCount() ? Pos(slot) : Pos();
    }
    template <typename Pos, typename Table>
    static Pos first(const Table& table)
    {
        return at<Pos>(table, table.nextUsed(0));
    }
    template <typename Pos, typename Table>
    static Pos next(const Table& table, Pos position, const char* operation)
    {
        if (position == Pos())
            fail(operation, "the position is at the end");
        return at<Pos>(table, table.nextUsed(position.mSlot + 1));
    }
    template <typename Pos, typename Table>
    static Id idAt(const Table& table, Pos position, const char* operation, const char* kind)
    {
        if (position == Pos())
            fail(operation, "the position is at the end");
        std::optional<Id> id = table.idAt(position.mSlot);
        if (!id)
            fail(operation, std::string("the ") + kind + " at slot " + std::to_string(position.mSlot) +
                                " has been deleted");
        return *id;
    }

    detail::SlotTable<Node> mNodes;
    detail::SlotTable<Edge> mEdges;
    Id mNextNodeId = 0;
    Id mNextEdgeId = 0;
};

} // namespace snapnet

#endif
