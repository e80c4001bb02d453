// One LP variable: its name, its objective coefficient and its bounds.
#ifndef TESSAL_ALGORITHMS_LP_COLUMN_HPP
#define TESSAL_ALGORITHMS_LP_COLUMN_HPP

#include <tessal/algorithms/lp/Bounds.hpp>
#include <tessal/algorithms/lp/MatrixEntry.hpp>

#include <string>
#include <utility>

namespace tessal {
namespace algorithms {
namespace lp {

/// A plain value: a `MatrixEntry` (name and objective coefficient) and the column's `Bounds`.
/// Every column is written as a general integer variable.
struct Column : MatrixEntry
{
    /// An empty name, objective coefficient 1.0 and `Bounds()`.
    Column() = default;
    Column(std::string name, const Bounds& bounds, double objectiveCoefficient)
        : MatrixEntry(std::move(name), objectiveCoefficient), bounds(bounds)
    {
    }

    double getObjectiveCoefficient() const { return value; }

    Bounds bounds;
};

} // namespace lp
} // namespace algorithms
} // namespace tessal

#endif
