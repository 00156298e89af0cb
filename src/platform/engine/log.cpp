/*
 * Sets up the program's log output and lets a capture object listen in on it. A capture adds its
 * own sink to the default logger and lowers the level to debug; its queries then read the stored
 * lines until the destructor detaches the sink.
 */
#include "platform/engine/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace holdout {

void configure_logging(bool verbose) {
    // spdlog throws when the name is already registered, so call this once per process.
    auto logger = spdlog::stderr_color_mt("holdout");
    logger->set_pattern("[%l] %v");
    logger->set_level(verbose ? spdlog::level::debug : spdlog::level::info);
    spdlog::set_default_logger(logger);
}

struct LogCapture::Sink final : spdlog::sinks::base_sink<std::mutex> {
    // Guards `captured` against readers outside the sink, which do not hold the base sink's own
    // mutex.
    std::mutex lines_mutex;
    std::vector<std::string> captured;
    spdlog::level::level_enum previous_level = spdlog::level::info;

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        std::lock_guard lock(lines_mutex);
        // The payload is the bare message, without the level prefix of the pattern.
        captured.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    auto logger = spdlog::default_logger();
    sink_->previous_level = logger->level();
    logger->sinks().push_back(sink_);
    logger->set_level(spdlog::level::debug);
}

LogCapture::~LogCapture() {
    auto logger = spdlog::default_logger();
    auto& sinks = logger->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    // Debug lines were wanted by the capture only; later tests would print them all.
    logger->set_level(sink_->previous_level);
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(sink_->lines_mutex);
    return sink_->captured;
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

int LogCapture::count(std::string_view text) const {
    // Searches a copy, so the lock is not held meanwhile; a line counts once however often it
    // holds `text`.
    auto all = lines();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

void LogCapture::clear() {
    std::lock_guard lock(sink_->lines_mutex);
    sink_->captured.clear();
}

}  // namespace holdout
