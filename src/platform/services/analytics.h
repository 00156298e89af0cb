#pragma once
// Analytics: each custom event (a name and its integer values) becomes one JSON line of
// analytics.jsonl in the data directory. Events are held during the frame and written after
// it, so that sending one never waits on the disk.

#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/frame_service.h"

namespace holdout {

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, int> values;
};

class Analytics final : public FrameService {
  public:
    // Without a file the events are only kept in memory (tests).
    explicit Analytics(std::filesystem::path file = {});
    ~Analytics() override;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    void custom_event(const std::string& name, const std::map<std::string, int>& values);
    // The latest events sent, oldest first.
    const std::deque<AnalyticsEvent>& recent() const { return recent_; }

    // Writes the frame's events and flushes them.
    void end_frame() override;

    static std::string to_line(const AnalyticsEvent& event);

  private:
    static constexpr size_t kRecentKept = 64;

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;  // logged once; the events that follow are dropped
    std::vector<std::string> unwritten_;
    std::deque<AnalyticsEvent> recent_;
};

}  // namespace holdout
