// Helpers of the GEXF layer's tests: a text form of a document to compare whole documents,
// error messages, directories and files.
#ifndef TESSAL_TESTS_GEXF_TEST_SUPPORT_HPP
#define TESSAL_TESTS_GEXF_TEST_SUPPORT_HPP

#include <gexf/Document.hpp>

#include <functional>
#include <string>
#include <vector>

namespace tessal {
namespace test {

/// One line per column, node and edge, in document order, with every field the model holds.
std::string dump(const gexf::Document& document);

/// The message of the std::runtime_error that `action` throws, or "no exception".
std::string errorOf(const std::function<void()>& action);

/// The names of the entries of `directory`, sorted.
std::vector<std::string> entryNames(const std::string& directory);

} // namespace test
} // namespace tessal

#endif
