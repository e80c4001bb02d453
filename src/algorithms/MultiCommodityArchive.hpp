// Helpers of the multi-commodity elements' attribute texts: Boost text archives in the classic
// locale, and the reading of number lists that refuses counts larger than the text.
#ifndef TESSAL_ALGORITHMS_MULTI_COMMODITY_ARCHIVE_HPP
#define TESSAL_ALGORITHMS_MULTI_COMMODITY_ARCHIVE_HPP

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/library_version_type.hpp>

#include <cstddef>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace tessal {
namespace algorithms {
namespace detail {

/// Refuses a text whose archive header declares a signature longer than the text itself, before
/// the archive is opened: it reads the signature into a string of the declared length. The length
/// is parsed as the archive parses it; everything else is left to the serialization library.
/// \throws boost::archive::archive_exception (input_stream_error) for such a length
inline void checkArchiveHeader(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    unsigned long long length = 0;
    if((in >> length) && length > text.size())
        throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
}

/// Reads a `std::vector` of numbers stored as `archive << values` stores it (count, the item
/// version from archive version 4 on, the elements) into `values`. A count above `limit` (the
/// length of the whole text: every element takes at least one character of it) is refused before
/// anything is sized for it: Boost's own reading resizes the vector to the declared count first,
/// so one attribute claiming four thousand million entries would cost 16 GB.
/// \throws boost::archive::archive_exception (input_stream_error) for such a count and for
///         missing or malformed numbers; `values` is unchanged for a refused count
template <typename T>
void loadNumberVector(boost::archive::text_iarchive& archive, std::vector<T>& values, std::size_t limit)
{
    boost::serialization::collection_size_type count;
    archive >> count;
    if(boost::serialization::library_version_type(3) < archive.get_library_version())
    {
        boost::serialization::item_version_type itemVersion(0);
        archive >> itemVersion;
    }
    if(static_cast<std::size_t>(count) > limit)
        throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
    std::vector<T> loaded(static_cast<std::size_t>(count));
    for(T& value : loaded)
        archive >> value;
    values.swap(loaded);
}

} // namespace detail
} // namespace algorithms
} // namespace tessal

#endif
