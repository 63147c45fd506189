#pragma once
// The debug log and the assertion. Lines go to stderr and to an optional sink (tests capture it).
// An assertion that fails logs "Assert failed: <message>" and goes on: a broken record in a save
// file must never end the game.
#include <functional>
#include <string>

namespace eng {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(const std::string& line);

// Receives every logged line (without the newline). Pass an empty function to remove it.
void setLogSink(std::function<void(const std::string&)> sink);
// Turns writing to stderr off or on (tests keep the output quiet); the sink still receives lines.
void setLogToStderr(bool enabled);

void assertFailed(const char* expression, const std::string& message, const char* file, int line);

}  // namespace eng

#define ENG_ASSERT(cond, msg)                                               \
    do {                                                                    \
        if (!(cond)) ::eng::assertFailed(#cond, (msg), __FILE__, __LINE__); \
    } while (0)
