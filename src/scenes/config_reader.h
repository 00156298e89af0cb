#pragma once
// Reads typed fields out of a JSON document, remembering the first bad field by its path.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace holdout {

class ConfigReader {
public:
    explicit ConfigReader(const nlohmann::json& root) : root_(root) {}

    // `path` is dotted ("boot.time_to_load"); a missing field gives the fallback.
    bool read_bool(const std::string& path, bool fallback);
    double read_number(const std::string& path, double fallback, double min, double max);
    int read_int(const std::string& path, int fallback, int min, int max);
    std::string read_string(const std::string& path, const std::string& fallback);
    const nlohmann::json* find(const std::string& path) const;

    void fail(const std::string& path, const std::string& why);
    bool ok() const { return !error_; }
    const std::string& error() const { return *error_; }

private:
    const nlohmann::json& root_;
    std::optional<std::string> error_;
};

}  // namespace holdout
