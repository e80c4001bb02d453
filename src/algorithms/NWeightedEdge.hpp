// An edge with N weights of type T, registered with the edge type registry under a name of its
// own; NWeightedEdge<int, 5> ("tessal::NWeightedEdge_i_5") is registered while the library
// loads.
#ifndef TESSAL_ALGORITHMS_NWEIGHTED_EDGE_HPP
#define TESSAL_ALGORITHMS_NWEIGHTED_EDGE_HPP

#include <tessal/EdgeTypeManager.hpp>
#include <tessal/algorithms/NWeighted.hpp>

namespace tessal {

/// A weighted edge type. Its type name is "tessal::NWeightedEdge_", the code of T ("i" for
/// int), "_" and N; its weight list is the attribute "weights" (`serializeWeights`,
/// `deserializeWeights`, printed by `stringifyWeights`).
///
/// Each instance registers itself with `EdgeTypeManager` from the initialiser of
/// `msRegistration` while the program or library that holds the instance loads;
/// `NWeightedEdge<int, 5>` is instantiated in the library, so it is registered in every program
/// that links it.
template <typename T, std::size_t N>
class NWeightedEdge : public NWeighted<T, N, Edge>
{
public:
    typedef std::shared_ptr<NWeightedEdge> Ptr;

    /// No label, N weights of value `T()` (0): the registry's prototype.
    NWeightedEdge() { touchRegistration(); }
    /// No end vertices, a copy of `weights` and the label.
    /// \throws std::invalid_argument when `weights` does not hold N weights
    explicit NWeightedEdge(const std::vector<T>& weights, const std::string& label = "")
        : NWeighted<T, N, Edge>(weights, label)
    {
        touchRegistration();
    }
    /// An edge from `source` to `target` with a copy of `weights` and the label.
    /// \throws std::invalid_argument when `weights` does not hold N weights
    NWeightedEdge(const Vertex::Ptr& source, const Vertex::Ptr& target, const std::vector<T>& weights,
                  const std::string& label = "")
        : NWeighted<T, N, Edge>(source, target, weights, label)
    {
        touchRegistration();
    }
    ~NWeightedEdge() override = default;

    /// "tessal::NWeightedEdge_<code of T>_<N>".
    std::string getClassName() const override
    {
        static const std::string name =
            "tessal::NWeightedEdge_" + detail::weightTypeCode(typeid(T)) + "_" + std::to_string(N);
        return name;
    }
    /// Registers "weights" for this type.
    /// \throws std::invalid_argument when `manager` has not registered this type
    void registerAttributes(EdgeTypeManager* manager) const override
    {
        typedef io::AttributeSerializationCallbacks Callbacks;
        manager->registerAttribute(getClassName(), "weights",
                                   static_cast<Callbacks::SerializeFunction>(&NWeightedEdge::serializeWeights),
                                   static_cast<Callbacks::DeserializeFunction>(&NWeightedEdge::deserializeWeights),
                                   static_cast<Callbacks::PrintFunction>(&NWeightedEdge::stringifyWeights));
    }
    /// A new, unowned copy with label, UUID, graph ids, end vertices and weights.
    Edge* getClone() const override { return new NWeightedEdge(*this); }

    /// False while this type registers itself, true once it is registered.
    static bool msRegistration;

protected:
    NWeightedEdge(const NWeightedEdge&) = default;

private:
    /// Names `msRegistration`, so that every instance of the template that makes elements also
    /// has its registration.
    static void touchRegistration() { static_cast<void>(&msRegistration); }
    /// Registers this type with `EdgeTypeManager` (an error if the name is registered already).
    static bool registerWithManager()
    {
        EdgeTypeManager::getInstance()->registerType<NWeightedEdge, Edge>(true);
        return true;
    }
};

template <typename T, std::size_t N>
bool NWeightedEdge<T, N>::msRegistration = NWeightedEdge<T, N>::registerWithManager();

extern template class NWeightedEdge<int, 5>;

} // namespace tessal

#endif
