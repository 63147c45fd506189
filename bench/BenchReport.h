#pragma once
// The benchmarks measure, never assert: each prints ratios of two of its runs. This reporter keeps
// Google Benchmark's console output and remembers every run's real time per iteration and its
// counters, by benchmark name, for those ratios.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

class RunCollector : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
            for (const auto& [name, counter] : run.counters)
                m_counters[run.benchmark_name()][name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Real time of run `a` over that of run `b`; empty when either did not run or `b` took no time.
    std::optional<double> timeRatio(const std::string& a, const std::string& b) const {
        auto x = m_times.find(a), y = m_times.find(b);
        if (x == m_times.end() || y == m_times.end() || y->second <= 0) return std::nullopt;
        return x->second / y->second;
    }

    std::optional<double> counter(const std::string& run, const std::string& name) const {
        auto r = m_counters.find(run);
        if (r == m_counters.end()) return std::nullopt;
        auto c = r->second.find(name);
        if (c == r->second.end()) return std::nullopt;
        return c->second;
    }

  private:
    std::map<std::string, double> m_times;
    std::map<std::string, std::map<std::string, double>> m_counters;
};

}  // namespace bench
