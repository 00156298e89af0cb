#include "app/app.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>

#include "app/data_directory.h"
#include "app/autoplay.h"
#include "app/scenario_runner.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/sdl_audio.h"
#include "platform/render/sdl_window.h"
#include "platform/services/ad_sdk.h"
#include "platform/services/reachability.h"
#include "scenes/game_config.h"
#include "scenes/game_scenes.h"
#include "scenes/level_world.h"

namespace holdout {

namespace {

constexpr double kFixedStep = 1.0 / 60.0;
constexpr double kLongestFrame = 0.1;  // a stall never advances the game by more than this

std::filesystem::path assets_directory(const AppOptions& options) {
    return options.assets ? *options.assets : std::filesystem::path(HOLDOUT_DEFAULT_DATA);
}

struct Session {
    std::unique_ptr<World> world;
    std::unique_ptr<ScenarioRunner> script;
    std::unique_ptr<AutoplayBot> bot;
};

// Everything before the first frame. Returns an exit code when the set-up fails.
std::optional<int> set_up(const AppOptions& options, Session& session) {
    std::string error;
    auto data_dir = prepare_data_directory(options.data_dir, &error);
    if (!data_dir) {
        std::cerr << "holdout: " << error << "\n";
        return 2;
    }
    auto assets = assets_directory(options);
    auto config = load_game_config(assets / "game.json", options.config, &error);
    if (!config) {
        std::cerr << "holdout: invalid configuration: " << error << "\n";
        return 2;
    }
    Vec3 area_min, area_max;
    compound_bounds(area_min, area_max);
    if (!validate_spawn_pool(*config, area_min, area_max, &error)) {
        std::cerr << "holdout: invalid configuration: " << error << "\n";
        return 2;
    }
    if (options.script) {
        session.script = ScenarioRunner::load(*options.script, &error);
        if (!session.script) {
            std::cerr << "holdout: " << error << "\n";
            return 1;
        }
    }
    auto prefs = PrefsStore::open_file(*data_dir / "prefs.db", &error);
    if (!prefs) {
        std::cerr << "holdout: " << error << "\n";
        return 2;
    }
    WorldOptions world_options;
    world_options.seed = options.seed;
    world_options.development_build = options.dev;
    world_options.data_dir = assets;
    session.world = std::make_unique<World>(std::move(prefs), world_options);
    session.world->set_service(std::make_shared<AdSdk>());
    session.world->set_service(std::make_shared<Reachability>(options.offline ? Reachability::Mode::Offline
                                                                               : Reachability::Mode::Detect));
    register_game_scenes(*session.world, *config);
    if (options.autoplay > 0) session.bot = std::make_unique<AutoplayBot>(options.autoplay, stdout);
    session.world->scenes().load(kBootScene);
    return std::nullopt;
}

// Lets the bot and the scenario act before this frame; false when the run should end.
// They start once the first frame has run, so that every scene object has started.
bool drive_frame(Session& session, ScenarioHost& host, int& exit_code) {
    if (host.world.clock().frame_count() == 0) return true;
    if (session.bot && !session.bot->before_frame(host.world)) return false;
    if (!session.script) return true;
    auto status = session.script->before_frame(host);
    if (status == ScenarioRunner::Status::Running) return true;
    if (status == ScenarioRunner::Status::Failed) {
        std::cerr << session.script->failure() << "\n";
        exit_code = 1;
    }
    return false;
}

bool frames_done(const AppOptions& options, int64_t frames) { return options.frames && frames >= *options.frames; }

int run_headless(const AppOptions& options, Session& session) {
    World& world = *session.world;
    ScenarioHost host{world, [](const std::string&) { return false; }};
    if (options.screenshot) spdlog::warn("--screenshot needs a window; nothing is saved in headless mode");
    int exit_code = 0;
    int64_t frames = 0;
    while (!world.quit_requested() && !frames_done(options, frames)) {
        if (!drive_frame(session, host, exit_code)) break;
        world.step(kFixedStep);
        ++frames;
    }
    return exit_code;
}

int run_windowed(const AppOptions& options, Session& session) {
    World& world = *session.world;
    WindowOptions window_options;
    window_options.fullscreen = options.fullscreen;
    window_options.width = options.window_size.width;
    window_options.height = options.window_size.height;
    std::string error;
    auto window = SdlWindow::open(window_options, &error);
    if (!window) {
        std::cerr << "holdout: cannot open the window: " << error << "\n";
        return 2;
    }
    GlRenderer renderer(*window, world.data_dir());
    world.set_audio_backend(std::make_unique<SdlAudioBackend>(world.data_dir()));
    world.input().set_screen_size(window->size_pixels());

    // The OS may end a backgrounded app without another word: save before it goes.
    std::mutex frame_mutex;
    window->set_background_handler([&] {
        std::lock_guard lock(frame_mutex);
        world.prefs().commit();
    });

    DrawList frame;
    auto draw = [&] {
        world.build_draw_list(frame);
        renderer.render(frame);
    };
    ScenarioHost host{world, [&](const std::string& path) {
                          draw();
                          return renderer.save_screenshot(path);
                      }};
    int exit_code = 0;
    int64_t frames = 0;
    bool pointer_captured = false;
    auto last = std::chrono::steady_clock::now();
    while (!world.quit_requested() && !frames_done(options, frames)) {
        PollResult events = window->poll_events(world.input());
        if (events.quit) break;
        if (events.focus_lost) world.application_pause(true);
        if (events.focus_gained) world.application_pause(false);
        if (!drive_frame(session, host, exit_code)) break;
        auto now = std::chrono::steady_clock::now();
        double dt = std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame);
        last = now;
        {
            std::lock_guard lock(frame_mutex);
            world.step(options.fixed_step || session.script ? kFixedStep : dt);
        }
        if (world.input().pointer_capture() != pointer_captured) {
            pointer_captured = world.input().pointer_capture();
            window->set_relative_mouse(pointer_captured);
        }
        draw();
        ++frames;
        window->swap();
    }
    if (options.screenshot) {
        draw();
        if (!renderer.save_screenshot(options.screenshot->string())) {
            std::cerr << "holdout: cannot save the screenshot " << options.screenshot->string() << "\n";
            if (exit_code == 0) exit_code = 2;
        }
    }
    world.prefs().commit();
    return exit_code;
}

}  // namespace

int run_app(const AppOptions& options) {
    configure_logging(options.verbose);
    Session session;
    if (auto failed = set_up(options, session)) return *failed;
    int code = options.headless ? run_headless(options, session) : run_windowed(options, session);
    session.world->prefs().commit();
    if (options.prefs_dump) std::cout << session.world->prefs().to_json() << std::endl;
    return code;
}

}  // namespace holdout
