// The list entries by which the filter panel and its dialogs offer the rows: "<index>: <text>".
#ifndef TESSAL_GUI_DETAIL_FILTER_ENTRIES_HPP
#define TESSAL_GUI_DETAIL_FILTER_ENTRIES_HPP

#include <tessal/gui/FilterItem.hpp>

#include <QString>
#include <QStringList>

#include <vector>

namespace tessal {
namespace gui {
namespace detail {

/// One entry per row, in the given order: the row's index in decimal, ": " and its text. The panel
/// reads the leading number of a chosen entry back as the row's index.
inline QStringList filterEntries(const std::vector<FilterItem*>& filters)
{
    QStringList entries;
    for(const FilterItem* filter : filters)
        entries << QString::number(filter->getIndex()) + QStringLiteral(": ") + filter->getLabel();
    return entries;
}

} // namespace detail
} // namespace gui
} // namespace tessal

#endif
