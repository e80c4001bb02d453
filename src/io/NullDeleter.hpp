// A deleter that deletes nothing: hands a caller's object on through a shared pointer without
// taking ownership of it.
#ifndef TESSAL_IO_NULL_DELETER_HPP
#define TESSAL_IO_NULL_DELETER_HPP

namespace tessal {
namespace io {

struct null_deleter
{
    void operator()(const void*) const {}
};

} // namespace io
} // namespace tessal

#endif
