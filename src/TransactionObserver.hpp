// An observer between a graph and another observer that holds element events back while a
// transaction is open and passes them on when it stops.
#ifndef TESSAL_TRANSACTION_OBSERVER_HPP
#define TESSAL_TRANSACTION_OBSERVER_HPP

#include <tessal/ObserverEvent.hpp>

#include <cstdint>
#include <vector>

namespace tessal {

/// Passes every event on to its target observer. Outside a transaction element events go on at
/// once; after a `TRANSACTION_START` they are held, and the next `TRANSACTION_STOP` passes on
/// everything held so far, oldest first, before the stop itself (so the stop of an inner
/// transaction already releases the events of the outer one). Transaction events go on at once.
/// One depth counts the open transactions of all graphs the observer watches.
class TransactionObserver : public BaseGraphObserver
{
public:
    typedef std::shared_ptr<TransactionObserver> Ptr;

    /// An observer that passes events on to `observer`, with no open transaction.
    /// \throws std::invalid_argument when `observer` is null
    explicit TransactionObserver(const BaseGraphObserver::Ptr& observer);
    ~TransactionObserver() override;

    /// A new transaction observer for `observer`, ready for `BaseGraph::addObserver`.
    /// \throws std::invalid_argument when `observer` is null
    static Ptr getInstance(const BaseGraphObserver::Ptr& observer);

    /// `addEvent` of the vertex event.
    /// \throws what the target observer throws when the event is passed on at once
    void notify(const Vertex::Ptr& vertex, const EventType& event, const unsigned int& graphId) override;
    /// `addEvent` of the edge event.
    /// \throws what the target observer throws when the event is passed on at once
    void notify(const Edge::Ptr& edge, const EventType& event, const unsigned int& graphId) override;
    /// A start opens a transaction. A stop first passes on every held event (also those that
    /// arrive while they are being passed on), then closes a transaction. Then the transaction
    /// event itself is passed on.
    /// \throws std::runtime_error "Got TRANSACTION_STOP event without a corresponding start." for a
    ///         stop without an open transaction; nothing is passed on then and no transaction opens
    /// \throws what the target observer throws; at a stop, the events not yet passed on stay held
    ///         for the next stop and the transaction stays open
    void notify(const TransactionType& type, const unsigned int& graphId) override;

    /// True while a transaction is open.
    bool inTransaction() const { return mDepth > 0; }
    /// Passes the event on to the target observer as a vertex event or an edge event; an event
    /// whose element is neither (or empty) is dropped.
    /// \throws what the target observer throws
    void emitEvent(ObserverEvent event);
    /// Holds the event while a transaction is open, otherwise passes it on at once.
    /// \throws what the target observer throws when the event is passed on at once
    void addEvent(ObserverEvent event);

private:
    /// Passes on every held event, oldest first, until none is left.
    void emitHeldEvents();

    std::vector<ObserverEvent> mEvents;
    BaseGraphObserver::Ptr mpObserver;
    int32_t mDepth = 0;
};

} // namespace tessal

#endif
