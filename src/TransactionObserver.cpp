#include <tessal/TransactionObserver.hpp>

#include <iterator>
#include <stdexcept>
#include <utility>

namespace tessal {

TransactionObserver::TransactionObserver(const BaseGraphObserver::Ptr& observer) : mpObserver(observer)
{
    if(!mpObserver)
        throw std::invalid_argument("tessal::TransactionObserver: the target observer must not be null");
}

TransactionObserver::~TransactionObserver() = default;

TransactionObserver::Ptr TransactionObserver::getInstance(const BaseGraphObserver::Ptr& observer)
{
    return std::make_shared<TransactionObserver>(observer);
}

void TransactionObserver::notify(const Vertex::Ptr& vertex, const EventType& event, const unsigned int& graphId)
{
    addEvent(ObserverEvent(vertex, graphId, event));
}

void TransactionObserver::notify(const Edge::Ptr& edge, const EventType& event, const unsigned int& graphId)
{
    addEvent(ObserverEvent(edge, graphId, event));
}

void TransactionObserver::notify(const TransactionType& type, const unsigned int& graphId)
{
    if(type == TRANSACTION_STOP)
    {
        emitHeldEvents();
        // A stop without a start leaves the depth at 0, so later transactions still hold events.
        if(mDepth <= 0)
            throw std::runtime_error("Got TRANSACTION_STOP event without a corresponding start.");
        --mDepth;
    }
    else if(type == TRANSACTION_START)
    {
        ++mDepth;
    }
    mpObserver->notify(type, graphId);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the interface takes the event by value
void TransactionObserver::emitEvent(ObserverEvent event)
{
    const GraphElement::Ptr& element = event.getElement();
    const EventType type = event.getEventType();
    const unsigned int graphId = event.getGraphId();
    if(Vertex::Ptr vertex = std::dynamic_pointer_cast<Vertex>(element))
        mpObserver->notify(vertex, type, graphId);
    else if(Edge::Ptr edge = std::dynamic_pointer_cast<Edge>(element))
        mpObserver->notify(edge, type, graphId);
}

void TransactionObserver::addEvent(ObserverEvent event)
{
    if(inTransaction())
        mEvents.push_back(std::move(event));
    else
        emitEvent(std::move(event));
}

void TransactionObserver::emitHeldEvents()
{
    // The held list is taken out before it is passed on: events that the target's reactions
    // cause are held in a fresh list (and passed on in the next round), and an event the target
    // has seen is never passed on twice.
    while(!mEvents.empty())
    {
        std::vector<ObserverEvent> batch;
        batch.swap(mEvents);
        size_t next = 0;
        try
        {
            while(next < batch.size())
            {
                ObserverEvent event = std::move(batch[next]);
                ++next; // counts as passed on even when the target throws on it
                emitEvent(std::move(event));
            }
        }
        catch(...)
        {
            // The events not yet passed on go back in front of those that arrived meanwhile.
            mEvents.insert(mEvents.begin(), std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(next)),
                           std::make_move_iterator(batch.end()));
            throw;
        }
    }
}

} // namespace tessal
