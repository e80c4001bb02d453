// An element class with a fixed number of numeric weights: the common base of the weighted vertex
// and the weighted edge.
#ifndef TESSAL_ALGORITHMS_NWEIGHTED_HPP
#define TESSAL_ALGORITHMS_NWEIGHTED_HPP

#include <tessal/Edge.hpp>

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/vector.hpp>

#include <cstddef>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace tessal {
namespace detail {

/// The type code of a weight type in type names: `type.name()` without a leading '*' ("i" for
/// int).
std::string weightTypeCode(const std::type_info& type);

/// Refuses a weight archive whose header declares a signature or a count of weights longer than
/// the text itself, before anything is sized for it: the archive allocates a string of the
/// declared signature length and a list of the declared count before it reads them, so one
/// attribute that claims four thousand million weights would cost 16 GB. The header is parsed as
/// the archive parses it; everything else is left to the serialization library.
/// \throws boost::archive::archive_exception (input_stream_error) for such a count
void checkWeightArchiveCount(const std::string& text);

} // namespace detail

/// `Base` (`Vertex` or `Edge`) with a list of weights of type `T` that every constructor makes N
/// long; only `deserializeWeights` can give it another length. The weights' meaning is the user's
/// (`algorithms::MinCostFlow` fixes one for `NWeightedVertex<int, 2>` and `NWeightedEdge<int, 5>`).
/// This class itself is not registered; `NWeightedVertex` and `NWeightedEdge` are.
template <typename T, std::size_t N, typename Base>
class NWeighted : public Base
{
    static_assert(std::is_same<Base, Vertex>::value || std::is_same<Base, Edge>::value,
                  "NWeighted adds weights to Vertex or Edge");

public:
    typedef std::shared_ptr<NWeighted> Ptr;
    typedef T weight_type;

    /// No label, N weights of value `T()` (0); an edge has no source and no target.
    NWeighted() : Base(), mWeights(N, T()) {}
    /// A copy of `weights` and the label; an edge has no source and no target.
    /// \throws std::invalid_argument when `weights` does not hold N weights
    explicit NWeighted(const std::vector<T>& weights, const std::string& label = "")
        : Base(label), mWeights(checked(weights))
    {}
    /// An edge from `source` to `target` with a copy of `weights` and the label.
    /// \throws std::invalid_argument when `weights` does not hold N weights
    template <typename B = Base, typename = typename std::enable_if<std::is_same<B, Edge>::value>::type>
    NWeighted(const Vertex::Ptr& source, const Vertex::Ptr& target, const std::vector<T>& weights,
              const std::string& label = "")
        : Base(source, target, label), mWeights(checked(weights))
    {}
    ~NWeighted() override = default;

    /// "tessal::NWeighted"; the registered subclasses have names of their own.
    std::string getClassName() const override { return "tessal::NWeighted"; }
    /// The label (or the type name when it is empty), ": " and `stringifyWeights()`.
    std::string toString() const override { return Base::toString() + ": " + stringifyWeights(); }
    using Base::toString;
    /// A new, unowned copy of the same class with label, UUID, graph ids, end vertices and weights.
    Base* getClone() const override { return new NWeighted(*this); }

    /// Weight `index`.
    /// \throws std::out_of_range "tessal::NWeighted::getWeight: " and the range check's message
    ///         when the list has no such weight
    T getWeight(std::size_t index) const
    {
        try
        {
            return mWeights.at(index);
        }
        catch(const std::out_of_range& e)
        {
            throw std::out_of_range(std::string("tessal::NWeighted::getWeight: ") + e.what());
        }
    }

    /// Weight `index` becomes `value`.
    /// \throws std::out_of_range naming N and the index when the list has no such weight; the list
    ///         is unchanged then
    void setWeight(T value, std::size_t index)
    {
        try
        {
            mWeights.at(index) = value;
        }
        catch(const std::out_of_range& e)
        {
            throw std::out_of_range("tessal::NWeighted::setWeights:  dim: is " + std::to_string(N) +
                                    ", tried access at: " + std::to_string(index) + ": " + e.what());
        }
    }

    /// "[", the weights as decimal numbers joined by ",", "]" ("[]" for no weights).
    std::string stringifyWeights() const
    {
        std::ostringstream text;
        text.imbue(std::locale::classic());
        text << '[';
        for(std::size_t i = 0; i < mWeights.size(); ++i)
            text << (i == 0 ? "" : ",") << mWeights[i];
        text << ']';
        return text.str();
    }

    /// The stored text of the attribute "weights": a Boost serialization text archive of the
    /// weight list (default flags, so with its header), without the line end that the archive
    /// writes when it closes. For int weights 4 and -2: "22 serialization::archive 18 2 0 4 -2"
    /// (18 is the archive version of Boost 1.74).
    std::string serializeWeights() const
    {
        std::ostringstream text;
        text.imbue(std::locale::classic());
        boost::archive::text_oarchive archive(text);
        archive << static_cast<const std::vector<T>&>(mWeights);
        // Taken while the archive is open: closing it appends a line end.
        return text.str();
    }

    /// Replaces the weight list by the one that `text`, a text of `serializeWeights` (of this or
    /// an older archive version), holds, whatever its length.
    /// \throws boost::archive::archive_exception for any other text (wrong signature, newer
    ///         archive version, a missing number or one that is not a `T`); the list is unchanged
    ///         then
    void deserializeWeights(const std::string& text)
    {
        detail::checkWeightArchiveCount(text);
        std::istringstream input(text);
        input.imbue(std::locale::classic());
        boost::archive::text_iarchive archive(input);
        std::vector<T> weights;
        archive >> weights;
        mWeights.swap(weights);
    }

protected:
    NWeighted(const NWeighted&) = default;

private:
    static const std::vector<T>& checked(const std::vector<T>& weights)
    {
        if(weights.size() != N)
            throw std::invalid_argument("tessal::NWeighted: invalid number of weights: expected " +
                                        std::to_string(N) + " got " + std::to_string(weights.size()));
        return weights;
    }

    std::vector<T> mWeights;
};

extern template class NWeighted<int, 2, Vertex>;
extern template class NWeighted<int, 5, Edge>;

} // namespace tessal

#endif
