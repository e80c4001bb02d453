// Whole files in tests: reading a written file back, writing an input file.
#ifndef TESSAL_TESTS_TEST_FILES_HPP
#define TESSAL_TESTS_TEST_FILES_HPP

#include <string>
#include <sys/types.h>
#include <vector>

namespace tessal {
namespace test {

/// The whole content of a file, byte for byte.
/// \throws std::runtime_error "cannot read <path>" when it cannot be opened
std::string readFile(const std::string& path);

/// The lines of a text file, without their line ends.
/// \throws std::runtime_error "cannot read <path>" when it cannot be opened
std::vector<std::string> readLines(const std::string& path);

/// Creates or replaces a file with `content`, byte for byte.
/// \throws std::runtime_error "cannot write <path>" when it cannot be written
void writeFile(const std::string& path, const std::string& content);

/// `writeFile`, then gives the file the permission bits `mode` (0755 for a script).
/// \throws std::runtime_error when it cannot be written or its mode cannot be set
void writeFile(const std::string& path, const std::string& content, mode_t mode);

} // namespace test
} // namespace tessal

#endif
