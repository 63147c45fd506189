#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace eng {

namespace {

std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
std::function<void(const std::string&)>& sinkSlot() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
bool g_toStderr = true;

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        std::vector<char> buffer(static_cast<size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(n));
    }
    va_end(args);
    logLine(line);
}

void logLine(const std::string& line) {
    std::function<void(const std::string&)> sink;
    {
        std::lock_guard<std::mutex> lock(logMutex());
        if (g_toStderr) {
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fputc('\n', stderr);
        }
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

void assertFailed(const char* expression, const std::string& message, const char* file, int line) {
    logLine("Assert failed: " + message);
    log("    (%s at %s:%d)", expression ? expression : "?", file ? file : "?", line);
}

}  // namespace eng
