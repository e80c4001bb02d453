// The process-wide logger and its test capture.
#include <vardek/logging/Logger.hpp>

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace vardek {
namespace logging {

namespace {

const char* priorityName(int priority)
{
    // Indexed by the numeric value of Priority, so the order and number of names must follow that
    // enum: Warning is 3 and picks "warning".
    static const char* const names[] = {"emergency", "alert", "error", "warning",
                                        "info",      "debug", "trace", "all"};
    // Priorities arrive as plain ints; one outside 0 to 7 yields "?" instead of reading past the
    // table.
    return priority >= 0 && priority <= All ? names[priority] : "?";
}

} // namespace

Logger* Logger::getInstance()
{
    // Deliberately leaked: the logger must outlive every static object that logs while it is
    // destroyed.
    static Logger* const instance = new Logger();
    return instance;
}

Logger::Logger()
    : mSink(StderrSink{this})
    , mDefaultSink(true)
    , mHasSink(true)
    , mThreshold(Warning)
{}

void Logger::StderrSink::operator()(const Record& record) const
{
    // Smaller numbers are more severe: with the threshold at Warning (3), Error (2) is printed and
    // Info (4) is dropped.
    if(record.priority > logger->getThreshold())
        return;
    std::fprintf(stderr, "[%s] %s: %s\n", priorityName(record.priority), record.category.c_str(),
                 record.text.c_str());
}

void Logger::logBuffer(int priority, const char* function, const char* file, int line,
                       const char* category, const std::string& text)
{
    // This early test takes no lock and spares copying the strings of a message nobody receives.
    if(!isEnabled(priority))
        return;
    // A null origin pointer becomes an empty text, because std::string must not be built from
    // null.
    Record record{priority, function ? function : "", file ? file : "", line,
                  category ? category : "", text};
    // The mutex is recursive because a sink may log itself: that nested call locks again on the
    // same thread.
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    // Tested again under the lock, since the sink may have been emptied after the check above;
    // calling an empty std::function throws.
    if(!mSink)
        return;
    try
    {
        mSink(record);
    }
    catch(...)
    {
        // A log call never changes what its caller does.
    }
}

void Logger::log(int priority, const char* function, const char* file, int line,
                 const char* category, const char* format, ...)
{
    if(!format || !isEnabled(priority))
        return;
    va_list args;
    va_start(args, format);
    va_list copy;
    // Each vsnprintf pass uses up its argument list, so measuring works on a copy and leaves args
    // for the real formatting.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if(length > 0)
    {
        // The extra byte holds the terminating null: "abc" measures 3, needs a buffer of 4 and is
        // stored as 3 characters.
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    logBuffer(priority, function, file, line, category, text);
}

Logger::Sink Logger::setSink(Sink sink)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    Sink previous = std::move(mSink);
    mSink = std::move(sink);
    // Looks at the type of the stored callable, so handing back the default sink also brings its
    // threshold back into isEnabled.
    mDefaultSink.store(mSink.target<StderrSink>() != nullptr, std::memory_order_relaxed);
    mHasSink.store(static_cast<bool>(mSink), std::memory_order_relaxed);
    return previous;
}

ScopedCapture::ScopedCapture()
{
    mPrevious = Logger::getInstance()->setSink([this](const Record& record) { mRecords.push_back(record); });
}

ScopedCapture::~ScopedCapture()
{
    // Waits for a running sink call to finish before mRecords goes away. Nested captures must end
    // in reverse order, as each restores the sink it found.
    Logger::getInstance()->setSink(std::move(mPrevious));
}

std::vector<std::string> ScopedCapture::texts(int priority) const
{
    std::vector<std::string> result;
    for(const Record& record : mRecords)
        if(record.priority == priority)
            result.push_back(record.text);
    return result;
}

bool ScopedCapture::contains(int priority, const std::string& text) const
{
    for(const Record& record : mRecords)
        if(record.priority == priority && record.text == text)
            return true;
    return false;
}

} // namespace logging
} // namespace vardek
