// The table under the process-wide GUI registries (item kinds, layouts): values by name behind one
// mutex, so that several threads may use a registry at once.
#ifndef TESSAL_GUI_DETAIL_NAMED_TABLE_HPP
#define TESSAL_GUI_DETAIL_NAMED_TABLE_HPP

#include <QString>
#include <QStringList>

#include <map>
#include <mutex>
#include <set>
#include <string>

namespace tessal {
namespace gui {
namespace detail {

/// A `std::map` from name to `Value` (a pointer or a shared pointer), ordered by the name text,
/// whose every operation holds the table's mutex. Entries are only ever added. The registries enter
/// no null value, so a null answer of `find` means "no such name". The table owns nothing: a
/// registry that owns its values releases them with `forEachValue` when it is destroyed.
template <typename Value>
class NamedTable
{
public:
    NamedTable() = default;
    NamedTable(const NamedTable&) = delete;
    NamedTable& operator=(const NamedTable&) = delete;

    /// The value entered under `name`, or a null `Value` when there is none.
    Value find(const std::string& name) const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const auto it = mEntries.find(name);
        return it != mEntries.end() ? it->second : Value();
    }

    /// Enters `value` under `name` unless the name is taken (then nothing changes).
    /// \returns whether it was entered
    bool insert(const std::string& name, const Value& value)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mEntries.emplace(name, value).second;
    }

    /// Enters `value` under each name of `names` in their order, up to the first that is taken,
    /// in one hold of the mutex (so no other entry comes in between); the names before a taken one
    /// stay entered.
    /// \returns the first taken name of `names`, or null when every one was entered
    template <typename Names>
    const std::string* insertEach(const Names& names, const Value& value)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for(const std::string& name : names)
        {
            if(!mEntries.emplace(name, value).second)
                return &name;
        }
        return nullptr;
    }

    /// Every name, in table order.
    std::set<std::string> names() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        std::set<std::string> result;
        for(const auto& entry : mEntries)
            result.insert(result.end(), entry.first);
        return result;
    }

    /// Every name, in table order, as UTF-8 text.
    QStringList nameList() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        QStringList result;
        for(const auto& entry : mEntries)
            result << QString::fromStdString(entry.first);
        return result;
    }

    /// Calls `f(value)` for every value in table order, under the mutex (so `f` must not use the
    /// table).
    template <typename F>
    void forEachValue(F f) const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for(const auto& entry : mEntries)
            f(entry.second);
    }

private:
    mutable std::mutex mMutex;
    std::map<std::string, Value> mEntries;
};

} // namespace detail
} // namespace gui
} // namespace tessal

#endif
