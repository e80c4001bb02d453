// A vertex with N weights of type T, registered with the vertex type registry under a name of its
// own; NWeightedVertex<int, 2> ("tessal::NWeightedVertex_i_2") is registered while the library
// loads.
#ifndef TESSAL_ALGORITHMS_NWEIGHTED_VERTEX_HPP
#define TESSAL_ALGORITHMS_NWEIGHTED_VERTEX_HPP

#include <tessal/VertexTypeManager.hpp>
#include <tessal/algorithms/NWeighted.hpp>

namespace tessal {

/// A weighted vertex type. Its type name is "tessal::NWeightedVertex_", the code of T ("i" for
/// int), "_" and N; its weight list is the attribute "weights" (`serializeWeights`,
/// `deserializeWeights`, printed by `stringifyWeights`).
///
/// Each instance registers itself with `VertexTypeManager` from the initialiser of
/// `msRegistration` while the program or library that holds the instance loads;
/// `NWeightedVertex<int, 2>` is instantiated in the library, so it is registered in every program
/// that links it.
template <typename T, std::size_t N>
class NWeightedVertex : public NWeighted<T, N, Vertex>
{
public:
    typedef std::shared_ptr<NWeightedVertex> Ptr;

    /// No label, N weights of value `T()` (0): the registry's prototype.
    NWeightedVertex() { touchRegistration(); }
    /// A copy of `weights` and the label.
    /// \throws std::invalid_argument when `weights` does not hold N weights
    explicit NWeightedVertex(const std::vector<T>& weights, const std::string& label = "")
        : NWeighted<T, N, Vertex>(weights, label)
    {
        touchRegistration();
    }
    ~NWeightedVertex() override = default;

    /// "tessal::NWeightedVertex_<code of T>_<N>".
    std::string getClassName() const override
    {
        static const std::string name =
            "tessal::NWeightedVertex_" + detail::weightTypeCode(typeid(T)) + "_" + std::to_string(N);
        return name;
    }
    /// Registers "weights" for this type.
    /// \throws std::invalid_argument when `manager` has not registered this type
    void registerAttributes(VertexTypeManager* manager) const override
    {
        typedef io::AttributeSerializationCallbacks Callbacks;
        manager->registerAttribute(getClassName(), "weights",
                                   static_cast<Callbacks::SerializeFunction>(&NWeightedVertex::serializeWeights),
                                   static_cast<Callbacks::DeserializeFunction>(&NWeightedVertex::deserializeWeights),
                                   static_cast<Callbacks::PrintFunction>(&NWeightedVertex::stringifyWeights));
    }
    /// A new, unowned copy with label, UUID, graph ids and weights.
    Vertex* getClone() const override { return new NWeightedVertex(*this); }

    /// False while this type registers itself, true once it is registered.
    static bool msRegistration;

protected:
    NWeightedVertex(const NWeightedVertex&) = default;

private:
    /// Names `msRegistration`, so that every instance of the template that makes elements also
    /// has its registration.
    static void touchRegistration() { static_cast<void>(&msRegistration); }
    /// Registers this type with `VertexTypeManager` (an error if the name is registered already).
    static bool registerWithManager()
    {
        VertexTypeManager::getInstance()->registerType<NWeightedVertex, Vertex>(true);
        return true;
    }
};

template <typename T, std::size_t N>
bool NWeightedVertex<T, N>::msRegistration = NWeightedVertex<T, N>::registerWithManager();

extern template class NWeightedVertex<int, 2>;

} // namespace tessal

#endif
