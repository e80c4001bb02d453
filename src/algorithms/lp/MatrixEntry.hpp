// One coefficient of an LP row or of the objective: the column's name and the value.
#ifndef TESSAL_ALGORITHMS_LP_MATRIX_ENTRY_HPP
#define TESSAL_ALGORITHMS_LP_MATRIX_ENTRY_HPP

#include <string>
#include <utility>

namespace tessal {
namespace algorithms {
namespace lp {

/// A plain value: the name of a column and a coefficient.
struct MatrixEntry
{
    /// An empty name and the value 1.0.
    MatrixEntry() = default;
    MatrixEntry(std::string name, double value) : name(std::move(name)), value(value) {}

    std::string name;
    double value = 1.0;
};

} // namespace lp
} // namespace algorithms
} // namespace tessal

#endif
