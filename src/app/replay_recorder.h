#pragma once
// Records a run as it is played: every input event, the window's focus changes, the script
// lines that act on the game directly and the audio backend's answers, each with its frame.

#include <memory>
#include <string>
#include <string_view>

#include "app/replay_file.h"
#include "platform/engine/input_event.h"

namespace holdout {

class GameClock;

class ReplayRecorder final : public InputEventSink {
  public:
    ReplayRecorder(std::unique_ptr<ReplayWriter> writer, const GameClock& clock)
        : writer_(std::move(writer)), clock_(clock) {}

    void on_input_event(const InputEvent& event) override;
    void focus_changed(bool gained);
    void script_action(std::string_view line);
    void clip_length(std::string_view clip, float seconds);
    void web_answer(const WebAnswer& answer);
    // Once a frame: what a crash would lose is never more than about a second.
    void end_frame();
    bool finish(int64_t frames, std::string_view digest, std::string* error);

  private:
    int64_t frame() const;

    std::unique_ptr<ReplayWriter> writer_;
    const GameClock& clock_;
    int frames_unflushed_ = 0;
};

}  // namespace holdout
