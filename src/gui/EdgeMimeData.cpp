/*
 * Binds both references to the drag's own variables; no vertex pointer is copied.
 */
#include <tessal/gui/EdgeMimeData.hpp>

namespace tessal {
namespace gui {

EdgeMimeData::EdgeMimeData(Vertex::Ptr& sourceVertex, Vertex::Ptr& targetVertex)
    : mpSourceVertex(sourceVertex)
    , mpTargetVertex(targetVertex)
{}

} // namespace gui
} // namespace tessal
