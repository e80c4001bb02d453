// What a regular-expression filter examines, with its text tables.
#ifndef TESSAL_FILTERS_TYPE_HPP
#define TESSAL_FILTERS_TYPE_HPP

#include <map>
#include <string>

namespace tessal {
namespace filters {

enum Type : int
{
    CONTENT = 0, ///< the element's text form
    CLASS = 1    ///< the element's type name
};

/// `CONTENT` -> "CONTENT", `CLASS` -> "CLASS". Built on the first call and never destroyed.
const std::map<Type, std::string>& typeTexts();
/// The reverse of `typeTexts()`.
const std::map<std::string, Type>& textTypes();

// The tables above, bound before any static initialiser of a file that includes this header runs.
inline const std::map<Type, std::string>& TypeTxt = typeTexts();
inline const std::map<std::string, Type>& TxtType = textTypes();

} // namespace filters
} // namespace tessal

#endif
