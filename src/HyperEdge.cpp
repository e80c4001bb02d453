/*
 * Implements the vertex list of a hyper-edge and two static comparisons, which read both lists
 * through the virtual getVertices() and treat vertices as equal only when they are the same
 * object.
 */
#include <tessal/HyperEdge.hpp>

#include <set>

namespace tessal {

HyperEdge::HyperEdge(const std::string& label) : Vertex(label) {}

HyperEdge::HyperEdge(const std::vector<Vertex::Ptr>& vertices, const std::string& label)
    : Vertex(label), mVertices(vertices)
{}

HyperEdge::~HyperEdge() = default;

bool HyperEdge::areMeeting(const HyperEdge::Ptr& a, const HyperEdge::Ptr& b)
{
    // Compares each pair, so the cost is the product of both list lengths.
    for(const Vertex::Ptr& v : a->getVertices())
        for(const Vertex::Ptr& w : b->getVertices())
            if(v == w)
                return true;
    return false;
}

Vertex::PtrList HyperEdge::getInvolvedVertices(const HyperEdge::Ptr& a, const HyperEdge::Ptr& b)
{
    // The set drops duplicates within and across the lists.
    std::set<Vertex::Ptr> involved(a->getVertices().begin(), a->getVertices().end());
    involved.insert(b->getVertices().begin(), b->getVertices().end());
    return Vertex::PtrList(involved.begin(), involved.end());
}

} // namespace tessal
