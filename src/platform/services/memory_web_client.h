#pragma once
// Web requests answered from a table, for tests of the components that download: each answer
// arrives on the frame after the request, or `frames` later, and an address missing from the
// table fails as an unreachable server does.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/frame_service.h"
#include "platform/services/web_request.h"

namespace holdout {

class MemoryWebClient final : public WebClient, public FrameService {
  public:
    void serve(const std::string& url, WebResult answer, int frames = 1);
    void serve_body(const std::string& url, std::string body, int frames = 1);

    WebRequest get(const std::string& url, WebBody body) override;
    void begin_frame(const GameClock& clock) override;

    // Every address asked for, in order.
    const std::vector<std::string>& asked() const { return asked_; }
    size_t in_flight() const override { return waiting_.size(); }

  private:
    struct Served {
        WebResult answer;
        int frames = 1;
    };
    struct Waiting {
        std::shared_ptr<WebTransfer> transfer;
        WebResult answer;
        int frames_left = 1;
    };

    std::map<std::string, Served> table_;
    std::vector<Waiting> waiting_;
    std::vector<std::string> asked_;
};

}  // namespace holdout
