#pragma once
// Reads typed fields out of a JSON document, remembering the first bad field by its path.
// Every path asked for is remembered too, so that keys nobody reads can be reported as
// misspellings afterwards.

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <set>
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
    // The node at `path`, or nullptr when it is missing. A section on the way that is not an
    // object (or a list, for a numeric part) is a fault of that section.
    const nlohmann::json* find(const std::string& path);

    void fail(const std::string& path, const std::string& why);
    bool ok() const { return !error_; }
    const std::string& error() const { return *error_; }

    // The first key of the document that no read asked for, with the nearest key that is
    // read in the same place: `levels.0: unknown key "wavs"; did you mean "waves"?`.
    std::optional<std::string> unknown_key() const;

  private:
    std::optional<std::string> unknown_key_in(const nlohmann::json& node, const std::string& path) const;

    const nlohmann::json& root_;
    std::optional<std::string> error_;
    std::map<std::string, std::set<std::string>> known_;  // path of an object to the keys asked of it
};

// The number of single-character edits that turn `a` into `b`.
size_t edit_distance(const std::string& a, const std::string& b);

}  // namespace holdout
