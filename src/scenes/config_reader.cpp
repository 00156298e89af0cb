#include "scenes/config_reader.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace holdout {

const nlohmann::json* ConfigReader::find(const std::string& path) const {
    const nlohmann::json* node = &root_;
    size_t start = 0;
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (node->is_array()) {
            // A numeric part indexes a list: "levels.3.waves".
            char* end = nullptr;
            unsigned long index = std::strtoul(part.c_str(), &end, 10);
            if (part.empty() || *end != '\0' || index >= node->size()) return nullptr;
            node = &(*node)[index];
        } else if (node->is_object()) {
            auto it = node->find(part);
            if (it == node->end()) return nullptr;
            node = &*it;
        } else {
            return nullptr;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return node;
}

void ConfigReader::fail(const std::string& path, const std::string& why) {
    if (!error_) error_ = fmt::format("{}: {}", path, why);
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
    if (!v->is_number_integer()) {
        fail(path, "must be a whole number");
        return fallback;
    }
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

}  // namespace holdout
