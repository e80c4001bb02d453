// A deleter that deletes nothing: hands an object to a graph as a shared pointer that does not
// own it (an observer that its Qt parent owns).
#ifndef TESSAL_GUI_NULL_DELETER_HPP
#define TESSAL_GUI_NULL_DELETER_HPP

namespace tessal {
namespace gui {

struct null_deleter
{
    void operator()(const void*) const {}
};

} // namespace gui
} // namespace tessal

#endif
