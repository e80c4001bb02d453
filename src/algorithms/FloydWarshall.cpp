#include <tessal/algorithms/FloydWarshall.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace tessal {
namespace algorithms {

namespace {

const double kInfinity = std::numeric_limits<double>::infinity();

/// row[j] = d(k, j) + d(i, k) where that is strictly smaller, for every j, with row i and row k
/// distinct (the loop vectorises: `c < x ? c : x` is what the processor's minimum computes, NaN
/// included).
void relaxRow(double* __restrict row, const double* __restrict viaK, double distanceIK, std::size_t n)
{
    for(std::size_t j = 0; j < n; ++j)
    {
        const double candidate = viaK[j] + distanceIK;
        row[j] = candidate < row[j] ? candidate : row[j];
    }
}

/// The same for row k itself (i = k), where each candidate reads the cell it may replace.
void relaxOwnRow(double* row, double distanceKK, std::size_t n)
{
    for(std::size_t j = 0; j < n; ++j)
    {
        const double candidate = row[j] + distanceKK;
        row[j] = candidate < row[j] ? candidate : row[j];
    }
}

} // namespace

// The loops read and compare exactly as the look-ups of a lazily filled ordered map would, on a
// row-major matrix of the vertices in iteration order: a missing pair is +infinity there, and
// every pair of a non-empty graph is read, so the map holds all of them in the end.
FloydWarshall::DistanceMap FloydWarshall::allShortestPaths(const BaseGraph::Ptr& graph, const EdgeWeight& edgeWeight,
                                                            bool detectNegativeCycle)
{
    Vertex::PtrList vertices;
    std::unordered_map<const Vertex*, std::size_t> indexOf;
    for(VertexIterator::Ptr it = graph->getVertexIterator(); it->next();)
    {
        indexOf.emplace(it->current().get(), vertices.size());
        vertices.push_back(it->current());
    }
    const std::size_t n = vertices.size();

    std::vector<double> distances(n * n, kInfinity);
    for(std::size_t v = 0; v < n; ++v)
        distances[v * n + v] = 0.0;
    // An edge whose end the vertex iteration does not yield (one moved to another vertex after it
    // was added) keeps its length under its pair; the loops never read such a pair.
    DistanceMap outside;
    for(EdgeIterator::Ptr it = graph->getEdgeIterator(); it->next();)
    {
        const Edge::Ptr& edge = it->current();
        const double length = edgeWeight(edge);
        // A NaN compares false with everything: it would neither be replaced nor replace a value
        // and would hide the real paths through its pair.
        if(std::isnan(length))
            throw std::invalid_argument("tessal::algorithms::FloydWarshall::allShortestPaths: the length of edge '" +
                                        edge->toString() + "' is NaN");
        const auto source = indexOf.find(edge->getSourceVertex().get());
        const auto target = indexOf.find(edge->getTargetVertex().get());
        if(source != indexOf.end() && target != indexOf.end())
            distances[source->second * n + target->second] = length;
        else
            outside[VertexPair(edge->getSourceVertex(), edge->getTargetVertex())] = length;
    }

    const double epsilon = std::numeric_limits<double>::epsilon();
    for(std::size_t k = 0; k < n; ++k)
    {
        const double* viaK = &distances[k * n];
        for(std::size_t i = 0; i < n; ++i)
        {
            double* row = &distances[i * n];
            const double distanceIK = row[k];
            // Every candidate of this row would be +infinity or NaN, neither of which replaces a
            // value or counts as a cycle.
            if(!(distanceIK < kInfinity))
                continue;
            // Off the diagonal the cells of row i do not depend on each other in this pass, and
            // the diagonal candidate d(k, i) + d(i, k) reads neither of them: the row is relaxed
            // as a whole, then its diagonal set by its own rule.
            const double distanceII = row[i];
            if(i == k)
                relaxOwnRow(row, distanceIK, n);
            else
                relaxRow(row, viaK, distanceIK, n);
            row[i] = distanceII;
            const double candidate = viaK[i] + distanceIK;
            if(std::fabs(candidate) < epsilon || !(candidate < distanceII))
                continue;
            if(detectNegativeCycle && candidate < 0)
                throw std::runtime_error("tessal::algorithms::FloydWarshall::allShortestPaths: negative cycle detected");
            row[i] = candidate;
        }
    }

    // Built once, in key order: the vertices by address.
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::sort(order.begin(), order.end(), [&vertices](std::size_t a, std::size_t b) {
        return std::less<const Vertex*>()(vertices[a].get(), vertices[b].get());
    });
    DistanceMap result;
    for(std::size_t i : order)
        for(std::size_t j : order)
            result.emplace_hint(result.end(), VertexPair(vertices[i], vertices[j]), distances[i * n + j]);
    result.insert(outside.begin(), outside.end());
    return result;
}

double FloydWarshall::getDistanceLazy(DistanceMap& distances, const Vertex::Ptr& i, const Vertex::Ptr& j)
{
    return distances.try_emplace(VertexPair(i, j), kInfinity).first->second;
}

} // namespace algorithms
} // namespace tessal
