/*
 * Formats log lines and hands them to stderr and to the sink. The printf-style functions and
 * failed assertions all end in logLine(), which applies the level threshold to stderr alone. One
 * mutex guards the sink and the stderr settings, while the assertion count is atomic and needs no
 * lock.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace eng {

namespace {

// A static inside the function is built on first use, so logging works even from the constructors
// of other files' globals.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
std::function<void(const std::string&)>& sinkSlot() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
bool g_toStderr = true;
LogLevel g_stderrLevel = LogLevel::WARNING;
std::atomic<unsigned long> g_failedAssertions{0};

std::string format(const char* format, va_list args) {
    va_list copy;
    // The measuring pass uses up its argument list, so it runs on a copy and the second pass reads
    // the original.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        // One more than the length, for the terminating zero that vsnprintf writes. An empty or
        // failed format skips this and gives an empty line.
        std::vector<char> buffer(static_cast<size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(n));
    }
    return line;
}

}  // namespace

// A macro because va_start must stand in the variadic function itself; it expects the format
// parameter to be called fmt.
#define ENG_LOG_AT(level)                        \
    va_list args;                                \
    va_start(args, fmt);                         \
    std::string line = ::eng::format(fmt, args); \
    va_end(args);                                \
    logLine(line, level)

void log(const char* fmt, ...) { ENG_LOG_AT(LogLevel::DEBUG); }
void logWarning(const char* fmt, ...) { ENG_LOG_AT(LogLevel::WARNING); }
void logError(const char* fmt, ...) { ENG_LOG_AT(LogLevel::ERROR); }

#undef ENG_LOG_AT

void logLine(const std::string& line, LogLevel level) {
    std::function<void(const std::string&)> sink;
    {
        std::lock_guard<std::mutex> lock(logMutex());
        if (g_toStderr && level >= g_stderrLevel) {
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fputc('\n', stderr);
        }
        // Copied under the lock, so a setLogSink() on another thread cannot destroy the function
        // while it runs.
        sink = sinkSlot();
    }
    // Called outside the lock so that a sink may log or replace itself.
    if (sink) sink(line);
}

void setLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(logMutex());
    sinkSlot() = std::move(sink);
}

void setLogToStderr(bool enabled) {
    std::lock_guard<std::mutex> lock(logMutex());
    g_toStderr = enabled;
}

void setStderrLogLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(logMutex());
    g_stderrLevel = level;
}

LogLevel getStderrLogLevel() {
    std::lock_guard<std::mutex> lock(logMutex());
    return g_stderrLevel;
}

void assertFailed(const char* expression, const std::string& message, const char* file, int line) {
    ++g_failedAssertions;
    logLine("Assert failed: " + message, LogLevel::ERROR);
    logLine("    (" + std::string(expression ? expression : "?") + " at " + (file ? file : "?") + ":" +
                std::to_string(line) + ")",
            LogLevel::ERROR);
}

unsigned long getFailedAssertionCount() { return g_failedAssertions; }

}  // namespace eng
