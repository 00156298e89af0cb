/*
 * Looks up dotted paths in a JSON tree and turns what it finds into typed, range-checked values.
 * The typed reads go through find(), which notes the keys asked of each object on its way; the
 * first fault is kept and later reads carry on with fallbacks. unknown_key() then walks the
 * document and compares its keys with those notes, so it gives a useful answer only after every
 * read has been made.
 */
#include "scenes/config_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <vector>

namespace holdout {

namespace {

std::string join(const std::string& parent, const std::string& part) {
    return parent.empty() ? part : parent + "." + part;
}

// A numeric part indexes a list: "levels.3.waves".
bool is_index(const std::string& part) {
    // Nine digits at most: 999999999 still fits a 32-bit unsigned long, so the conversion in
    // find() cannot overflow.
    return !part.empty() && part.size() <= 9 &&
           std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Empty parts are kept: "a..b" gives "a", "" and "b", and an empty path gives one empty part.
std::vector<std::string> split_path(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        parts.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

// On a tie the name that sorts first wins, because only a strictly smaller distance replaces the
// best.
std::string nearest(const std::string& key, const std::set<std::string>& names) {
    std::string best;
    size_t best_distance = std::numeric_limits<size_t>::max();
    for (const std::string& name : names) {
        size_t d = edit_distance(key, name);
        if (d < best_distance) {
            best_distance = d;
            best = name;
        }
    }
    return best;
}

}  // namespace

// Works through the table of edit distances with two rows. `previous[j]` holds the edits from the
// first i - 1 characters of `a` to the first j of `b`; "wavs" to "waves" comes out as 1.
size_t edit_distance(const std::string& a, const std::string& b) {
    std::vector<size_t> previous(b.size() + 1), current(b.size() + 1);
    std::iota(previous.begin(), previous.end(), size_t{0});
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        // The finished row becomes `previous`, which is why the result is read from there. With an
        // empty `a` the loop never runs and the starting row answers b.size().
        std::swap(previous, current);
    }
    return previous[b.size()];
}

// For "levels.0.waves" this notes "levels" under the empty path and "waves" under "levels.0"; the
// step into the list notes nothing. A JSON null is found like any value, so the typed reads report
// it as a wrong type.
const nlohmann::json* ConfigReader::find(const std::string& path) {
    const nlohmann::json* node = &root_;
    std::string walked;
    for (const std::string& part : split_path(path)) {
        if (node->is_array() && is_index(part)) {
            unsigned long index = std::strtoul(part.c_str(), nullptr, 10);
            // An index past the end counts as missing, not as a fault.
            if (index >= node->size()) return nullptr;
            node = &(*node)[index];
        } else if (node->is_object()) {
            // Asked for, present or not: a key of this name is one the game knows here.
            known_[walked].insert(part);
            auto it = node->find(part);
            if (it == node->end()) return nullptr;
            node = &*it;
        } else {
            // A section of the wrong type would otherwise read as missing: every field in it
            // would quietly take its default.
            fail(walked, is_index(part) ? "must be a list" : "must be an object");
            return nullptr;
        }
        walked = join(walked, part);
    }
    return node;
}

void ConfigReader::fail(const std::string& path, const std::string& why) {
    // Later faults are dropped, since they may only follow from the first one.
    if (!error_) error_ = path.empty() ? why : fmt::format("{}: {}", path, why);
}

bool ConfigReader::read_bool(const std::string& path, bool fallback) {
    const nlohmann::json* v = find(path);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        fail(path, "must be true or false");
        return fallback;
    }
    return v->get<bool>();
}

double ConfigReader::read_number(const std::string& path, double fallback, double min, double max) {
    const nlohmann::json* v = find(path);
    if (!v) return fallback;
    if (!v->is_number()) {
        fail(path, "must be a number");
        return fallback;
    }
    double d = v->get<double>();
    if (!std::isfinite(d) || d < min || d > max) {
        fail(path, fmt::format("must be between {} and {}, not {}", min, max, d));
        return fallback;
    }
    return d;
}

int ConfigReader::read_int(const std::string& path, int fallback, int min, int max) {
    const nlohmann::json* v = find(path);
    if (!v) return fallback;
    // A number written as 5.0 is held as a float and refused here, although it is whole.
    if (!v->is_number_integer()) {
        fail(path, "must be a whole number");
        return fallback;
    }
    // Unsigned values above the signed range would turn negative when read as signed.
    if (v->is_number_unsigned() && v->get<unsigned long long>() > static_cast<unsigned long long>(max)) {
        fail(path, fmt::format("must be between {} and {}, not {}", min, max, v->get<unsigned long long>()));
        return fallback;
    }
    // Compared as a long long, so a value outside the int range is refused before the narrowing
    // below.
    auto i = v->get<long long>();
    if (i < min || i > max) {
        fail(path, fmt::format("must be between {} and {}, not {}", min, max, i));
        return fallback;
    }
    return static_cast<int>(i);
}

std::string ConfigReader::read_string(const std::string& path, const std::string& fallback) {
    const nlohmann::json* v = find(path);
    if (!v) return fallback;
    if (!v->is_string()) {
        fail(path, "must be a text");
        return fallback;
    }
    return v->get<std::string>();
}

std::optional<std::string> ConfigReader::unknown_key() const {
    return unknown_key_in(root_, "");
}

std::optional<std::string> ConfigReader::unknown_key_in(const nlohmann::json& node,
                                                        const std::string& path) const {
    if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i)
            if (node[i].is_structured())
                if (auto found = unknown_key_in(node[i], join(path, std::to_string(i)))) return found;
        return std::nullopt;
    }
    // The path is built with the same join() as in find(), list indices included, so both use the
    // same keys for `known_`.
    auto known = known_.find(path);
    // Nothing was asked of this object: it is the value of a field, or in a list no one read.
    if (!node.is_object() || known == known_.end()) return std::nullopt;
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (!known->second.contains(it.key())) {
            std::string why = fmt::format("unknown key \"{}\"; did you mean \"{}\"?", it.key(),
                                          nearest(it.key(), known->second));
            return path.empty() ? why : fmt::format("{}: {}", path, why);
        }
        if (auto found = unknown_key_in(it.value(), join(path, it.key()))) return found;
    }
    return std::nullopt;
}

}  // namespace holdout
