// The process-wide registry of edge types: creates edges of a type given by its name.
#ifndef TESSAL_EDGE_TYPE_MANAGER_HPP
#define TESSAL_EDGE_TYPE_MANAGER_HPP

#include <tessal/Edge.hpp>
#include <tessal/TypeRegistry.hpp>

#include <vardek/types/Singleton.hpp>

namespace tessal {

class EdgeTypeManager;
extern template class detail::TypeRegistry<EdgeTypeManager, Edge>;
} // namespace tessal

// The one instance is made by the library's copy of getInstance, whoever asks for it.
extern template class vardek::types::Singleton<tessal::EdgeTypeManager>;

namespace tessal {

/// One prototype edge per type name; creation clones it. Created on first use with the plain
/// `Edge` ("tessal::Edge") registered as its default type; element classes register themselves
/// with `registerType<MyEdge, Edge>(true)`, also from static initialisers.
class EdgeTypeManager : public vardek::types::Singleton<EdgeTypeManager>,
                        public detail::TypeRegistry<EdgeTypeManager, Edge>
{
    friend class vardek::types::Singleton<EdgeTypeManager>;

public:
    /// The process-wide registry, created on first use. Defined in libtessal, so that every
    /// library and program linked with it (libtessal-gui among them) reaches the one instance
    /// that libtessal holds instead of compiling the creation into its own code.
    static EdgeTypeManager* getInstance();

    ~EdgeTypeManager() override;

    /// The registered prototype of `type` itself (not a copy) or, when `type` is not registered
    /// and `throwIfMissing` is false, the default type's prototype.
    /// \throws std::runtime_error when `type` is not registered and `throwIfMissing` is set
    Edge::Ptr edgeByType(const Type& type, bool throwIfMissing);
    /// A new edge of `type` (of the default type, see `edgeByType`) with the label, without end
    /// vertices: a clone of the prototype with a fresh UUID of its own.
    /// \throws std::runtime_error as `edgeByType`
    Edge::Ptr createEdge(const Type& type, const std::string& label, bool throwIfMissing);
    /// As the form above, then sets source and target to the given pointers (empty ones as well).
    /// \throws std::runtime_error as `edgeByType`
    Edge::Ptr createEdge(const Type& type, const Vertex::Ptr& source, const Vertex::Ptr& target,
                         const std::string& label, bool throwIfMissing);

private:
    EdgeTypeManager();
};

} // namespace tessal

#endif
