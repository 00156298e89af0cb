/*
 * Turns what happens in a run into entries of the replay writer. Input events, focus changes and
 * script lines get the clock's current frame count as they arrive; clip lengths go without a
 * frame, and a web answer is passed on as it comes.
 */
#include "app/replay_recorder.h"

#include "platform/engine/game_clock.h"

namespace holdout {

namespace {

constexpr int kFramesBetweenFlushes = 60;

}  // namespace

// The frame about to be stepped: events come in before the world steps it.
int64_t ReplayRecorder::frame() const {
    return clock_.frame_count();
}

void ReplayRecorder::on_input_event(const InputEvent& event) {
    writer_->write_event(frame(), event);
}

void ReplayRecorder::focus_changed(bool gained) {
    writer_->write_focus(frame(), gained);
}

void ReplayRecorder::script_action(std::string_view line) {
    writer_->write_script_action(frame(), line);
}

void ReplayRecorder::clip_length(std::string_view clip, float seconds) {
    writer_->write_clip_length(clip, seconds);
}

void ReplayRecorder::web_answer(const WebAnswer& answer) {
    writer_->write_web_answer(answer);
}

// The 60th call since the last flush resets the counter and flushes; the 59 before it return
// early.
void ReplayRecorder::end_frame() {
    if (++frames_unflushed_ < kFramesBetweenFlushes) return;
    frames_unflushed_ = 0;
    writer_->flush();
}

bool ReplayRecorder::finish(int64_t frames, std::string_view digest, std::string* error) {
    return writer_->finish(frames, digest, error);
}

}  // namespace holdout
