#pragma once
// Web requests over libcurl's multi interface. Nothing here waits: each frame's begin_frame()
// moves every transfer on as far as the sockets allow and returns. Only http and https are
// fetched, redirects included (followed here, so that each target is checked), with TLS
// verified, a connect deadline, a deadline for the whole request and a cap on the body.
// libcurl is opened by the first request that goes out, from the second frame on: a run that
// fetches nothing never loads it. Without it every such request fails, naming why.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/frame_service.h"
#include "platform/services/web_request.h"

namespace holdout {

class Reachability;
struct CurlLibrary;

// Opens libcurl, or says in `error` why it cannot.
using CurlLibraryLoader = const CurlLibrary* (*)(std::string* error);

class CurlWebClient final : public WebClient, public FrameService {
  public:
    // Without `reachability` the network counts as there; without `loader` the system's libcurl
    // is opened.
    explicit CurlWebClient(WebLimits limits = {}, const Reachability* reachability = nullptr,
                           CurlLibraryLoader loader = nullptr);
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    WebRequest get(const std::string& url, WebBody body) override;
    void begin_frame(const GameClock& clock) override;
    // Moves the transfers on, opening the library if one waits for it; begin_frame() does this
    // once a frame.
    void pump();
    size_t in_flight() const override { return transfers_.size(); }

    // True for an absolute http or https address.
    static bool fetchable(const std::string& url);

  private:
    struct Transfer;
    using Clock = std::chrono::steady_clock;

    void advance(bool may_open_library);
    bool open_library();
    void start_waiting();
    bool start_hop(Transfer& transfer, const std::string& url);
    void finish(Transfer& transfer, WebResult result);
    void on_done(Transfer& transfer, int curl_code);
    void follow(Transfer& transfer, const std::string& target);
    void release_easy(Transfer& transfer);
    void drop_finished();

    WebLimits limits_;
    const Reachability* reachability_;
    CurlLibraryLoader loader_;
    const CurlLibrary* curl_ = nullptr;  // once opened
    std::string missing_;                // why it could not be opened; "" until it was tried
    void* multi_ = nullptr;              // CURLM
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace holdout
