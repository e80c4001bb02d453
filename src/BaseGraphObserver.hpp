// What observes the changes of a graph.
#ifndef TESSAL_BASE_GRAPH_OBSERVER_HPP
#define TESSAL_BASE_GRAPH_OBSERVER_HPP

#include <tessal/Edge.hpp>

namespace tessal {

enum EventType : int
{
    ELEMENT_ADDED = 0,
    ELEMENT_REMOVED = 1
};

enum TransactionType : int
{
    TRANSACTION_START = 0,
    TRANSACTION_STOP = 1
};

/// Told by a graph after each added or removed element, and of announced transactions.
class BaseGraphObserver
{
public:
    typedef std::shared_ptr<BaseGraphObserver> Ptr;

    virtual ~BaseGraphObserver() = default;
    virtual void notify(const Vertex::Ptr& vertex, const EventType& event, const unsigned int& graphId) = 0;
    virtual void notify(const Edge::Ptr& edge, const EventType& event, const unsigned int& graphId) = 0;
    /// Does nothing unless overridden.
    virtual void notify(const TransactionType& type, const unsigned int& graphId)
    {
        (void) type;
        (void) graphId;
    }
};

} // namespace tessal

#endif
