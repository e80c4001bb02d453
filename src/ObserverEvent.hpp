// One element event held by a transaction observer: the element, the graph it came from, the kind.
#ifndef TESSAL_OBSERVER_EVENT_HPP
#define TESSAL_OBSERVER_EVENT_HPP

#include <tessal/BaseGraphObserver.hpp>

#include <cstdint>

namespace tessal {

/// A plain value: an element event as a graph reported it to an observer.
class ObserverEvent
{
public:
    /// An event without element (graph id 0, `ELEMENT_ADDED`).
    ObserverEvent();
    /// The event `type` about `element` in the graph with id `graphId`.
    ObserverEvent(GraphElement::Ptr element, unsigned int graphId, EventType type);

    const GraphElement::Ptr& getElement() const { return mpElement; }
    unsigned int getGraphId() const { return mGraphId; }
    EventType getEventType() const { return mEventType; }

    /// True when the two events cancel each other: the same element object in the same graph,
    /// once added and once removed (in either order). False for different elements or graphs, and
    /// for an event type other than the two.
    /// \throws std::runtime_error when both name the same element and graph with the same type
    bool match(const ObserverEvent& other) const;

private:
    GraphElement::Ptr mpElement;
    uint32_t mGraphId;
    EventType mEventType;
};

} // namespace tessal

#endif
