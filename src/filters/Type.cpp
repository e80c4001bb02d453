// The text tables of the filter type, built on first use and kept for the life of the process.
#include <tessal/filters/Type.hpp>

namespace tessal {
namespace filters {

const std::map<Type, std::string>& typeTexts()
{
    static const auto* const texts = new std::map<Type, std::string>{{CONTENT, "CONTENT"}, {CLASS, "CLASS"}};
    return *texts;
}

const std::map<std::string, Type>& textTypes()
{
    static const auto* const types = new std::map<std::string, Type>{{"CONTENT", CONTENT}, {"CLASS", CLASS}};
    return *types;
}

} // namespace filters
} // namespace tessal
