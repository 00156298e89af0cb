/*
 * Settles a web transfer once and names its outcome: the first finish or cancel fixes the result,
 * and later calls change nothing. The request and the client share one WebTransfer, so both see a
 * cancel.
 */
#include "platform/services/web_request.h"

namespace holdout {

const char* to_string(WebResult::Status status) {
    switch (status) {
        case WebResult::Status::Ok:
            return "ok";
        case WebResult::Status::HttpError:
            return "http error";
        case WebResult::Status::Refused:
            return "refused";
        case WebResult::Status::TimedOut:
            return "timed out";
        case WebResult::Status::TooLarge:
            return "too large";
        case WebResult::Status::Failed:
            return "failed";
        case WebResult::Status::Cancelled:
            return "cancelled";
    }
    return "unknown";
}

void WebTransfer::finish(WebResult result) {
    if (done_) return;
    result_ = std::move(result);
    done_ = true;
}

void WebTransfer::cancel() {
    if (done_) return;
    // Set only here, so a transfer that finished first never reads as cancelled.
    cancelled_ = true;
    finish({WebResult::Status::Cancelled, 0, {}, "cancelled"});
}

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    if (this != &other) {
        // The transfer held so far must end before its pointer is replaced, or this request could
        // no longer cancel it.
        cancel();
        transfer_ = std::move(other.transfer_);
    }
    return *this;
}

const WebResult& WebRequest::result() const {
    static const WebResult never_made{WebResult::Status::Failed, 0, {}, "no request was made"};
    return transfer_ ? transfer_->result() : never_made;
}

void WebRequest::cancel() {
    if (transfer_) transfer_->cancel();
}

}  // namespace holdout
