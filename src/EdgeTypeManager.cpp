/*
 * Creates edges by cloning the prototype registered under a type name. Both createEdge overloads
 * go through edgeByType, which leaves the lookup to the TypeRegistry base, and then finish the
 * clone with the given label. The registry's wording for edges is supplied once, at construction.
 */
#include <tessal/EdgeTypeManager.hpp>

template class vardek::types::Singleton<tessal::EdgeTypeManager>;

namespace tessal {

namespace {

const detail::TypeRegistryTexts& edgeTexts()
{
    // A function-local static is initialised on the first call, so the texts are ready even if the
    // manager is constructed during static initialisation elsewhere.
    static const detail::TypeRegistryTexts texts{"tessal::EdgeTypeManager",
                                                 "edge",
                                                 "EdgeType",
                                                 "edgeByType",
                                                 "setDefaultType",
                                                 "' found",
                                                 "EdgeType '",
                                                 "' is newly registered.",
                                                 false,
                                                 false};
    return texts;
}

} // namespace

EdgeTypeManager::EdgeTypeManager()
    : TypeRegistry(edgeTexts())
{}

EdgeTypeManager* EdgeTypeManager::getInstance()
{
    return vardek::types::Singleton<EdgeTypeManager>::getInstance();
}

EdgeTypeManager::~EdgeTypeManager() = default;

Edge::Ptr EdgeTypeManager::edgeByType(const Type& type, bool throwIfMissing)
{
    return prototypeOf(type, throwIfMissing);
}

Edge::Ptr EdgeTypeManager::createEdge(const Type& type, const std::string& label, bool throwIfMissing)
{
    // Cloning leaves the registered prototype untouched, and the clone starts without graph
    // associations even if the prototype belongs to a graph.
    return finishCreation(edgeByType(type, throwIfMissing)->clone(), label);
}

Edge::Ptr EdgeTypeManager::createEdge(const Type& type, const Vertex::Ptr& source, const Vertex::Ptr& target,
                                      const std::string& label, bool throwIfMissing)
{
    Edge::Ptr edge = createEdge(type, label, throwIfMissing);
    // A clone carries the prototype's end vertices, so both are overwritten here, also when the
    // arguments are null; the overload without vertices leaves them as cloned.
    edge->setSourceVertex(source);
    edge->setTargetVertex(target);
    return edge;
}

} // namespace tessal
