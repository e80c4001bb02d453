/*
 * Changes environment variables through setenv and unsetenv, turning a failed change into an
 * exception that carries the errno text. The guard notes a variable's state before touching it,
 * and its destructor restores from those notes; the PATH guard just forwards to a guard it owns.
 */
#include "support/ScopedEnvironment.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace tessal {
namespace test {

namespace {

void unsetEnvironmentVariable(const std::string& name)
{
    if(::unsetenv(name.c_str()) != 0)
        throw std::runtime_error("cannot unset " + name + ": " + std::strerror(errno));
}

} // namespace

void setEnvironmentVariable(const std::string& name, const std::string& value)
{
    if(::setenv(name.c_str(), value.c_str(), 1) != 0)
        throw std::runtime_error("cannot set " + name + ": " + std::strerror(errno));
}

ScopedEnvironment::ScopedEnvironment(const std::vector<std::pair<std::string, std::string>>& settings)
{
    for(const auto& setting : settings)
        set(setting.first, setting.second);
}

ScopedEnvironment::~ScopedEnvironment()
{
    for(auto it = mSaved.rbegin(); it != mSaved.rend(); ++it)
    {
        // A destructor throws nothing; a variable that cannot be put back stays as the test left it.
        if(it->had)
            ::setenv(it->name.c_str(), it->value.c_str(), 1);
        else
            ::unsetenv(it->name.c_str());
    }
}

void ScopedEnvironment::remember(const std::string& name)
{
    // A name is noted once, at its first change: when PATH goes from a to b to c, the note still
    // says a.
    for(const Saved& saved : mSaved)
    {
        if(saved.name == name)
            return;
    }
    const char* value = std::getenv(name.c_str());
    // `had` tells an unset variable from one set to the empty string, since both store "" as the
    // value.
    mSaved.push_back({name, value != nullptr, value ? value : ""});
}

void ScopedEnvironment::set(const std::string& name, const std::string& value)
{
    // Noted first, because the change overwrites the old value.
    remember(name);
    setEnvironmentVariable(name, value);
}

void ScopedEnvironment::unset(const std::string& name)
{
    remember(name);
    unsetEnvironmentVariable(name);
}

ScopedPath::ScopedPath(const char* value)
{
    if(value)
        mEnvironment.set("PATH", value);
    else
        mEnvironment.unset("PATH");
}

} // namespace test
} // namespace tessal
