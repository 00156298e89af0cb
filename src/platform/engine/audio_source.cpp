/*
 * Starts and stops voices on the world's audio backend, but judges playback by the unscaled clock.
 * play records the start time and length that is_playing later compares, so the answer holds even
 * when the backend returns voice 0. One-shots keep no voice id, just a shared end time.
 */
#include "platform/engine/audio_source.h"

#include <algorithm>

#include "platform/engine/world.h"

namespace holdout {

void AudioSource::on_enable() {
    if (play_on_awake && clip) play();
}

void AudioSource::on_disable() {
    stop();
}

float AudioSource::clip_length(const AudioClip& c) const {
    // A length set on the clip wins over the backend's. If both are 0, a clip that does not loop
    // counts as finished at once.
    if (c.length > 0.f) return c.length;
    return world().audio().clip_length(c.name);
}

void AudioSource::play() {
    if (!clip) return;
    stop();
    AudioBackend& audio = world().audio();
    voice_ = audio.play(*clip, effective_volume(), loop);
    started_at_ = world().clock().unscaled_time();
    playing_length_ = clip_length(*clip);
    playing_loop_ = loop;
}

void AudioSource::stop() {
    if (voice_ > 0) world().audio().stop(voice_);
    voice_ = 0;
    started_at_ = -1.0;
}

void AudioSource::play_one_shot(const AudioClip& one_shot, float volume_scale) {
    if (mute) return;
    world().audio().play(one_shot, effective_volume(volume_scale), false);
    double now = world().clock().unscaled_time();
    // The latest end wins: a 1 s shot fired together with a 3 s one leaves the end at 3 s.
    one_shots_end_ = std::max(one_shots_end_, now + clip_length(one_shot));
}

bool AudioSource::is_playing() const {
    if (started_at_ < 0.0) return false;
    if (playing_loop_) return true;
    return !time_reached(world().clock().unscaled_time() - started_at_, playing_length_);
}

bool AudioSource::is_sounding() const {
    if (is_playing()) return true;
    return one_shots_end_ >= 0.0 && !time_reached(world().clock().unscaled_time(), one_shots_end_);
}

void AudioSource::refresh_volume() {
    if (voice_ > 0) world().audio().set_volume(voice_, effective_volume());
}

}  // namespace holdout
