/*
 * Answers time-of-day questions from one replaceable source function, falling back to the system
 * clock when none is set, so local time and formatted text follow a ManualClock as well.
 */
#include "engine/platform/Clock.h"

#include <sys/time.h>

namespace eng {

namespace {

// A static inside the function is built on first use, so it is ready even for a call made during
// static initialisation.
std::function<TimeOfDay()>& clockSource() {
    static std::function<TimeOfDay()> source;
    return source;
}

}  // namespace

TimeOfDay getTimeOfDay() {
    if (clockSource()) return clockSource()();
    struct timeval tv;
    ::gettimeofday(&tv, nullptr);
    return {static_cast<int64_t>(tv.tv_sec), static_cast<int64_t>(tv.tv_usec)};
}

std::tm getLocalTime() {
    std::time_t seconds = static_cast<std::time_t>(getTimeOfDay().seconds);
    std::tm out{};
    ::localtime_r(&seconds, &out);
    return out;
}

std::string formatLocalTime(const char* format) {
    if (!format) return "";
    std::tm t = getLocalTime();
    char buf[64];
    size_t n = std::strftime(buf, sizeof buf, format, &t);
    return std::string(buf, n);
}

void setClockSource(std::function<TimeOfDay()> source) { clockSource() = std::move(source); }

ManualClock::ManualClock(TimeOfDay start) : m_now(start) {
    setClockSource([this] { return m_now; });
}

ManualClock::~ManualClock() { setClockSource({}); }

void ManualClock::advanceMicroseconds(int64_t us) {
    int64_t total = m_now.microseconds + us;
    // Division truncates toward zero, so a negative remainder borrows a second: 200000 moved by
    // -500000 gives carry 0, rest -300000, then 700000 and -1.
    int64_t carry = total / 1000000;
    int64_t rest = total % 1000000;
    if (rest < 0) {
        rest += 1000000;
        --carry;
    }
    m_now.seconds += carry;
    m_now.microseconds = rest;
}

}  // namespace eng
