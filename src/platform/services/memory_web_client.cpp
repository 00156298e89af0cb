/*
 * Answers web requests from a table filled by serve(). get() copies the address's answer and
 * countdown into a waiting entry, and begin_frame() counts the entries down and finishes their
 * transfers, so serving an address anew leaves requests already waiting unchanged.
 */
#include "platform/services/memory_web_client.h"

namespace holdout {

void MemoryWebClient::serve(const std::string& url, WebResult answer, int frames) {
    table_[url] = {std::move(answer), frames < 1 ? 1 : frames};
}

void MemoryWebClient::serve_body(const std::string& url, std::string body, int frames) {
    serve(url, {WebResult::Status::Ok, 200, std::move(body), {}}, frames);
}

WebRequest MemoryWebClient::get(const std::string& url, WebBody body) {
    (void)body;
    asked_.push_back(url);
    auto transfer = std::make_shared<WebTransfer>();
    auto it = table_.find(url);
    if (it == table_.end())
        waiting_.push_back({transfer, {WebResult::Status::Failed, 0, {}, "no server at this address"}, 1});
    else
        waiting_.push_back({transfer, it->second.answer, it->second.frames});
    return WebRequest(transfer);
}

void MemoryWebClient::begin_frame(const GameClock& clock) {
    (void)clock;
    std::erase_if(waiting_, [](Waiting& w) {
        if (w.transfer->is_done()) return true;  // cancelled
        // With 3 frames the count goes 2, 1, 0, and the third call delivers.
        if (--w.frames_left > 0) return false;
        w.transfer->finish(std::move(w.answer));
        return true;
    });
}

}  // namespace holdout
