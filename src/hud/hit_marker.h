#pragma once
// The mark at the crosshair when one of the player's shots strikes: a short white tick for a
// hit, a larger red cross that fades for a kill, each with its sound.

#include <cstdint>

#include "platform/engine/audio_backend.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/shooter_hooks.h"

namespace holdout {

class HitMarker final : public Component, public HitListener {
  public:
    ObjectRef hit_mark;   // shown for a hit
    ObjectRef kill_mark;  // shown instead for a kill; its images fade out
    Ref<AudioSource> audio;
    AudioClip hit_sound{"hit_tick", 0.04f};
    AudioClip kill_sound{"kill_confirm", 0.3f};
    float hit_seconds = 0.12f;
    float kill_seconds = 0.5f;

    void start() override;  // both marks start hidden
    void update() override;
    void hit_landed(const HitReport& hit) override;

    bool showing_hit() const;
    bool showing_kill() const;

  private:
    void play(const AudioClip& clip);
    void fade_kill_mark(float alpha);
    double now() const;

    double hit_until_ = -1.0, kill_until_ = -1.0;  // scaled seconds
    int64_t sounded_frame_ = -1;                   // a shotgun's pellets land together: one sound a frame
};

}  // namespace holdout
