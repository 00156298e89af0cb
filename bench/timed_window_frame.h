#pragma once
// One window frame as the game runs it (events, input, an optional action of the benchmark, the
// step, the draw list, rendering and the swap), with the time each phase took.

#include <chrono>
#include <functional>

#include "bench/bench_support.h"
#include "bench/frame_phases.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/world.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/sdl_window.h"

namespace holdout::bench {

inline FramePhases::Frame timed_window_frame(SdlWindow& window, GlRenderer& renderer, World& world,
                                             DrawList& frame, double step,
                                             const std::function<void()>& act = {}) {
    FramePhases::Frame f{};
    auto mark = std::chrono::steady_clock::now();
    window.poll_events();
    world.input().begin_frame();
    window.feed_input(world.input(), false);
    if (act) act();
    world.step(step);
    f[static_cast<int>(Phase::Simulation)] = ms_since(mark);
    world.build_draw_list(frame);
    f[static_cast<int>(Phase::DrawList)] = ms_since(mark);
    renderer.render(frame);
    ms_since(mark);
    window.swap();
    f[static_cast<int>(Phase::Swap)] = ms_since(mark);
    f[static_cast<int>(Phase::VertexBuild)] = renderer.last_times().build_ms;
    f[static_cast<int>(Phase::GlSubmit)] = renderer.last_times().submit_ms;
    return f;
}

}  // namespace holdout::bench
