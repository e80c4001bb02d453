// A constant lookup table (texts of enumerations, file suffixes, format readers), built on first
// use so that static initialisers may read it.
#ifndef TESSAL_TEXT_TABLE_HPP
#define TESSAL_TEXT_TABLE_HPP

#include <cstddef>
#include <map>

namespace tessal {

/// A read-only view of the map that `Instance()` builds once and keeps for the life of the
/// process. Declared as a `static constexpr` member, it needs no dynamic initialisation, so it can
/// be read from any static initialiser, in any order.
template <typename Key, typename Value, const std::map<Key, Value>& (*Instance)()>
class TextTable
{
public:
    using map_type = std::map<Key, Value>;
    using key_type = Key;
    using mapped_type = Value;
    using const_iterator = typename map_type::const_iterator;

    const map_type& map() const { return Instance(); }
    operator const map_type&() const { return Instance(); }

    /// \throws std::out_of_range when the key has no entry
    const Value& at(const Key& key) const { return Instance().at(key); }
    /// As `at`: the table never grows.
    const Value& operator[](const Key& key) const { return Instance().at(key); }
    const_iterator find(const Key& key) const { return Instance().find(key); }
    size_t count(const Key& key) const { return Instance().count(key); }
    const_iterator begin() const { return Instance().begin(); }
    const_iterator end() const { return Instance().end(); }
    size_t size() const { return Instance().size(); }
    bool empty() const { return Instance().empty(); }
};

} // namespace tessal

#endif
