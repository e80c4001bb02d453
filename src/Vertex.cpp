/*
 * Gives the plain vertex its text form, shared pointers to itself, and copies that belong to no
 * graph.
 */
#include <tessal/Vertex.hpp>

namespace tessal {

std::string Vertex::toString(unsigned int indent) const
{
    return std::string(indent, ' ') + (getLabel().empty() ? getClassName() : getLabel());
}

void Vertex::registerAttributes(VertexTypeManager*) const {}

Vertex::Ptr Vertex::getPtr()
{
    return std::static_pointer_cast<Vertex>(getSharedFromThis());
}

Vertex::Ptr Vertex::getPtr() const
{
    return std::static_pointer_cast<Vertex>(const_cast<Vertex*>(this)->getSharedFromThis());
}

Vertex::Ptr Vertex::getSharedPointerFromGraph(const std::shared_ptr<BaseGraph>&) const
{
    return getPtr();
}

Vertex::Ptr Vertex::clone() const
{
    // The shared pointer owns the raw copy at once, so it is freed if the next step throws.
    Ptr copy(getClone());
    copy->clearGraphAssociations();
    return copy;
}

} // namespace tessal
