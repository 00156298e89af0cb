#pragma once
// Web requests as the game sees them: an HTTP GET that finishes on a later frame. A routine
// waits for one and reads its result:
//
//   WebRequest request = web->get(url, WebBody::Text);
//   const WebResult& result = co_await request;
//
// Dropping the request (a routine that stops drops its locals) cancels the transfer.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/engine/routine.h"

namespace holdout {

// What a body is for decides how much of it is accepted.
enum class WebBody { Text, Image };

struct WebLimits {
    double connect_seconds = 5.0;
    double total_seconds = 15.0;  // the whole request, redirects included
    size_t text_bytes = 64 * 1024;
    size_t image_bytes = 4 * 1024 * 1024;
    int redirects = 3;

    size_t body_bytes(WebBody body) const { return body == WebBody::Text ? text_bytes : image_bytes; }
};

struct WebResult {
    enum class Status {
        Ok,         // a 2xx answer; `body` holds it
        HttpError,  // the server answered with another status
        Refused,    // an address or redirect that is not http or https, or too many redirects
        TimedOut,   // no connection, or no whole answer, by the deadline
        TooLarge,   // the body went past the cap of its kind
        Failed,     // no network, a refused connection, a TLS fault and the like
        Cancelled,  // dropped before it finished
    };
    Status status = Status::Failed;
    long http_status = 0;
    std::string body;
    std::string error;  // what went wrong, as logged; "" when ok

    bool ok() const { return status == Status::Ok; }
};

const char* to_string(WebResult::Status status);

// The shared state of one transfer: the client fills it in, the request reads it.
class WebTransfer final : public Pending {
  public:
    bool is_done() const override { return done_; }
    bool cancelled() const { return cancelled_; }
    const WebResult& result() const { return result_; }

    void finish(WebResult result);
    void cancel();

  private:
    WebResult result_;
    bool done_ = false;
    bool cancelled_ = false;
};

class WebRequest {
  public:
    WebRequest() = default;
    explicit WebRequest(std::shared_ptr<WebTransfer> transfer) : transfer_(std::move(transfer)) {}
    WebRequest(WebRequest&&) noexcept = default;
    WebRequest& operator=(WebRequest&& other) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest() { cancel(); }

    bool done() const { return !transfer_ || transfer_->is_done(); }
    // The outcome once done; a request that was never made reads as failed.
    const WebResult& result() const;
    // Ends an unfinished transfer; its result becomes Cancelled.
    void cancel();

    bool await_ready() const noexcept { return done(); }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait_for(transfer_).state; }
    const WebResult& await_resume() const noexcept { return result(); }

  private:
    std::shared_ptr<WebTransfer> transfer_;
};

class WebClient {
  public:
    virtual ~WebClient() = default;
    // Starts a GET; it never blocks, and the result arrives on a later frame at the earliest.
    virtual WebRequest get(const std::string& url, WebBody body) = 0;
    // Requests started and not yet finished.
    virtual size_t in_flight() const = 0;
};

}  // namespace holdout
