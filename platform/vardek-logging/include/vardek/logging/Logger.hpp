// The process-wide logger: prioritised messages with their origin, passed to a replaceable sink.
#ifndef VARDEK_LOGGING_LOGGER_HPP
#define VARDEK_LOGGING_LOGGER_HPP

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace vardek {
namespace logging {

/// Message priorities, from the most to the least severe.
enum Priority
{
    Emergency = 0,
    Alert = 1,
    Error = 2,   ///< a failed operation
    Warning = 3, ///< a fallback, a skipped or replaced item
    Info = 4,    ///< progress
    Debug = 5,   ///< traces
    Trace = 6,
    All = 7
};

/// One recorded message.
struct Record
{
    int priority;
    std::string function;
    std::string file;
    int line;
    std::string category;
    std::string text;
};

/// Messages may be logged from any thread: the sink is called under a lock, one message at a
/// time, and replacing it waits for the message being passed to it.
class Logger
{
public:
    using Sink = std::function<void(const Record&)>;

    /// The one logger of the process. It is never destroyed, so static objects may log from their
    /// destructors.
    static Logger* getInstance();

    /// Records one message with a finished text.
    void logBuffer(int priority, const char* function, const char* file, int line,
                   const char* category, const std::string& text);

    /// Records one message whose text is `format` formatted printf-style with the arguments.
    void log(int priority, const char* function, const char* file, int line,
             const char* category, const char* format, ...)
        __attribute__((format(printf, 7, 8)));

    /// Replaces the sink and returns the previous one. An empty sink drops every message. A sink
    /// may log (the message goes to the sink in turn) but must not replace the sink.
    Sink setSink(Sink sink);

    /// True when a message of this priority reaches anyone: the default sink takes messages up to
    /// its threshold, any other sink every message, an empty sink none. Callers may skip building
    /// a message that is not enabled.
    bool isEnabled(int priority) const
    {
        return mDefaultSink.load(std::memory_order_relaxed) ? priority <= mThreshold.load(std::memory_order_relaxed)
                                                             : mHasSink.load(std::memory_order_relaxed);
    }

    /// The default sink prints messages up to this priority (default: Warning) on stderr.
    void setThreshold(int priority) { mThreshold.store(priority, std::memory_order_relaxed); }
    int getThreshold() const { return mThreshold.load(std::memory_order_relaxed); }

private:
    /// The default sink: prints on stderr what is within the threshold.
    struct StderrSink
    {
        const Logger* logger;
        void operator()(const Record& record) const;
    };

    Logger();

    /// Guards the sink while it is replaced or called.
    std::recursive_mutex mMutex;
    Sink mSink;
    // What `isEnabled` reads without the lock.
    std::atomic<bool> mDefaultSink;
    std::atomic<bool> mHasSink;
    std::atomic<int> mThreshold;
};

/// Collects every message while it exists (for tests) and puts the previous sink back afterwards.
/// Messages of all threads are collected; read them once the threads that log are done.
class ScopedCapture
{
public:
    ScopedCapture();
    ~ScopedCapture();
    ScopedCapture(const ScopedCapture&) = delete;
    ScopedCapture& operator=(const ScopedCapture&) = delete;

    const std::vector<Record>& records() const { return mRecords; }
    /// The texts of the recorded messages of one priority, in order.
    std::vector<std::string> texts(int priority) const;
    /// True when a message of that priority with exactly that text was recorded.
    bool contains(int priority, const std::string& text) const;
    void clear() { mRecords.clear(); }

private:
    std::vector<Record> mRecords;
    Logger::Sink mPrevious;
};

} // namespace logging
} // namespace vardek

#endif
