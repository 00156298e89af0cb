/*
 * Keeps one row of milliseconds for each frame and turns the rows into a printed table. Callers
 * pass rows to add(), with reserve() beforehand to spare it reallocations, and print() does the
 * sorting on copies, so the stored frames stay as recorded.
 */
#pragma once
// Per-frame times of the phases of a window frame, and a summary of them: where the median
// frame goes, and which phase makes the slowest frames slow.

#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

namespace holdout {

// The order is the index into a Frame and into kNames in print(), so all three must change
// together; Count stays last because it sizes the arrays.
enum class Phase { Simulation, DrawList, VertexBuild, GlSubmit, Swap, Count };

class FramePhases {
  public:
    static constexpr std::size_t kCount = static_cast<std::size_t>(Phase::Count);
    using Frame = std::array<double, kCount>;  // milliseconds

    void reserve(std::size_t frames) { frames_.reserve(frames); }
    void add(const Frame& frame) { frames_.push_back(frame); }

    static double total(const Frame& f) { return std::accumulate(f.begin(), f.end(), 0.0); }

    // Median, p99 and maximum of each phase, then each phase's mean over the slowest 1% of frames.
    void print(const std::string& title) const {
        if (frames_.empty()) return;
        static constexpr const char* kNames[kCount] = {"simulation", "draw list", "vertex build", "GL submit",
                                                       "swap"};
        std::printf("\n%s: phases of %zu frames (ms)\n", title.c_str(), frames_.size());
        std::printf("  %-13s %8s %8s %8s %14s\n", "phase", "median", "p99", "max", "slowest 1%");
        std::vector<Frame> slow = frames_;
        // Whole frames are ranked by their total, so each phase's mean below comes from the same
        // slow frames.
        std::sort(slow.begin(), slow.end(),
                  [](const Frame& a, const Frame& b) { return total(a) > total(b); });
        // 250 frames keep 2; fewer than 100 would keep 0, so at least one stays and the mean has a
        // nonzero divisor.
        slow.resize(std::max<std::size_t>(1, slow.size() / 100));
        for (std::size_t p = 0; p < kCount; ++p) {
            std::vector<double> values;
            for (const Frame& f : frames_) values.push_back(f[p]);
            double slow_mean = 0.0;
            for (const Frame& f : slow) slow_mean += f[p] / static_cast<double>(slow.size());
            std::printf("  %-13s %8.2f %8.2f %8.2f %14.2f\n", kNames[p], percentile(values, 0.5),
                        percentile(values, 0.99), percentile(values, 1.0), slow_mean);
        }
        // Totals are ranked afresh, since the phase medians may come from different frames and
        // need not add up.
        std::vector<double> totals;
        for (const Frame& f : frames_) totals.push_back(total(f));
        std::printf("  %-13s %8.2f %8.2f %8.2f\n", "whole frame", percentile(totals, 0.5),
                    percentile(totals, 0.99), percentile(totals, 1.0));
        std::fflush(stdout);
    }

    static double percentile(std::vector<double> values, double fraction) {
        if (values.empty()) return 0.0;
        std::sort(values.begin(), values.end());
        // Rounds to the nearest rank without interpolating: for 200 values, 0.99 gives 197.51, so
        // index 197.
        auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
        return values[index];
    }

  private:
    std::vector<Frame> frames_;
};

}  // namespace holdout
