/*
 * Queues each event as a line of JSON text and appends the queued lines to the file once per
 * frame. custom_event() feeds both that queue and a short in-memory history, while end_frame()
 * opens the file when there is first something to write and empties the queue. The destructor runs
 * end_frame() once more, so lines queued after the last frame still go out before the file is
 * closed.
 */
#include "platform/services/analytics.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

namespace holdout {

Analytics::Analytics(std::filesystem::path file) : path_(std::move(file)) {}

Analytics::~Analytics() {
    end_frame();
    if (file_) std::fclose(file_);
}

std::string Analytics::to_line(const AnalyticsEvent& event) {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : event.values) values[key] = value;
    // Names and keys come from the game; a byte that is not UTF-8 is replaced, not refused.
    return nlohmann::json{{"event", event.name}, {"values", values}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Analytics::custom_event(const std::string& name, const std::map<std::string, int>& values) {
    AnalyticsEvent event{name, values};
    if (!path_.empty() && !failed_) unwritten_.push_back(to_line(event));
    // Moves event away, so its JSON line has to be built before this.
    recent_.push_back(std::move(event));
    if (recent_.size() > kRecentKept) recent_.pop_front();
}

void Analytics::end_frame() {
    if (unwritten_.empty()) return;
    if (!file_ && !failed_) file_ = std::fopen(path_.c_str(), "ab");
    bool written = file_ != nullptr;
    for (const std::string& line : unwritten_)
        written = written && std::fputs(line.c_str(), file_) >= 0 && std::fputc('\n', file_) != EOF;
    written = written && std::fflush(file_) == 0;
    // Cleared after a failed write too, so the queue starts every frame empty.
    unwritten_.clear();
    if (written) return;
    spdlog::warn("Analytics events cannot be written to {}; later events are dropped",
                 path_.filename().string());
    failed_ = true;
}

}  // namespace holdout
