/*
 * Carries web requests as Transfer objects that each frame moves on a little. get() starts a
 * transfer, marks it as waiting for the library, or stores a result decided at once. advance()
 * then delivers early results and cancellations, opens the library if allowed, lets libcurl work,
 * handles finished hops and applies deadlines. on_done() turns a hop into a result or passes a
 * redirect to follow(), which starts the next hop on the same easy handle. finish() fills the
 * state shared with the caller's WebRequest; drop_finished() later releases the handle and erases
 * the Transfer.
 */
#include "platform/services/curl_web_client.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/services/curl_library.h"
#include "platform/services/reachability.h"

namespace holdout {

namespace {

// The body as it arrives, up to its cap.
struct BodyBuffer {
    size_t cap = 0;
    std::string bytes;
    bool too_large = false;
};

size_t keep_body(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<BodyBuffer*>(user);
    const size_t bytes = size * count;
    // A body of exactly cap bytes is kept: with a cap of 10 and 8 bytes held, a piece of 2 fits
    // and one of 3 ends the transfer.
    if (body->bytes.size() + bytes > body->cap) {
        body->too_large = true;
        return 0;  // ends the transfer with a write error
    }
    body->bytes.append(data, bytes);
    return bytes;
}

bool starts_with_nocase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

long remaining_ms(std::chrono::steady_clock::time_point deadline) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // At least 1, because libcurl reads a timeout of 0 as no timeout at all.
    return std::max<long>(1, static_cast<long>(left.count()));
}

}  // namespace

// libcurl holds raw pointers to this object, its body and its error buffer while a hop runs, so it
// must not move. That is why transfers_ stores unique_ptrs: the vector can grow without changing
// these addresses.
struct CurlWebClient::Transfer {
    std::shared_ptr<WebTransfer> shared = std::make_shared<WebTransfer>();
    CURL* easy = nullptr;
    std::string first_url;
    std::string url;  // of the current hop
    BodyBuffer body;
    int redirects = 0;
    Clock::time_point deadline;
    std::optional<WebResult> early;  // decided before any transfer: delivered by the next pump
    bool waiting = false;            // asked for before the library was open
    char error[CURL_ERROR_SIZE] = {};
};

bool CurlWebClient::fetchable(const std::string& url) {
    const size_t scheme_end = url.find("://");
    if (scheme_end == std::string::npos || url.size() == scheme_end + 3) return false;
    return starts_with_nocase(url, "http://") || starts_with_nocase(url, "https://");
}

CurlWebClient::CurlWebClient(WebLimits limits, const Reachability* reachability, CurlLibraryLoader loader)
    : limits_(limits), reachability_(reachability), loader_(loader ? loader : &CurlLibrary::load) {}

CurlWebClient::~CurlWebClient() {
    // Each easy handle has to leave the multi handle and be cleaned up before multi_cleanup()
    // below.
    for (auto& t : transfers_) {
        release_easy(*t);
        t->shared->cancel();
    }
    if (multi_) curl_->multi_cleanup(multi_);
}

WebRequest CurlWebClient::get(const std::string& url, WebBody body) {
    auto transfer = std::make_unique<Transfer>();
    transfer->first_url = url;
    transfer->body.cap = limits_.body_bytes(body);
    // Counted from the call of get(), so time spent waiting for the library uses up the same
    // allowance.
    transfer->deadline =
        Clock::now() + std::chrono::milliseconds(static_cast<long>(limits_.total_seconds * 1000));
    WebRequest request(transfer->shared);
    if (reachability_ && !reachability_->reachable())
        transfer->early = WebResult{WebResult::Status::Failed, 0, {}, "no network"};
    else if (!fetchable(url))
        transfer->early =
            WebResult{WebResult::Status::Refused, 0, {}, "only http and https addresses are fetched"};
    else if (!curl_)
        transfer->waiting = true;
    else if (!start_hop(*transfer, url))
        transfer->early = WebResult{WebResult::Status::Failed, 0, {}, "the transfer could not be set up"};
    transfers_.push_back(std::move(transfer));
    return request;
}

