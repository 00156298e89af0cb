/*
 * Shows one of two marks when a shot lands, each until an end time on the scaled clock. A kill
 * replaces the hit mark and restarts its own time. Update hides a mark whose time has run out and
 * fades the kill mark by the time it has left.
 */
#include "hud/hit_marker.h"

#include <algorithm>

#include "platform/engine/ui/graphic.h"
#include "platform/engine/world.h"

namespace holdout {

namespace {

void show(const ObjectRef& mark, bool on) {
    if (SceneObject* o = mark.get(); o && o->active_self() != on) o->set_active(on);
}

// Walks the whole subtree, since the images may sit on child objects at any depth.
void set_image_alpha(SceneObject& o, float alpha) {
    for (const auto& c : o.components())
        if (auto* image = dynamic_cast<Image*>(c.get())) image->color.a = alpha;
    for (size_t i = 0; i < o.children().size(); ++i) set_image_alpha(*o.children()[i], alpha);
}

}  // namespace

double HitMarker::now() const {
    return world().clock().time();
}

void HitMarker::start() {
    show(hit_mark, false);
    show(kill_mark, false);
}

bool HitMarker::showing_hit() const {
    const SceneObject* o = hit_mark.get();
    return o && o->active_self();
}

bool HitMarker::showing_kill() const {
    const SceneObject* o = kill_mark.get();
    return o && o->active_self();
}

void HitMarker::hit_landed(const HitReport& hit) {
    if (hit.killed) {
        kill_until_ = now() + kill_seconds;
        hit_until_ = -1.0;
        show(hit_mark, false);
        show(kill_mark, true);
        // An earlier kill's fade may have left the images nearly clear, so they are put back to
        // full.
        fade_kill_mark(1.f);
        play(kill_sound);
        return;
    }
    // A hit during a kill's mark leaves the kill on show: it is the news that matters.
    if (showing_kill()) return;
    hit_until_ = now() + hit_seconds;
    show(hit_mark, true);
    play(hit_sound);
}

void HitMarker::update() {
    double t = now();
    if (showing_hit() && t >= hit_until_) show(hit_mark, false);
    if (!showing_kill()) return;
    if (t >= kill_until_) {
        show(kill_mark, false);
        return;
    }
    // Full for the first half, then fading out.
    float left = static_cast<float>((kill_until_ - t) / std::max(kill_seconds, 1e-3f));
    // Of 0.5 seconds, 0.25 left gives 1 and 0.125 left gives 0.5.
    fade_kill_mark(std::clamp(left * 2.f, 0.f, 1.f));
}

void HitMarker::fade_kill_mark(float alpha) {
    if (SceneObject* o = kill_mark.get()) set_image_alpha(*o, alpha);
}

void HitMarker::play(const AudioClip& clip) {
    int64_t frame = world().clock().frame_count();
    // The clip is known by its address: a hit sound is dropped once anything has sounded in this
    // frame, while a kill sound still plays.
    if (frame == sounded_frame_ && &clip == &hit_sound) return;
    sounded_frame_ = frame;
    if (AudioSource* source = audio.get()) source->play_one_shot(clip);
}

}  // namespace holdout
