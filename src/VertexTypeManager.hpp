// The process-wide registry of vertex types: creates vertices of a type given by its name.
#ifndef TESSAL_VERTEX_TYPE_MANAGER_HPP
#define TESSAL_VERTEX_TYPE_MANAGER_HPP

#include <tessal/TypeRegistry.hpp>
#include <tessal/Vertex.hpp>

#include <vardek/types/Singleton.hpp>

namespace tessal {

class VertexTypeManager;
extern template class detail::TypeRegistry<VertexTypeManager, Vertex>;
} // namespace tessal

// The one instance is made by the library's copy of getInstance, whoever asks for it.
extern template class vardek::types::Singleton<tessal::VertexTypeManager>;

namespace tessal {

/// One prototype vertex per type name; creation clones it. Created on first use with the plain
/// `Vertex` ("tessal::Vertex") registered as its default type; element classes register themselves
/// with `registerType<MyVertex, Vertex>(true)`, also from static initialisers.
class VertexTypeManager : public vardek::types::Singleton<VertexTypeManager>,
                          public detail::TypeRegistry<VertexTypeManager, Vertex>
{
    friend class vardek::types::Singleton<VertexTypeManager>;

public:
    /// The process-wide registry, created on first use. Defined in libtessal, so that every
    /// library and program linked with it (libtessal-gui among them) reaches the one instance
    /// that libtessal holds instead of compiling the creation into its own code.
    static VertexTypeManager* getInstance();

    ~VertexTypeManager() override;

    /// The registered prototype of `type` itself (not a copy) or, when `type` is not registered
    /// and `throwIfMissing` is false, the default type's prototype.
    /// \throws std::runtime_error when `type` is not registered and `throwIfMissing` is set
    Vertex::Ptr vertexByType(const Type& type, bool throwIfMissing);
    /// A new vertex of `type` (of the default type, see `vertexByType`) with the label: a clone of
    /// the prototype with a fresh UUID of its own.
    /// \throws std::runtime_error as `vertexByType`, and when the clone's class name is not the
    ///         prototype's (a wrong `getClone()`; logged with priority 3 as well)
    Vertex::Ptr createVertex(const Type& type, const std::string& label, bool throwIfMissing);

private:
    VertexTypeManager();
};

} // namespace tessal

#endif
