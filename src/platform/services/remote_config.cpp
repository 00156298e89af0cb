/*
 * Fetches the configuration across frames. fetch() only starts a web request or sets file_due_;
 * begin_frame() waits for the outcome and passes the parsed document, or nothing, to complete().
 * That saves a fetched document, or falls back to the saved one, or leaves an empty response, and
 * then calls the listeners, so they are not called from inside fetch().
 */
#include "platform/services/remote_config.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace holdout {

namespace {

constexpr size_t kMostDocumentBytes = 64 * 1024;  // as for any downloaded text

// Only an object is a configuration; anything else is a fault of the source.
std::optional<nlohmann::json> parse_document(const std::string& text) {
    // The false turns exceptions off: bad JSON comes back as a discarded value.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    return document;
}

std::optional<std::string> read_small_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Asks for one byte over the limit, so that a file of exactly 65536 bytes can be told from a
    // longer one.
    std::string text(kMostDocumentBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the stream's fail and end flags, so only bad() marks a
    // true read error here.
    if (in.bad() || static_cast<size_t>(in.gcount()) > kMostDocumentBytes) return std::nullopt;
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

}  // namespace

int RemoteConfigResponse::get_int(const std::string& key, int fallback) const {
    if (!document_.is_object()) return fallback;
    auto it = document_.find(key);
    if (it == document_.end() || !it->is_number_integer()) return fallback;
    // Unsigned values are compared as such, since a huge one would wrap when read as int64_t.
    // 3000000000 exceeds the int range and gives the fallback.
    if (it->is_number_unsigned()) {
        auto value = it->get<uint64_t>();
        return value > static_cast<uint64_t>(std::numeric_limits<int>::max()) ? fallback
                                                                              : static_cast<int>(value);
    }
    auto value = it->get<int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(value);
}

RemoteConfig::RemoteConfig(std::string url, std::filesystem::path saved_file, WebClient* web)
    : url_(std::move(url)), saved_file_(std::move(saved_file)), web_(web) {}

void RemoteConfig::subscribe(InterfaceRef<RemoteConfigListener> listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

void RemoteConfig::unsubscribe(const InterfaceRef<RemoteConfigListener>& listener) {
    // Listeners whose reference has become empty are swept out as well.
    std::erase_if(listeners_, [&](const auto& l) { return !l || l == listener; });
}

void RemoteConfig::fetch() {
    // A call during a fetch does nothing, so one request runs at a time.
    if (fetching_) return;
    fetching_ = true;
    if (url_.starts_with("file://")) {
        file_due_ = true;
    } else if (web_) {
        request_ = web_->get(url_, WebBody::Text);
    } else {
        file_due_ = true;  // nothing can fetch it: fails on the next frame
    }
}

void RemoteConfig::begin_frame(const GameClock& clock) {
    (void)clock;
    if (!fetching_) return;
    if (file_due_) {
        file_due_ = false;
        return complete(url_.starts_with("file://") ? read_file_url() : std::nullopt);
    }
    if (!request_.done()) return;
    const WebResult& result = request_.result();
    complete(result.ok() ? parse_document(result.body) : std::nullopt, result.error);
}

std::optional<nlohmann::json> RemoteConfig::read_file_url() const {
    std::string path = url_.substr(std::string_view("file://").size());
    if (path.starts_with("localhost/")) path = path.substr(std::string_view("localhost").size());
    auto text = path.starts_with("/") ? read_small_file(path) : std::nullopt;
    return text ? parse_document(*text) : std::nullopt;
}

void RemoteConfig::complete(std::optional<nlohmann::json> fetched, const std::string& why) {
    // Built before request_ is reset, as `why` may refer to text that the request holds.
    const std::string reason = why.empty() ? "" : " (" + why + ")";
    // Cleared before the listeners run, so that one of them may call fetch() again.
    fetching_ = false;
    request_ = {};
    if (fetched) {
        // Must come before the move below, which empties the document.
        save(*fetched);
        last_ = {RemoteConfigResponse::Source::Fetched, std::move(*fetched)};
    } else if (auto saved = load_saved()) {
        spdlog::warn("Remote configuration \"{}\" not fetched{}; using the last one saved", url_, reason);
        last_ = {RemoteConfigResponse::Source::Saved, std::move(*saved)};
    } else {
        spdlog::warn("Remote configuration \"{}\" not fetched{}, and none saved", url_, reason);
        last_ = {};
    }
    // A listener may unsubscribe from inside its call.
    auto listeners = listeners_;
    // Going over the copy, a listener added during the loop first hears of the next fetch.
    for (auto& listener : listeners)
        if (listener) listener->on_fetch_completed(last_);
}

void RemoteConfig::save(const nlohmann::json& document) const {
    if (saved_file_.empty()) return;
    // Written beside it and renamed over it, so that a crash never leaves half a document.
    std::filesystem::path part = saved_file_;
    // The same directory keeps both names on one file system, which a rename needs.
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << document.dump();
        // Write errors such as a full disk show up here, and the earlier saved file stays
        // untouched. Leaving the block closes the stream before the rename.
        if (!out.flush()) {
            spdlog::warn("The remote configuration could not be saved to {}",
                         saved_file_.filename().string());
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(part, saved_file_, error);
    if (error) spdlog::warn("The remote configuration could not be saved: {}", error.message());
}

std::optional<nlohmann::json> RemoteConfig::load_saved() const {
    if (saved_file_.empty()) return std::nullopt;
    auto text = read_small_file(saved_file_);
    return text ? parse_document(*text) : std::nullopt;
}

}  // namespace holdout
