// Floyd-Warshall: the lengths of the shortest paths between all ordered pairs of vertices.
#ifndef TESSAL_ALGORITHMS_FLOYD_WARSHALL_HPP
#define TESSAL_ALGORITHMS_FLOYD_WARSHALL_HPP

#include <tessal/BaseGraph.hpp>

#include <functional>
#include <map>
#include <utility>

namespace tessal {
namespace algorithms {

/// All-pairs shortest path lengths with edge lengths from a caller's function. Stateless.
class FloydWarshall
{
public:
    /// (from, to), ordered as pairs of shared pointers are: by the objects' addresses.
    typedef std::pair<Vertex::Ptr, Vertex::Ptr> VertexPair;
    /// The length of the shortest known path for each pair; a missing pair stands for no path.
    typedef std::map<VertexPair, double> DistanceMap;
    /// The length of an edge.
    typedef std::function<double(Edge::Ptr)> EdgeWeight;

    /// The distances between all ordered pairs of the graph's vertices, (v, v) included, +infinity
    /// where there is no path; empty for a graph without vertices. The distances start at 0 on
    /// the diagonal, then each edge in edge-iteration order sets its pair to its length (so the
    /// last of parallel edges wins, and a loop replaces the 0 of its vertex); the k-i-j loops
    /// (vertex-iteration order) take a candidate d(k, j) + d(i, k) when it is strictly smaller. On
    /// the diagonal a candidate within 2^-52 of zero changes nothing, so rounding noise is not
    /// taken for a cycle. `edgeWeight` is called once per edge, before anything is computed; an
    /// infinite length is taken as it is (+infinity: no path along the edge).
    ///
    /// O(V^3) time on a V x V matrix (8 V^2 bytes), then the map is built once: O(V^2 log V).
    /// \throws std::runtime_error "tessal::algorithms::FloydWarshall::allShortestPaths: negative
    ///         cycle detected" when `detectNegativeCycle` is set and a diagonal candidate below
    ///         zero is smaller than the stored value; without the flag the entries on and through
    ///         negative cycles take what the loops give them
    /// \throws std::invalid_argument "tessal::algorithms::FloydWarshall::allShortestPaths: the
    ///         length of edge '" + the edge's `toString()` + "' is NaN" for the first edge whose
    ///         length is NaN
    /// \throws std::bad_function_call when `edgeWeight` is empty and the graph has an edge
    /// \throws std::bad_alloc when the matrix or the map does not fit in memory
    /// \throws whatever `edgeWeight` throws
    static DistanceMap allShortestPaths(const BaseGraph::Ptr& graph, const EdgeWeight& edgeWeight,
                                        bool detectNegativeCycle);

    /// The distance stored for (i, j); when there is none, stores +infinity for it and returns
    /// that. O(log size).
    static double getDistanceLazy(DistanceMap& distances, const Vertex::Ptr& i, const Vertex::Ptr& j);
};

} // namespace algorithms
} // namespace tessal

#endif
