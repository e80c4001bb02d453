/*
 * Implements the text form, shared-pointer access and copying of an edge, plus a test whether two
 * edges touch. Copying goes through the virtual getClone, so a derived class that overrides it
 * keeps its type. The touch test rests entirely on the length of the list built by
 * getInvolvedVertices.
 */
#include <tessal/Edge.hpp>

namespace tessal {

Edge::~Edge()
{
    // The end vertices go before the element's own state, as they were acquired after it.
    mpTargetVertex.reset();
    mpSourceVertex.reset();
}

std::string Edge::toString(unsigned int indent) const
{
    return std::string(indent, ' ') + (getLabel().empty() ? getClassName() : getLabel());
}

void Edge::registerAttributes(EdgeTypeManager*) const {}

Edge::Ptr Edge::getPtr()
{
    return std::static_pointer_cast<Edge>(getSharedFromThis());
}

Edge::Ptr Edge::getPtr() const
{
    return std::static_pointer_cast<Edge>(const_cast<Edge*>(this)->getSharedFromThis());
}

Edge::Ptr Edge::getSharedPointerFromGraph(const std::shared_ptr<BaseGraph>&) const
{
    return getPtr();
}

Edge::Ptr Edge::clone() const
{
    Ptr copy(getClone());
    // The copy constructor takes the graph ids along, so they are cleared before the copy is
    // handed out.
    copy->clearGraphAssociations();
    return copy;
}

Vertex::PtrList Edge::getInvolvedVertices(const Edge::Ptr& e0, const Edge::Ptr& e1)
{
    const Vertex::Ptr& s1 = e1->getSourceVertex();
    const Vertex::Ptr& t1 = e1->getTargetVertex();
    Vertex::PtrList vertices;
    vertices.reserve(4);
    for(const Vertex::Ptr& v : {e0->getSourceVertex(), e0->getTargetVertex()})
        if(v != s1 && v != t1)
            vertices.push_back(v);
    vertices.push_back(s1);
    vertices.push_back(t1);
    return vertices;
}

bool Edge::areMeeting(const Edge::Ptr& e0, const Edge::Ptr& e1)
{
    // Edges a->b and b->c give {a, b, c}, size 3, so they meet; a loop a->a and b->c give {a, a,
    // b, c}, size 4, so they do not.
    return getInvolvedVertices(e0, e1).size() < 4;
}

} // namespace tessal
