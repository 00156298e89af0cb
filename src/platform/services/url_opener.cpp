#include "platform/services/url_opener.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace holdout {

namespace {

constexpr std::string_view kHttps = "https://";

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Characters an address may carry as they are; anything else (spaces, quotes, angle brackets,
// control characters, bytes above ASCII) must arrive percent-encoded.
bool is_url_char(char c) {
    if (is_letter(c) || is_digit(c)) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

bool is_https_address(std::string_view url) {
    if (!url.starts_with(kHttps)) return false;
    std::string_view rest = url.substr(kHttps.size());
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty() || host.find('@') != std::string_view::npos) return false;
    return std::all_of(url.begin(), url.end(), is_url_char);
}

}  // namespace

bool UrlOpener::is_package_id(std::string_view id) {
    // Dot-separated parts of a letter, then letters, digits or '_'; at least two parts.
    size_t parts = 0;
    size_t start = 0;
    while (start <= id.size()) {
        size_t end = id.find('.', start);
        if (end == std::string_view::npos) end = id.size();
        std::string_view part = id.substr(start, end - start);
        if (part.empty() || !is_letter(part.front())) return false;
        if (!std::all_of(part.begin(), part.end(),
                         [](char c) { return is_letter(c) || is_digit(c) || c == '_'; }))
            return false;
        ++parts;
        start = end + 1;
    }
    return parts >= 2;
}

bool UrlOpener::accepts(std::string_view url) const {
    // A store link carries nothing after its package id, whatever scheme its prefix uses.
    if (!store_page_prefix_.empty() && url.starts_with(store_page_prefix_))
        return is_package_id(url.substr(store_page_prefix_.size()));
    return is_https_address(url);
}

std::string UrlOpener::store_page(std::string_view package_id) const {
    if (store_page_prefix_.empty() || !is_package_id(package_id)) return "";
    return store_page_prefix_ + std::string(package_id);
}

bool UrlOpener::open(std::string_view url) const {
    if (!accepts(url)) {
        spdlog::warn("Refused to open the link \"{}\": only https addresses and store pages are opened", url);
        return false;
    }
    spdlog::info("Opening URL: {}", url);
    if (!launcher_) return true;
    if (launcher_(std::string(url))) return true;
    spdlog::warn("The system could not open {}", url);
    return false;
}

}  // namespace holdout
