/*
 * Builds violation records and renders them as indented text. A record points at either a vertex
 * or an edge, and the constructor used decides which; the other pointer stays empty, and the
 * printing code relies on that to choose what to show. Single-commodity constructors wrap their
 * number in a set, so the rest of the code handles one representation. Printing nests: the list
 * form calls the record form, which calls the set form for the commodities.
 */
#include <tessal/algorithms/ConstraintViolation.hpp>

#include <stdexcept>

namespace tessal {
namespace algorithms {

// The function-local static is built on the first call, so a static initialiser in another file
// can use the table whatever order the files are initialised in.
const std::map<ConstraintViolation::Type, std::string>& ConstraintViolation::typeTexts()
{
    static const std::map<Type, std::string> texts = {
        {MinFlow, "MinFlow"},
        {TransFlow, "TransFlow"},
        {TotalMinFlow, "TotalMinFlow"},
        {TotalTransFlow, "TotalTransFlow"},
    };
    return texts;
}

// Delegates with a one-element set, which is what lets `getCommodity` answer for this record.
ConstraintViolation::ConstraintViolation(const MultiCommodityVertex::Ptr& vertex, uint32_t commodity, int32_t delta,
                                         uint32_t inFlow, uint32_t outFlow, Type type)
    : ConstraintViolation(vertex, std::set<uint32_t>{commodity}, delta, inFlow, outFlow, type)
{
}

ConstraintViolation::ConstraintViolation(const MultiCommodityVertex::Ptr& vertex, const std::set<uint32_t>& commodities,
                                         int32_t delta, uint32_t inFlow, uint32_t outFlow, Type type)
    : mpVertex(vertex), mCommodityIds(commodities), mDelta(delta), mInFlow(inFlow), mOutFlow(outFlow), mType(type)
{
}

ConstraintViolation::ConstraintViolation(const MultiCommodityEdge::Ptr& edge, uint32_t commodity, int32_t delta,
                                         uint32_t inFlow, uint32_t outFlow, Type type)
    : ConstraintViolation(edge, std::set<uint32_t>{commodity}, delta, inFlow, outFlow, type)
{
}

ConstraintViolation::ConstraintViolation(const MultiCommodityEdge::Ptr& edge, const std::set<uint32_t>& commodities,
                                         int32_t delta, uint32_t inFlow, uint32_t outFlow, Type type)
    : mpEdge(edge), mCommodityIds(commodities), mDelta(delta), mInFlow(inFlow), mOutFlow(outFlow), mType(type)
{
}

// Succeeds for exactly one member: {3} gives 3, while {} and {1, 3} throw different messages. Code
// that handles records with several commodities has to read the whole set instead.
uint32_t ConstraintViolation::getCommodity() const
{
    if(mCommodityIds.empty())
        throw std::runtime_error("tessal::algorithms::ConstraintViolation::getCommodity: no commodities set for "
                                 "constraint violation");
    if(mCommodityIds.size() > 1)
        throw std::runtime_error("tessal::algorithms::ConstraintViolation::getCommodity: multiple commodities "
                                 "available for constraint violation");
    return *mCommodityIds.begin();
}

std::string ConstraintViolation::toString(size_t indent) const
{
    const std::string h(indent, ' ');
    // Looked up with `find` because `FlowBalance` has no entry; `at` would throw for it, and the
    // const map has no `operator[]`.
    const auto typeText = TypeTxt.find(mType);
    std::string text = h + "ConstraintViolation of " + (typeText == TypeTxt.end() ? std::string() : typeText->second) +
                       ":\n";
    if(mpVertex)
        text += mpVertex->toString(static_cast<unsigned int>(indent + 4)) + "\n";
    else if(mpEdge)
        text += mpEdge->toString(static_cast<unsigned int>(indent + 4)) + "\n";
    else
        text += h + "no edge or vertex set\n";
    text += h + "    commodities: " + toString(mCommodityIds) + "\n";
    text += h + "    delta: " + std::to_string(mDelta) + "\n";
    text += h + "    inFlow: " + std::to_string(mInFlow) + "\n";
    text += h + "    outFlow: " + std::to_string(mOutFlow) + "\n";
    return text;
}

std::string ConstraintViolation::toString(const std::vector<ConstraintViolation>& violations, size_t indent)
{
    std::string text = std::string(indent, ' ') + "ConstraintsViolations:\n";
    // Each level adds 4 blanks: with `indent` 0 the heading starts at column 0, a record at 4 and
    // its vertex or edge text is asked for at 8.
    for(const ConstraintViolation& violation : violations)
        text += violation.toString(indent + 4);
    return text;
}

std::string ConstraintViolation::toString(const std::set<uint32_t>& commodities)
{
    std::string text = "[ ";
    for(uint32_t commodity : commodities)
        text += std::to_string(commodity) + " ";
    return text + "]";
}

} // namespace algorithms
} // namespace tessal
