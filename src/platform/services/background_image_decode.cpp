/*
 * Runs one decode, on a worker thread or inside the constructor when in-frame decoding is on, and
 * hands over the result through done_.
 */
#include "platform/services/background_image_decode.h"

#include <utility>

namespace holdout {

BackgroundImageDecode::BackgroundImageDecode(std::string bytes, int max_side)
    : bytes_(std::move(bytes)), max_side_(max_side) {
    if (in_frame_.load(std::memory_order_acquire)) {
        decode();
        return;
    }
    running_.fetch_add(1, std::memory_order_acq_rel);
    worker_ = std::jthread([this] {
        decode();
        running_.fetch_sub(1, std::memory_order_acq_rel);
    });
}

void BackgroundImageDecode::decode() {
    picture_ = decode_image(bytes_, &why_, max_side_);
    bytes_.clear();
    // Must come last: the release store pairs with the acquire load in is_done(), so whoever sees
    // true also sees picture_ and why_ complete.
    done_.store(true, std::memory_order_release);
}

std::optional<Picture> BackgroundImageDecode::take(std::string* why) {
    if (!is_done()) {
        if (why) *why = "still decoding";
        return std::nullopt;
    }
    if (why) *why = why_;
    return std::exchange(picture_, std::nullopt);
}

}  // namespace holdout
