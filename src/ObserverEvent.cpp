/*
 * Holds one reported element event and decides whether two events cancel each other, which takes
 * the same element, the same graph and opposite types.
 */
#include <tessal/ObserverEvent.hpp>

#include <stdexcept>
#include <utility>

namespace tessal {

ObserverEvent::ObserverEvent() : mGraphId(0), mEventType(ELEMENT_ADDED) {}

ObserverEvent::ObserverEvent(GraphElement::Ptr element, unsigned int graphId, EventType type)
    : mpElement(std::move(element)), mGraphId(graphId), mEventType(type)
{}

bool ObserverEvent::match(const ObserverEvent& other) const
{
    if(mpElement != other.mpElement || mGraphId != other.mGraphId)
        return false;
    if((mEventType == ELEMENT_ADDED && other.mEventType == ELEMENT_REMOVED)
       || (mEventType == ELEMENT_REMOVED && other.mEventType == ELEMENT_ADDED))
        return true;
    // Only reached for the same element and graph, so equal types mean a repeated report; any
    // other mixed pair returns false.
    if(mEventType == other.mEventType)
        throw std::runtime_error("Event type for same elementId has been called twice. This should not happen.");
    return false;
}

} // namespace tessal
