// Passing on what a child program wrote on its standard error (internal to libtessal).
#pragma once

#include <string>

namespace tessal {
namespace utils {
namespace detail {

/// Writes `text` to the process's own standard error, as if the child program that wrote it had
/// inherited that stream. Write errors are ignored: this is diagnostic output.
void forwardErrorOutput(const std::string& text);

} // namespace detail
} // namespace utils
} // namespace tessal