bool CurlWebClient::open_library() {
    if (curl_) return true;
    // A filled missing_ also records that opening was tried, so one failure holds for the life of
    // this client.
    if (!missing_.empty()) return false;
    std::string reason;
    const CurlLibrary* curl = loader_(&reason);
    if (curl) multi_ = curl->multi_init();
    // curl_ is set only together with multi_, so code that finds curl_ non-null can use multi_ as
    // well.
    if (multi_) {
        curl_ = curl;
        return true;
    }
    missing_ = curl ? "curl_multi_init failed" : "libcurl could not be opened (" + reason + ")";
    spdlog::warn("Web requests fail: {}", missing_);
    return false;
}

void CurlWebClient::start_waiting() {
    const bool any = std::any_of(transfers_.begin(), transfers_.end(),
                                 [](const std::unique_ptr<Transfer>& t) { return t->waiting; });
    if (!any) return;
    const bool open = open_library();
    for (auto& t : transfers_) {
        if (!t->waiting) continue;
        t->waiting = false;
        if (!open)
            finish(*t, {WebResult::Status::Failed, 0, {}, missing_});
        else if (!start_hop(*t, t->first_url))
            finish(*t, {WebResult::Status::Failed, 0, {}, "the transfer could not be set up"});
    }
}

bool CurlWebClient::start_hop(Transfer& t, const std::string& url) {
    const CurlLibrary& c = *curl_;
    if (!t.easy) t.easy = c.easy_init();
    if (!t.easy) return false;
    t.url = url;
    // Drops what the previous hop sent, so a redirect's own page neither precedes the final body
    // nor counts towards its cap.
    t.body.bytes.clear();
    t.body.too_large = false;
    t.error[0] = '\0';
    CURL* e = t.easy;
    c.easy_setopt(e, CURLOPT_URL, url.c_str());
    c.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    c.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // followed here, each target checked
    c.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 makes libcurl check that the certificate names the host being asked.
    c.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    c.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    c.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connect_seconds * 1000));
    // Each hop gets only what is left: with 30 seconds in total and 12 used, the next hop may take
    // 18.
    c.easy_setopt(e, CURLOPT_TIMEOUT_MS, remaining_ms(t.deadline));
    c.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.body.cap));
    c.easy_setopt(e, CURLOPT_USERAGENT, "holdout");
    c.easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
    c.easy_setopt(e, CURLOPT_PRIVATE, &t);
    c.easy_setopt(e, CURLOPT_WRITEDATA, &t.body);
    c.easy_setopt(e, CURLOPT_WRITEFUNCTION, keep_body);
    return c.multi_add_handle(multi_, e) == CURLM_OK;
}

void CurlWebClient::begin_frame(const GameClock& clock) {
    // The first frame's step runs before its picture is drawn: a request made by then waits a
    // frame rather than hold the first picture back while the library loads.
    advance(clock.frame_count() > 1);
}

void CurlWebClient::pump() {
    advance(true);
}

void CurlWebClient::advance(bool may_open_library) {
    // finish() only marks a transfer as done, so the vector does not change under this loop;
    // drop_finished() erases afterwards.
    for (auto& t : transfers_) {
        if (t->shared->cancelled())
            finish(*t, t->shared->result());
        else if (t->early)
            finish(*t, *t->early);
    }
    drop_finished();
    if (may_open_library) start_waiting();
    drop_finished();
    if (transfers_.empty() || !curl_) return;
    const CurlLibrary& c = *curl_;
    int running = 0;
    c.multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = c.multi_info_read(multi_, &queued)) {
        // The result is read from message before on_done() runs, since removing the handle there
        // makes message invalid.
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        c.easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
        if (t) on_done(*t, message->data.result);
    }
    // The redirects of one request share its deadline, which no single hop knows.
    for (auto& t : transfers_)
        if (!t->shared->is_done() && Clock::now() >= t->deadline)
            finish(*t, {WebResult::Status::TimedOut, 0, {}, "no whole answer by the deadline"});
    drop_finished();
}

