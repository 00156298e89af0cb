#pragma once
// Logging goes through spdlog. LogCapture records every line logged while it lives (tests).

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

// Sets up the default logger: lines to standard error, `level` as the threshold.
void configure_logging(bool verbose);

class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear();

  private:
    struct Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace holdout
