// Shared parts of the fuzz targets: a private scratch directory and the file a run reads.
#ifndef TESSAL_TESTS_FUZZ_SUPPORT_HPP
#define TESSAL_TESTS_FUZZ_SUPPORT_HPP

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include <vardek/logging/Logger.hpp>

namespace tessal {
namespace fuzz {

/// A directory of this process's own under the system's temporary directory, made once.
inline const std::string& scratchDirectory()
{
    static const std::string directory = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tessal-fuzz-XXXXXX";
        if(!::mkdtemp(&pattern[0]))
            std::abort();
        // Silence the library's log: a fuzzer feeds it one bad file after another.
        vardek::logging::Logger::getInstance()->setSink(nullptr);
        return pattern;
    }();
    return directory;
}

/// Writes the input to `name` in the scratch directory and returns the file's path.
inline std::string writeInput(const std::string& name, const uint8_t* data, size_t size)
{
    std::string path = scratchDirectory() + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if(!file)
        std::abort();
    if(size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    if(std::fclose(file) != 0)
        std::abort();
    return path;
}

} // namespace fuzz
} // namespace tessal

#endif
