/*
 * Reads and writes whole files through standard streams, and turns a failed open, write or chmod
 * into a std::runtime_error that names the path.
 */
#include "support/TestFiles.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace tessal {
namespace test {

namespace {

std::ifstream openForReading(const std::string& path, std::ios::openmode mode)
{
    std::ifstream in(path, mode);
    if(!in)
        throw std::runtime_error("cannot read " + path);
    return in;
}

} // namespace

std::string readFile(const std::string& path)
{
    std::ifstream in = openForReading(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> readLines(const std::string& path)
{
    std::ifstream in = openForReading(path, std::ios::in);
    std::vector<std::string> lines;
    std::string line;
    // A last line without a newline still counts: "a\nb" and "a\nb\n" both give two lines.
    while(std::getline(in, line))
        lines.push_back(line);
    return lines;
}

void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
    // Closing flushes the buffer, so a write that fails only then, as on a full disk, still shows
    // in the test below.
    out.close();
    if(!out)
        throw std::runtime_error("cannot write " + path);
}

void writeFile(const std::string& path, const std::string& content, mode_t mode)
{
    writeFile(path, content);
    if(::chmod(path.c_str(), mode) != 0)
        throw std::runtime_error("cannot set the mode of " + path);
}

} // namespace test
} // namespace tessal
