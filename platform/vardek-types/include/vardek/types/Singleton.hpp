// The generic singleton base: one instance per class, created on first use.
#ifndef VARDEK_TYPES_SINGLETON_HPP
#define VARDEK_TYPES_SINGLETON_HPP

namespace vardek {
namespace types {

/// Base for a process-wide class `T` (CRTP: `class Registry : public Singleton<Registry>`).
/// `T` needs a default constructor that `Singleton<T>` can reach (make it a friend when the
/// constructor is not public).
template <typename T>
class Singleton
{
public:
    /// The one instance of `T`: the first call creates it with `T`'s default constructor, later
    /// calls return the same object. It is destroyed when the process exits, after every static
    /// object that was created before this first call.
    /// \throws whatever `T`'s constructor throws; the next call then tries again.
    static T* getInstance()
    {
        static T instance;
        return &instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
};

} // namespace types
} // namespace vardek

#endif
