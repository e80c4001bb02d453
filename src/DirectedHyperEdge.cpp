/*
 * Builds a hyper-edge from two vertex lists, merging them once for the base class and storing each
 * separately, so later changes to the merged list do not reach the stored ones.
 */
#include <tessal/DirectedHyperEdge.hpp>

namespace tessal {

namespace {

/// `front` followed by `back`.
std::vector<Vertex::Ptr> joined(const std::vector<Vertex::Ptr>& front, const std::vector<Vertex::Ptr>& back)
{
    std::vector<Vertex::Ptr> result(front);
    result.insert(result.end(), back.begin(), back.end());
    return result;
}

} // namespace

DirectedHyperEdge::DirectedHyperEdge(const std::string& label) : HyperEdge(label) {}

// With first {a} and second {b, c} the base receives {b, c, a}; a vertex in both lists appears
// twice.
DirectedHyperEdge::DirectedHyperEdge(const std::vector<Vertex::Ptr>& first, const std::vector<Vertex::Ptr>& second,
                                     const std::string& label)
    : HyperEdge(joined(second, first), label), mFirstVertices(first), mSecondVertices(second)
{}

DirectedHyperEdge::~DirectedHyperEdge() = default;

} // namespace tessal
