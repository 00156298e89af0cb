#pragma once
// Remote configuration: one JSON document, fetched from an http, https or file address, that
// gives integer settings by key (the game reads "Priority"). The last document that arrived
// whole is kept in the data directory and used only when a fetch fails; with neither, every
// setting reads as absent. A value that is not an integer counts as absent too.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/frame_service.h"
#include "platform/engine/interface_ref.h"
#include "platform/services/web_request.h"

namespace holdout {

class RemoteConfigResponse {
  public:
    enum class Source { Fetched, Saved, None };

    RemoteConfigResponse() = default;
    RemoteConfigResponse(Source source, nlohmann::json document)
        : source_(source), document_(std::move(document)) {}

    Source source() const { return source_; }
    // The whole number under `key`, or `fallback` when it is missing or not a whole number.
    int get_int(const std::string& key, int fallback = 0) const;

  private:
    Source source_ = Source::None;
    nlohmann::json document_;
};

class RemoteConfigListener {
  public:
    virtual ~RemoteConfigListener() = default;
    virtual void on_fetch_completed(const RemoteConfigResponse& response) = 0;
};

class RemoteConfig final : public FrameService {
  public:
    // `saved_file` keeps the last good document; `web` fetches http and https (none: they fail).
    RemoteConfig(std::string url, std::filesystem::path saved_file, WebClient* web);

    void subscribe(InterfaceRef<RemoteConfigListener> listener);
    void unsubscribe(const InterfaceRef<RemoteConfigListener>& listener);
    // Starts a fetch; the subscribers hear of its outcome on a later frame.
    void fetch();
    bool fetching() const { return fetching_; }
    // The outcome of the last fetch.
    const RemoteConfigResponse& last() const { return last_; }

    void begin_frame(const GameClock& clock) override;

  private:
    std::optional<nlohmann::json> read_file_url() const;
    // `why` tells what kept a document from being fetched, when the request knows.
    void complete(std::optional<nlohmann::json> fetched, const std::string& why = "");
    void save(const nlohmann::json& document) const;
    std::optional<nlohmann::json> load_saved() const;

    std::string url_;
    std::filesystem::path saved_file_;
    WebClient* web_;
    std::vector<InterfaceRef<RemoteConfigListener>> listeners_;
    bool fetching_ = false;
    bool file_due_ = false;  // a file address is read on the frame after the fetch was asked
    WebRequest request_;
    RemoteConfigResponse last_;
};

}  // namespace holdout
