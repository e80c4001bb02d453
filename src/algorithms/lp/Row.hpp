// One LP constraint: its name, its bounds and its coefficients.
#ifndef TESSAL_ALGORITHMS_LP_ROW_HPP
#define TESSAL_ALGORITHMS_LP_ROW_HPP

#include <tessal/algorithms/lp/Bounds.hpp>
#include <tessal/algorithms/lp/MatrixEntry.hpp>

#include <string>
#include <utility>
#include <vector>

namespace tessal {
namespace algorithms {
namespace lp {

/// A plain value. `entries` hold one coefficient per column that the row uses, in the order of
/// the written terms; the builder of a problem appends them directly. An entry may name a column
/// that the problem does not have.
struct Row
{
    /// An empty name, `Bounds()` and no entries.
    Row() = default;
    Row(std::string name, const Bounds& bounds) : name(std::move(name)), bounds(bounds) {}

    std::string name;
    Bounds bounds;
    std::vector<MatrixEntry> entries;
};

} // namespace lp
} // namespace algorithms
} // namespace tessal

#endif
