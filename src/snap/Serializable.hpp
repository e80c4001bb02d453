// The node and edge data of the SNAP backend's network: one element pointer.
#ifndef TESSAL_SNAP_SERIALIZABLE_HPP
#define TESSAL_SNAP_SERIALIZABLE_HPP

#include <ostream>
#include <utility>

namespace tessal {
namespace snap {

/// Wraps one value (a `Vertex::Ptr` or an `Edge::Ptr`, empty by default) as network data, which
/// is expected to be saveable. The backend never saves a network, so saving writes nothing.
template <typename T>
class Serializable
{
public:
    Serializable() = default;
    explicit Serializable(T value) : mValue(std::move(value)) {}

    /// The wrapped value.
    const T& get() const { return mValue; }
    /// Writes nothing.
    void Save(std::ostream&) const {}

private:
    T mValue{};
};

} // namespace snap
} // namespace tessal

#endif
