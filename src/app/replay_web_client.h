#pragma once
// The web client of a recorded or replayed run. Downloads answer when the network does, from
// servers whose answers change: a recording passes each request to the real client and notes
// its answer with the frame it arrived on; a replay never touches the network and gives each
// request, in the order they are made, the answer it got then, on that frame.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/replay_file.h"
#include "platform/engine/frame_service.h"
#include "platform/services/web_request.h"

namespace holdout {

class ReplayWebClient final : public WebClient, public FrameService {
  public:
    using AnswerHeard = std::function<void(const WebAnswer& answer)>;

    // Recording: `real` fetches, and must run its own frame work before this one's.
    ReplayWebClient(WebClient& real, AnswerHeard heard) : real_(&real), heard_(std::move(heard)) {}
    // Replaying: the answers of the recording, by the number of their request.
    explicit ReplayWebClient(std::map<int, WebAnswer> answers) : answers_(std::move(answers)) {}

    WebRequest get(const std::string& url, WebBody body) override;
    size_t in_flight() const override { return pending_.size(); }
    void begin_frame(const GameClock& clock) override;

  private:
    struct Pending {
        int number = 0;
        std::string url;
        WebRequest real;  // recording only
        std::shared_ptr<WebTransfer> transfer;
    };

    WebClient* real_ = nullptr;
    AnswerHeard heard_;
    std::map<int, WebAnswer> answers_;
    std::vector<Pending> pending_;
    int requests_ = 0;
};

}  // namespace holdout