void CurlWebClient::on_done(Transfer& t, int code) {
    const CurlLibrary& c = *curl_;
    long status = 0;
    c.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    // A 3xx answer that names no target, such as 304, falls through and is reported as HttpError.
    if (code == CURLE_OK && status >= 300 && status < 400) {
        char* target = nullptr;
        c.easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &target);
        if (target) return follow(t, target);
    }
    if (code == CURLE_OK && status >= 200 && status < 300)
        return finish(t, {WebResult::Status::Ok, status, std::move(t.body.bytes), {}});
    if (code == CURLE_OK)
        return finish(
            t, {WebResult::Status::HttpError, status, {}, "the server answered " + std::to_string(status)});
    const std::string detail = t.error[0] ? t.error : c.easy_strerror(static_cast<CURLcode>(code));
    // Tested before the other codes because keep_body() refusing data reaches here as a plain
    // write error; only too_large tells it from other failures. CURLE_FILESIZE_EXCEEDED covers a
    // size the server announced beforehand.
    if (t.body.too_large || code == CURLE_FILESIZE_EXCEEDED)
        return finish(t, {WebResult::Status::TooLarge,
                          status,
                          {},
                          "the body is larger than " + std::to_string(t.body.cap) + " bytes"});
    if (code == CURLE_OPERATION_TIMEDOUT) return finish(t, {WebResult::Status::TimedOut, status, {}, detail});
    if (code == CURLE_UNSUPPORTED_PROTOCOL)
        return finish(t, {WebResult::Status::Refused, status, {}, detail});
    finish(t, {WebResult::Status::Failed, status, {}, detail});
}

void CurlWebClient::follow(Transfer& t, const std::string& target) {
    // The handle must leave the multi handle first, as start_hop() adds it again and libcurl
    // refuses one that is still added.
    curl_->multi_remove_handle(multi_, t.easy);
    if (!fetchable(target))
        return finish(t, {WebResult::Status::Refused,
                          0,
                          {},
                          "redirected to \"" + target + "\", which is not an http or https address"});
    // Counts before comparing: with a limit of 3, three redirects are followed and the fourth is
    // refused.
    if (++t.redirects > limits_.redirects)
        return finish(t, {WebResult::Status::Refused,
                          0,
                          {},
                          "more than " + std::to_string(limits_.redirects) + " redirects"});
    if (!start_hop(t, target))
        finish(t, {WebResult::Status::Failed, 0, {}, "the redirect could not be followed"});
}

// An ok result has already taken the bytes out of t.body, so its size is read from result; for a
// failure, t.body still holds what arrived.
void CurlWebClient::finish(Transfer& t, WebResult result) {
    // One line per request, shown with --verbose; a failure that matters is told by the caller,
    // which knows what it means for the game.
    const size_t received = result.ok() ? result.body.size() : t.body.bytes.size();
    if (result.ok())
        spdlog::debug("Web request \"{}\": {}, {} bytes, ok", t.first_url, result.http_status, received);
    else
        spdlog::debug("Web request \"{}\": {}, {} bytes, {}: {}", t.first_url, result.http_status, received,
                      to_string(result.status), result.error);
    t.shared->finish(std::move(result));
    t.early.reset();
}

void CurlWebClient::release_easy(Transfer& t) {
    // A transfer that never started a hop has no easy handle, and curl_ may still be null then.
    if (!t.easy) return;
    curl_->multi_remove_handle(multi_, t.easy);
    curl_->easy_cleanup(t.easy);
    t.easy = nullptr;
}

void CurlWebClient::drop_finished() {
    std::erase_if(transfers_, [this](const std::unique_ptr<Transfer>& t) {
        if (!t->shared->is_done()) return false;
        // Released before the erase, while the buffers that libcurl points to still exist.
        release_easy(*t);
        return true;
    });
}

}  // namespace holdout
