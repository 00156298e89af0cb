#pragma once
// An animation controller: enabled flag, triggers, bools and the clip it plays.
// Interface animations are procedural; the controller keeps the state they read.

#include <map>
#include <string>

#include "platform/engine/component.h"

namespace holdout {

class Animator final : public Component {
  public:
    void set_trigger(const std::string& name) { triggers_[name] = true; }
    // True once for each set_trigger.
    bool consume_trigger(const std::string& name);
    void set_bool(const std::string& name, bool value) { bools_[name] = value; }
    bool get_bool(const std::string& name) const;

    void play(std::string clip, float length);
    // Clips this controller knows by name, with their lengths in seconds.
    void add_clip(const std::string& name, float length) { clip_lengths_[name] = length; }
    float length_of(const std::string& name) const;  // 0 for a clip it does not know
    // Switches to a known clip from its start; an unknown clip plays with no length.
    void cross_fade(const std::string& name) { play(name, length_of(name)); }
    const std::string& current_clip() const { return clip_; }
    float clip_length() const { return length_; }
    float clip_time() const { return time_; }  // seconds into the clip, while enabled
    bool clip_finished() const { return time_ >= length_; }

    void update() override;

  private:
    std::map<std::string, bool> triggers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> clip_lengths_;
    std::string clip_;
    float length_ = 0.f;
    float time_ = 0.f;
};

}  // namespace holdout
