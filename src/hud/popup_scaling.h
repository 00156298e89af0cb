#pragma once
// A pop-up that grows from a small scale to its full one each time it is shown. Set to follow
// its hit sound, it keeps time with the clip for the first tenth of the way, then strikes the
// sound again and leaves an effect where it stands.

#include <vector>

#include "platform/engine/animation_curve.h"
#include "platform/engine/audio_backend.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace holdout {

class popup_scaling final : public Component {
  public:
    static constexpr float kSoundMark = 0.1f;  // where a sound-timed pop-up strikes again

    AnimationCurve curve = AnimationCurve::overshoot();
    float speed = 1.f;          // steps per scaled second
    float incrementStep = 0.f;  // 0 at the start, 1 at full scale
    bool QuickSlideOnEnable = true;
    bool first_time = true;
    float initial_scale_factor = 0.f;
    float final_scale_factor = 1.f;
    std::vector<ObjectRef> next_obj;
    bool once = false;
    bool is_sound_depended = false;
    AudioClip hit_sound;
    Ref<AudioSource> sound_player;  // its object's own when unset
    float sound_time = 0.f;         // seconds the sound-timed part lasts: the clip's length
    ObjectTemplate sound_end_effect;
    float instantiate_z_pos = -22.f;

    void awake() override;
    void on_enable() override;
    void start() override;
    void update() override;

  private:
    void set_up();
    bool sound_effects_on() const;
    void play_hit() const;
    bool timed_by_sound() const;
    void strike_at_sound_mark();
    void blend(float fraction);

    bool sound_timed_ = false;  // the setting, which a run of the pop-up clears as it passes the mark
};

}  // namespace holdout
