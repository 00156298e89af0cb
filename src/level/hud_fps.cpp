/*
 * Adds up one frame rate per counted frame and, when `updateInterval` seconds have run down,
 * passes their mean to `show` and starts again from zero.
 */
#include "level/hud_fps.h"

#include <fmt/format.h>

#include "platform/engine/ui/graphic.h"
#include "platform/engine/world.h"

namespace holdout {

namespace {

constexpr Color kSlow{1.f, 0.f, 0.f, 1.f};
constexpr Color kFair{1.f, 0.92156863f, 0.015686275f, 1.f};
constexpr Color kSmooth{0.f, 1.f, 0.f, 1.f};

}  // namespace

void HUDFPS::start() {
    if (!world().development_build())
        if (auto* label = object().get_component<Text>()) label->set_enabled(false);
    timeleft = updateInterval;
}

void HUDFPS::update() {
    const GameClock& clock = world().clock();
    const double dt = clock.delta_time();
    // A frame of no length has no rate: it is left out rather than divided by.
    if (clock.time_scale() <= 0.f || dt <= 0.0) return;
    timeleft -= dt;
    // The reading is a mean of rates, not frames over time: at time scale 1, frames of 0.01 s and
    // 0.04 s give (100 + 25) / 2 = 62.5, not 40.
    accum += clock.time_scale() / dt;
    frames += 1.0;
    if (timeleft > 0.0) return;
    show(accum / frames);
    timeleft = updateInterval;
    accum = 0.0;
    frames = 0.0;
}

void HUDFPS::show(double fps) {
    if (!world().development_build()) return;
    auto* label = object().get_component<Text>();
    if (!label) return;
    label->text = fmt::format("{:.2f} FPS", fps);
    label->color = fps < 10.0 ? kSlow : fps < 30.0 ? kFair : kSmooth;
}

}  // namespace holdout
