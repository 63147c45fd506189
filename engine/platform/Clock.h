#pragma once
// The wall clock, replaceable by tests and by --seed runs. Nothing in the engine or the game reads
// the time of day any other way.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

namespace eng {

struct TimeOfDay {
    int64_t seconds = 0;       // since the epoch
    int64_t microseconds = 0;  // 0..999999
};

TimeOfDay getTimeOfDay();
std::tm getLocalTime();                           // the local calendar time of getTimeOfDay()
std::string formatLocalTime(const char* format);  // strftime of getLocalTime(), at most 63 chars

// Replace the clock (empty function: the real clock again).
void setClockSource(std::function<TimeOfDay()> source);

// A manual clock for tests: starts at `start` and moves only when told.
class ManualClock {
  public:
    explicit ManualClock(TimeOfDay start = {1700000000, 0});
    ~ManualClock();  // restores the real clock
    void advanceMicroseconds(int64_t us);
    void set(TimeOfDay t) { m_now = t; }
    TimeOfDay now() const { return m_now; }

  private:
    TimeOfDay m_now;
};

}  // namespace eng
