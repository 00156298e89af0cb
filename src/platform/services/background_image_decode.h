#pragma once
// Decodes downloaded image bytes on a worker thread, so that a large picture never holds up a
// frame: the frame asks whether it is done (a routine can wait for it as for any Pending) and
// then takes the picture. The worker touches nothing but its own bytes and result; dropping an
// unfinished decode waits for the worker, which runs one decode and no more.

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine/picture_book.h"
#include "platform/engine/routine.h"
#include "platform/services/image_decoder.h"

namespace holdout {

class BackgroundImageDecode final : public Pending {
  public:
    explicit BackgroundImageDecode(std::string bytes, int max_side = kMaxImageSide);
    BackgroundImageDecode(const BackgroundImageDecode&) = delete;
    BackgroundImageDecode& operator=(const BackgroundImageDecode&) = delete;

    bool is_done() const override { return done_.load(std::memory_order_acquire); }
    // Once done: the picture, or nullopt with `why` as decode_image() gives it. Taken once.
    std::optional<Picture> take(std::string* why);
    // Decodes started and not yet finished, in the whole program: something is still on its way.
    static int in_progress() { return running_.load(std::memory_order_acquire); }
    // A recorded or replayed run decodes in the frame that asks: a worker finishes on whichever
    // frame the machine allows, and a replay must see each picture on the frame its recording did.
    static void decode_in_frame(bool on) { in_frame_.store(on, std::memory_order_release); }

  private:
    void decode();

    std::string bytes_;
    int max_side_;
    std::optional<Picture> picture_;
    std::string why_;
    std::atomic<bool> done_{false};
    static inline std::atomic<int> running_{0};
    static inline std::atomic<bool> in_frame_{false};
    std::jthread worker_;  // last: it starts once the rest is there, and is joined first
};

}  // namespace holdout
