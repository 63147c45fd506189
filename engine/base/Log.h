#pragma once
// The log and the assertion. Lines go to stderr and to an optional sink (tests capture it).
// Every line has a level: plain log() lines are debug lines (what the game says about itself while
// it runs); warnings are things a person should know (a missing or damaged file, no sound device);
// errors are failures (a failed assertion, no window). Only warnings and errors reach stderr unless
// the threshold is lowered (the desktop's --verbose); the sink receives every line.
// An assertion that fails logs "Assert failed: <message>" and goes on: a broken record in a save
// file must never end the game.
#include <functional>
#include <string>

namespace eng {

enum class LogLevel { DEBUG, WARNING, ERROR };

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));  // a debug line
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(const std::string& line, LogLevel level = LogLevel::DEBUG);

// Receives every logged line (without the newline). Pass an empty function to remove it.
void setLogSink(std::function<void(const std::string&)> sink);
// Turns writing to stderr off or on (tests keep the output quiet); the sink still receives lines.
void setLogToStderr(bool enabled);
// The lowest level that reaches stderr (WARNING unless changed).
void setStderrLogLevel(LogLevel level);
LogLevel getStderrLogLevel();

void assertFailed(const char* expression, const std::string& message, const char* file, int line);
// How many assertions have failed in this process (the monkey run ends non-zero on any).
unsigned long getFailedAssertionCount();

}  // namespace eng

#define ENG_ASSERT(cond, msg)                                               \
    do {                                                                    \
        if (!(cond)) ::eng::assertFailed(#cond, (msg), __FILE__, __LINE__); \
    } while (0)
