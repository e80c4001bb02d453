// Range views over the iterators, so that graphs can be walked with range-based for loops.
#ifndef TESSAL_ITERABLE_HPP
#define TESSAL_ITERABLE_HPP

#include <iterator>

namespace tessal {

/// The iterator of a range loop over an `Iterable`: it advances the wrapped graph iterator and
/// yields its current element. The end is an iterator without a graph iterator.
template <typename IteratorPtr, typename ElementPtr>
class IterableCursor
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = ElementPtr;
    using difference_type = std::ptrdiff_t;
    using pointer = const ElementPtr*;
    using reference = const ElementPtr&;

    IterableCursor() = default;
    explicit IterableCursor(IteratorPtr it) : mIterator(std::move(it)) { advance(); }

    reference operator*() const { return mIterator->current(); }
    pointer operator->() const { return &mIterator->current(); }
    IterableCursor& operator++()
    {
        advance();
        return *this;
    }
    bool operator==(const IterableCursor& other) const { return mIterator == other.mIterator; }
    bool operator!=(const IterableCursor& other) const { return mIterator != other.mIterator; }

private:
    void advance()
    {
        if(mIterator && !mIterator->next())
            mIterator.reset();
    }

    IteratorPtr mIterator;
};

/// A range view of the elements that a constant member function of `Object` hands out through a
/// new iterator. It refers to the object without owning it: the object must outlive the view.
template <typename IteratorPtr, typename Object, typename ElementPtr>
class Iterable
{
public:
    typedef IteratorPtr (Object::*IteratorFunction)() const;
    typedef IterableCursor<IteratorPtr, ElementPtr> iterator;

    Iterable(const Object* object, IteratorFunction function) : mpObject(object), mFunction(function) {}

    /// Asks the object for a new iterator and stands on its first element.
    iterator begin() const { return iterator((mpObject->*mFunction)()); }
    iterator end() const { return iterator(); }

protected:
    void setObject(const Object* object) { mpObject = object; }

private:
    const Object* mpObject;
    IteratorFunction mFunction;
};

/// A range view of the elements that a constant member function of `Graph` hands out for one
/// argument (the in- or out-edges of a vertex). It shares ownership of the argument but refers to
/// the graph without owning it.
template <typename IteratorPtr, typename Graph, typename ElementPtr, typename Argument>
class SpecializedIterable
    : public Iterable<IteratorPtr, SpecializedIterable<IteratorPtr, Graph, ElementPtr, Argument>, ElementPtr>
{
    typedef Iterable<IteratorPtr, SpecializedIterable, ElementPtr> Base;

public:
    typedef IteratorPtr (Graph::*ArgumentFunction)(const Argument&) const;

    SpecializedIterable(ArgumentFunction function, const Graph* graph, const Argument& argument)
        : Base(this, &SpecializedIterable::get), mFunction(function), mpGraph(graph), mArgument(argument)
    {}
    // A copy must iterate through itself, not through the view it was copied from.
    SpecializedIterable(const SpecializedIterable& other)
        : Base(other), mFunction(other.mFunction), mpGraph(other.mpGraph), mArgument(other.mArgument)
    {
        this->setObject(this);
    }
    SpecializedIterable& operator=(const SpecializedIterable& other)
    {
        if(this == &other)
            return *this;
        mFunction = other.mFunction;
        mpGraph = other.mpGraph;
        mArgument = other.mArgument;
        this->setObject(this);
        return *this;
    }

    /// The graph's iterator for the argument.
    IteratorPtr get() const { return (mpGraph->*mFunction)(mArgument); }

private:
    ArgumentFunction mFunction;
    const Graph* mpGraph;
    Argument mArgument;
};

} // namespace tessal

#endif
