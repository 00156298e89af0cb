/*
 * Keeps a running kill count on one text object. A killing hit raises the streak, stamps the time
 * and puts the text back at full strength. While a streak is up, updates measure the time since
 * that stamp, hold the text, then fade and lift it until hiding it ends the streak.
 */
#include "hud/kill_notice.h"
#include "audio_language/translated_text.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/world.h"

namespace holdout {

const char* KillNotice::notice_line(int kills, bool head_shot) {
    if (head_shot) return "HEADSHOT +{}";
    return kills == 1 ? "+{} KILL" : "+{} KILLS";
}

std::string KillNotice::notice_text(int kills, bool head_shot) {
    return fmt::format(fmt::runtime(notice_line(kills, head_shot)), kills);
}

void KillNotice::start() {
    remember_rest();
    hide();
}

void KillNotice::remember_rest() {
    Text* t = text.get();
    // Must run before place() first changes the alpha and position read here, or a faded state
    // would be taken for the resting one. Without a text nothing is remembered, and the next kill
    // tries again.
    if (rest_known_ || !t) return;
    full_alpha_ = t->color.a;
    if (auto* rt = t->object().get_component<RectTransform>()) rest_ = rt->anchored_position;
    rest_known_ = true;
}

void KillNotice::hit_landed(const HitReport& hit) {
    Text* t = text.get();
    if (!hit.killed || !t) return;
    remember_rest();
    ++streak_;
    last_kill_at_ = world().clock().time();
    t->text = translated_format(world(), notice_line(streak_, hit.head), streak_);
    t->object().set_active(true);
    place(1.f, 0.f);
}

void KillNotice::update() {
    if (streak_ == 0) return;
    float since = static_cast<float>(world().clock().time() - last_kill_at_);
    if (since < hold_seconds) return;
    // With 0.9 s of hold and 0.6 s of fade, 1.2 s after the kill gives 0.5: half the alpha and 9
    // units of an 18 unit rise. The lower bound avoids dividing by zero.
    float fading = (since - hold_seconds) / std::max(fade_seconds, 1e-3f);
    if (fading >= 1.f) {
        hide();
        return;
    }
    place(1.f - fading, rise * fading);
}

void KillNotice::hide() {
    streak_ = 0;
    if (Text* t = text.get()) t->object().set_active(false);
    place(1.f, 0.f);
}

void KillNotice::place(float alpha, float lift) {
    Text* t = text.get();
    if (!t) return;
    t->color.a = full_alpha_ * std::clamp(alpha, 0.f, 1.f);
    if (!rest_known_) return;
    if (auto* rt = t->object().get_component<RectTransform>())
        rt->anchored_position = rest_ + Vec2{0.f, lift};
}

}  // namespace holdout
