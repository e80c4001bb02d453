// The digest through /usr/bin/md5sum: the first word of each line of its output.
#include <tessal/utils/MD5Digest.hpp>

#include <filekit/InputFile.hpp>
#include <vardek/util/Process.hpp>

#include <stdexcept>
#include <unistd.h>

namespace tessal {
namespace utils {

namespace {

const char* const kDigestProgram = "/usr/bin/md5sum";

} // namespace

std::string MD5Digest::md5Sum(const std::string& file)
{
    // A file that is no regular one is not read: md5sum would wait for a FIFO's writer and read a
    // device such as /dev/zero without end.
    try
    {
        filekit::InputFile input(file);
    }
    catch(const filekit::InputFileError&)
    {
        return std::string();
    }
    vardek::util::ProcessResult result;
    try
    {
        // "--" keeps a file name that starts with "-" from being read as an option; the name "-"
        // alone would still stand for standard input.
        vardek::util::ProcessOptions options;
        options.passErrorOutputTo = STDERR_FILENO;
        options.errorOutputLimit = 0;
        result = vardek::util::runProcess({kDigestProgram, "--", file == "-" ? "./-" : file}, options);
    }
    catch(const std::exception&)
    {
        throw std::runtime_error("tessal::utils::MD5Digest::md5sum: failed to retrieve md5sum for " + file);
    }

    std::string digest;
    size_t begin = 0;
    while(begin < result.output.size())
    {
        size_t end = result.output.find('\n', begin);
        if(end == std::string::npos)
            end = result.output.size();
        const std::string line = result.output.substr(begin, end - begin);
        std::string word = line.substr(0, line.find_first_of(" \t"));
        // md5sum marks a line whose file name it had to escape (a backslash or a line feed in
        // the name) with a backslash before the digest; the digest itself is the same.
        if(!word.empty() && word[0] == '\\')
            word.erase(0, 1);
        digest += word;
        begin = end + 1;
    }
    return digest;
}

} // namespace utils
} // namespace tessal
