#include "app/replay_web_client.h"

#include <spdlog/spdlog.h>

#include "platform/engine/game_clock.h"

namespace holdout {

WebRequest ReplayWebClient::get(const std::string& url, WebBody body) {
    auto transfer = std::make_shared<WebTransfer>();
    Pending pending{requests_++, url, {}, transfer};
    if (real_) {
        pending.real = real_->get(url, body);
    } else if (auto it = answers_.find(pending.number); it != answers_.end() && it->second.url != url) {
        // The run has already gone another way; the digest at the end will say so.
        spdlog::warn("replay: request {} is for \"{}\", recorded for \"{}\"", pending.number, url,
                     it->second.url);
    }
    pending_.push_back(std::move(pending));
    return WebRequest(transfer);
}

void ReplayWebClient::begin_frame(const GameClock& clock) {
    std::erase_if(pending_, [&](Pending& p) {
        if (p.transfer->is_done()) return true;  // dropped by the game: the real one goes with it
        if (real_) {
            if (!p.real.done()) return false;
            WebAnswer answer{p.number, clock.frame_count(), p.url, p.real.result()};
            if (heard_) heard_(answer);
            p.transfer->finish(std::move(answer.result));
            return true;
        }
        auto it = answers_.find(p.number);
        // Never answered while the recording ran: it waits as long in the replay.
        if (it == answers_.end() || clock.frame_count() < it->second.frame) return false;
        p.transfer->finish(std::move(it->second.result));
        answers_.erase(it);
        return true;
    });
}

}  // namespace holdout
