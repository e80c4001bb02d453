/*
 * Binds the shared type registry to vertices by supplying its message texts, the single instance
 * and creation by type name. `createVertex` looks up a prototype, clones it, checks the clone's
 * class and leaves the new UUID and the label to `finishCreation`.
 */
#include <tessal/VertexTypeManager.hpp>

#include <tessal/Log.hpp>

#include <stdexcept>

template class vardek::types::Singleton<tessal::VertexTypeManager>;

namespace tessal {

namespace {

const detail::TypeRegistryTexts& vertexTexts()
{
    // Built on first use and kept until the program ends, so the reference that the registry
    // stores stays valid.
    static const detail::TypeRegistryTexts texts{"tessal::VertexTypeManager",
                                                 "vertex",
                                                 "VertexType",
                                                 "vertexByType",
                                                 "setDefaultVertexType",
                                                 "' found.",
                                                 "type '",
                                                 "' is newly registered",
                                                 true,
                                                 true};
    return texts;
}

} // namespace

VertexTypeManager::VertexTypeManager()
    : TypeRegistry(vertexTexts())
{}

VertexTypeManager* VertexTypeManager::getInstance()
{
    return vardek::types::Singleton<VertexTypeManager>::getInstance();
}

VertexTypeManager::~VertexTypeManager() = default;

Vertex::Ptr VertexTypeManager::vertexByType(const Type& type, bool throwIfMissing)
{
    return prototypeOf(type, throwIfMissing);
}

Vertex::Ptr VertexTypeManager::createVertex(const Type& type, const std::string& label, bool throwIfMissing)
{
    Vertex::Ptr prototype = vertexByType(type, throwIfMissing);
    Vertex::Ptr vertex = prototype->clone();
    // A subclass that inherits `getClone()` from `Vertex` is cut down to a plain vertex: prototype
    // "my::Node" gives a clone named "tessal::Vertex". The comparison uses the prototype's name,
    // not `type`, because a fallback returns the default type.
    if(vertex->getClassName() != prototype->getClassName())
    {
        const std::string message = "tessal::VertexTypeManager: cannot create cloned vertex of type " +
                                    prototype->getClassName() +
                                    " it seems the 'virtual Vertex* getClone() const' function of this class is "
                                    "implemented wrong";
        TESSAL_LOG_TEXT(Warning, message);
        throw std::runtime_error(message);
    }
    return finishCreation(vertex, label);
}

} // namespace tessal
