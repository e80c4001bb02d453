// One removal reported by a percolation strategy: what happened and to which element.
#ifndef TESSAL_PERCOLATION_EVENT_HPP
#define TESSAL_PERCOLATION_EVENT_HPP

#include <tessal/GraphElement.hpp>

#include <cstdint>

namespace tessal {
namespace percolation {

/// A copyable record of one removal: its type and the element, the very object that the graph
/// holds.
class Event
{
public:
    enum Type : uint32_t
    {
        VERTEX_REMOVED = 1, ///< a vertex was disabled (`UniformRandomVertexRemoval`)
        EDGE_REMOVED = 3    ///< an edge was disabled (`UniformRandomEdgeRemoval`)
    };

    /// Records both.
    Event(Type type, GraphElement::Ptr element);

    Type getType() const { return mType; }
    const GraphElement::Ptr& getElement() const { return mpElement; }

private:
    Type mType;
    GraphElement::Ptr mpElement;
};

} // namespace percolation
} // namespace tessal

#endif
