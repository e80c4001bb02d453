// Environment variables changed by a test: for the life of a guard, or for the rest of the
// process.
#ifndef TESSAL_TESTS_SCOPED_ENVIRONMENT_HPP
#define TESSAL_TESTS_SCOPED_ENVIRONMENT_HPP

#include <string>
#include <utility>
#include <vector>

namespace tessal {
namespace test {

/// Changes environment variables for its life: when it goes, each variable it set or unset gets
/// back the value it had before the first change, or is unset again if it had none.
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    /// Sets each variable to its value, in order.
    /// \throws std::runtime_error as `set`
    explicit ScopedEnvironment(const std::vector<std::pair<std::string, std::string>>& settings);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    /// \throws std::runtime_error when the environment cannot be changed
    void set(const std::string& name, const std::string& value);
    /// \throws std::runtime_error when the environment cannot be changed
    void unset(const std::string& name);

private:
    struct Saved
    {
        std::string name;
        bool had;
        std::string value;
    };
    void remember(const std::string& name);

    std::vector<Saved> mSaved;
};

/// Sets PATH for its life (unsets it for a null value) and puts it back after.
class ScopedPath
{
public:
    explicit ScopedPath(const char* value);

private:
    ScopedEnvironment mEnvironment;
};

/// Sets `name` to `value` for the rest of the process, for what a process-wide registry reads once
/// (each GUI test case runs in a process of its own).
/// \throws std::runtime_error when it cannot be set
void setEnvironmentVariable(const std::string& name, const std::string& value);

} // namespace test
} // namespace tessal

#endif
