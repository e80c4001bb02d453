#include <tessal/algorithms/NWeighted.hpp>

#include <boost/archive/archive_exception.hpp>

#include <sstream>

namespace tessal {

template class NWeighted<int, 2, Vertex>;
template class NWeighted<int, 5, Edge>;

namespace detail {

std::string weightTypeCode(const std::type_info& type)
{
    const char* name = type.name();
    return name[0] == '*' ? name + 1 : name;
}

void checkWeightArchiveCount(const std::string& text)
{
    // The header as the archive reads it: the signature's length, one character of any kind, the
    // signature itself, the archive version; then the count of weights.
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    unsigned long long length = 0;
    if(!(in >> length))
        return;
    // The signature is read into a string of the declared length before it is compared.
    if(length > text.size())
        throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
    in.get();
    std::string signature(static_cast<std::size_t>(length), '\0');
    in.read(&signature[0], static_cast<std::streamsize>(length));
    unsigned int version = 0;
    unsigned long long count = 0;
    if(!in || signature != "serialization::archive" || !(in >> version) || !(in >> count))
        return;
    // Every weight takes at least one character of the text (a negative count reads as a huge one).
    if(count > text.size())
        throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
}

} // namespace detail
} // namespace tessal
