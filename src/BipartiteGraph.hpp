// A graph of two sides whose vertices are linked in pairs across the sides.
#ifndef TESSAL_BIPARTITE_GRAPH_HPP
#define TESSAL_BIPARTITE_GRAPH_HPP

#include <tessal/SubGraph.hpp>

#include <string>

namespace tessal {

/// Holds all vertices and links in one LEMON-backed graph; each side is a view of that graph.
/// A link is a pair of opposite edges with one label. Since a LEMON view leaves what is added
/// later disabled until it is enabled, each side shows exactly the vertices put on it and no
/// link edge. Copies share the graph and both views.
class BipartiteGraph
{
public:
    /// An empty graph with two empty sides.
    BipartiteGraph();

    /// Puts `a` on the first side and `b` on the second (each added to the graph unless it is
    /// there already) and links them with an edge from `a` to `b` and one from `b` to `a`, both
    /// labelled `label`. Nothing else is checked: linking a pair again adds two more edges, and a
    /// vertex may stand on both sides.
    /// \throws what adding a vertex throws other than std::runtime_error, and what enabling it or
    ///         adding an edge throws; the steps done before stay done
    void linkVertices(const Vertex::Ptr& a, const Vertex::Ptr& b, const std::string& label);

    /// The partners of `vertex`, one per link (a partner linked twice is listed twice), in the
    /// graph's order of the vertex's out-edges.
    /// \throws std::runtime_error when the graph does not hold the vertex
    Vertex::PtrList getPartners(const Vertex::Ptr& vertex) const;

    /// The only partner of `vertex`.
    /// \throws std::invalid_argument "tessal::BipartiteGraph::getUniquePartner: vertex '<vertex>'
    ///         has no unique partner" when it has none or more than one
    /// \throws std::runtime_error when the graph does not hold the vertex
    Vertex::Ptr getUniquePartner(const Vertex::Ptr& vertex) const;

    /// The graph of all vertices and links, read-only.
    std::shared_ptr<const BaseGraph> getGraph() const { return mpGraph; }
    /// The view of the first side, read-only.
    std::shared_ptr<const SubGraph> getFirstSide() const { return mpFirstSide; }
    /// The view of the second side, read-only.
    std::shared_ptr<const SubGraph> getSecondSide() const { return mpSecondSide; }

private:
    /// Adds the vertex to the graph unless it is there already, and enables it in `side`.
    void putOnSide(const Vertex::Ptr& vertex, SubGraph& side);

    BaseGraph::Ptr mpGraph;
    SubGraph::Ptr mpFirstSide;
    SubGraph::Ptr mpSecondSide;
};

} // namespace tessal

#endif
