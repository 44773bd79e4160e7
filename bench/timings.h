// The times of one side of a comparison, and their median. A benchmark that sets a few rounds of
// its work against a few rounds of its baseline reads what the machine did in those rounds: one
// round slowed by another process or a page fault moves a mean of three by a third. The median of
// the rounds, each side's taken in turns with the other's, is the time a round takes when nothing
// else gets in its way, and so the same in the whole benchmark program as alone.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

class Timings {
 public:
  // Runs `work` once and keeps its time (seconds, of the steady clock); returns the time.
  template <typename Work>
  double Time(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    times_.push_back(seconds);
    return seconds;
  }
  void Add(double seconds) { times_.push_back(seconds); }
  size_t Count() const { return times_.size(); }
  double Total() const {
    double total = 0;
    for (double t : times_) total += t;
    return total;
  }
  // The middle time (of an even count, the mean of the two middle ones); 0 without times.
  double Median() const {
    if (times_.empty()) return 0;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  }

 private:
  std::vector<double> times_;
};

// The ratio of the two sides' medians; 0 when the baseline has no time.
inline double MedianRatio(const Timings& work, const Timings& baseline) {
  const double b = baseline.Median();
  return b > 0 ? work.Median() / b : 0;
}

}  // namespace bench
