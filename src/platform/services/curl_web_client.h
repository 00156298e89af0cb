#pragma once
// Web requests over libcurl's multi interface. Nothing here waits: each frame's begin_frame()
// moves every transfer on as far as the sockets allow and returns. Only http and https are
// fetched, redirects included (followed here, so that each target is checked), with TLS
// verified, a connect deadline, a deadline for the whole request and a cap on the body.

#include <chrono>
#include <memory>
#include <vector>

#include "platform/engine/frame_service.h"
#include "platform/services/web_request.h"

namespace holdout {

class Reachability;

class CurlWebClient final : public WebClient, public FrameService {
  public:
    // Without `reachability` the network counts as there.
    explicit CurlWebClient(WebLimits limits = {}, const Reachability* reachability = nullptr);
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    WebRequest get(const std::string& url, WebBody body) override;
    void begin_frame(const GameClock& clock) override;
    // Moves the transfers on; begin_frame() does this once a frame.
    void pump();
    size_t in_flight() const override { return transfers_.size(); }

    // True for an absolute http or https address.
    static bool fetchable(const std::string& url);

  private:
    struct Transfer;
    using Clock = std::chrono::steady_clock;

    bool start_hop(Transfer& transfer, const std::string& url);
    void finish(Transfer& transfer, WebResult result);
    void on_done(Transfer& transfer, int curl_code);
    void follow(Transfer& transfer, const std::string& target);
    void drop_finished();

    WebLimits limits_;
    const Reachability* reachability_;
    void* multi_ = nullptr;  // CURLM
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace holdout
