// Passing on a child program's standard error output.
#include <tessal/utils/ErrorOutput.hpp>

#include <cerrno>
#include <unistd.h>

namespace tessal {
namespace utils {
namespace detail {

void forwardErrorOutput(const std::string& text)
{
    const char* data = text.data();
    size_t left = text.size();
    while(left > 0)
    {
        const ssize_t written = ::write(STDERR_FILENO, data, left);
        if(written < 0 && errno == EINTR)
            continue;
        if(written <= 0)
            return;
        data += written;
        left -= static_cast<size_t>(written);
    }
}

} // namespace detail
} // namespace utils
} // namespace tessal
