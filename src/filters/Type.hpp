// What a regular-expression filter examines, with its text tables.
#ifndef TESSAL_FILTERS_TYPE_HPP
#define TESSAL_FILTERS_TYPE_HPP

#include <cstddef> // TextTable.hpp uses size_t without including it
#include <tessal/TextTable.hpp>

#include <map>
#include <string>

namespace tessal {
namespace filters {

enum Type : int
{
    CONTENT = 0, ///< the element's text form
    CLASS = 1    ///< the element's type name
};

const std::map<Type, std::string>& typeTexts();
const std::map<std::string, Type>& textTypes();

/// `CONTENT` -> "CONTENT", `CLASS` -> "CLASS".
inline constexpr TextTable<Type, std::string, &typeTexts> TypeTxt{};
/// The reverse of `TypeTxt`.
inline constexpr TextTable<std::string, Type, &textTypes> TxtType{};

} // namespace filters
} // namespace tessal

#endif
