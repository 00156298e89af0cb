#include "app/app.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <iostream>
#include <mutex>

#include "app/autoplay.h"
#include "app/data_directory.h"
#include "app/data_directory_lock.h"
#include "app/finish_saving.h"
#include "app/frame_driver.h"
#include "app/game_window.h"
#include "app/input_file.h"
#include "app/scenario_parser.h"
#include "app/scenario_runner.h"
#include "app/standard_output.h"
#include "platform/engine/log.h"
#include "platform/engine/picture_book.h"
#include "platform/engine/world.h"
#include "platform/render/sdl_audio.h"
#include "platform/render/sdl_rumble.h"
#include "platform/render/sdl_system_calls.h"
#include "platform/services/ad_sdk.h"
#include "platform/services/analytics.h"
#include "platform/services/calendar.h"
#include "platform/services/curl_web_client.h"
#include "platform/services/reachability.h"
#include "platform/services/remote_config.h"
#include "platform/services/share_service.h"
#include "platform/services/url_opener.h"
#include "scenes/game_config.h"
#include "scenes/game_scenes.h"
#include "scenes/level_world.h"

namespace holdout {

namespace {

std::filesystem::path assets_directory(const AppOptions& options) {
    return options.assets ? *options.assets : std::filesystem::path(HOLDOUT_DEFAULT_DATA);
}

struct Session {
    std::unique_ptr<DataDirectoryLock> data_lock;
    std::unique_ptr<World> world;
    std::unique_ptr<ScenarioRunner> script;
    std::unique_ptr<AutoplayBot> bot;
};

Reachability::Mode reachability_mode(const AppOptions& options) {
    if (options.offline) return Reachability::Mode::Offline;
    return options.online ? Reachability::Mode::Online : Reachability::Mode::Detect;
}

// The network, ads, remote configuration, analytics and the calendar; the order is the order in
// which they run in each frame, so that a download finished by the web client is seen at once.
void set_up_services(const AppOptions& options, const GameConfig& config,
                     const std::filesystem::path& data_dir, World& world) {
    auto reachability = std::make_shared<Reachability>(reachability_mode(options));
    world.set_service(reachability);
    auto web = std::make_shared<CurlWebClient>(WebLimits{}, reachability.get());
    world.set_service(web);
    world.set_service<WebClient>(web);
    world.set_service(std::make_shared<RemoteConfig>(config.ads.remote_config_url,
                                                     data_dir / "remote_config.json", web.get()));
    world.set_service(std::make_shared<AdSdk>(config.ads.sdk, options.seed));
    world.set_service(std::make_shared<Analytics>(data_dir / "analytics.jsonl"));
    world.set_service(std::make_shared<PictureBook>());
    std::optional<Date> pinned = options.date ? Calendar::parse(*options.date) : std::nullopt;
    world.set_service(std::make_shared<Calendar>(pinned));
}

// Everything before the first frame. Returns an exit code when the set-up fails.
std::optional<int> set_up(const AppOptions& options, Session& session) {
    std::string error;
    auto data_dir = prepare_data_directory(options.data_dir, &error);
    if (!data_dir) {
        std::cerr << "holdout: " << error << "\n";
        return 2;
    }
    session.data_lock = DataDirectoryLock::acquire(*data_dir, &error);
    if (!session.data_lock) {
        std::cerr << "holdout: " << error << "\n";
        return 2;
    }
    if (options.config) {
        if (auto refused = check_input_file(*options.config)) {
            std::cerr << "holdout: --config " << *refused << "\n";
            return 2;
        }
    }
    auto assets = assets_directory(options);
    auto config = load_game_config(assets / "game.json", options.config, &error);
    if (!config) {
        std::cerr << "holdout: invalid configuration: " << error << "\n";
        return 2;
    }
    if (options.mission_timeout) config->mission_time_limit = static_cast<float>(*options.mission_timeout);
    Vec3 area_min, area_max;
    compound_bounds(area_min, area_max);
    if (!validate_spawn_pool(*config, area_min, area_max, &error)) {
        std::cerr << "holdout: invalid configuration: " << error << "\n";
        return 2;
    }
    if (options.script) {
        auto text = read_input_file(*options.script, &error);
        if (!text) {
            std::cerr << "holdout: --script " << error << "\n";
            return 2;
        }
        auto commands = scenario::parse(*text, options.script->string(), &error);
        if (!commands) {
            std::cerr << "holdout: " << error << "\n";
            return 1;
        }
        session.script = std::make_unique<ScenarioRunner>(options.script->string(), std::move(*commands));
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
    set_up_services(options, *config, *data_dir, *session.world);
    session.world->set_service(std::make_shared<UrlOpener>(config->links.store_page_prefix));
    session.world->set_service(std::make_shared<ShareService>());
    register_game_scenes(*session.world, *config);
    if (options.autoplay > 0)
        session.bot = std::make_unique<AutoplayBot>(
            options.autoplay, stdout, find_bot_profile(options.bot).value_or(expert_profile()), options.seed);
    session.world->scenes().load(kBootScene);
    return std::nullopt;
}

// Opens the window of a run that has one; false when it cannot be opened.
bool open_window(const AppOptions& options, World& world, std::unique_ptr<GameWindow>& window) {
    // A scripted run checks the "Opening URL: " line of a link; it never starts a browser.
    const bool hand_links_to_the_system = !options.script;
    WindowOptions window_options;
    window_options.fullscreen = options.fullscreen;
    window_options.width = options.window_size.width;
    window_options.height = options.window_size.height;
    window_options.controller_mappings = world.data_dir() / "gamecontrollerdb.txt";
    std::string error;
    auto fonts = find_font_files(built_in_font_file(), world.data_dir(), &error);
    if (!fonts) {
        std::cerr << "holdout: " << error << "\n";
        return false;
    }
    window = GameWindow::open(window_options, world.data_dir(), *fonts, &error);
    if (!window) {
        std::cerr << "holdout: cannot open the window: " << error << "\n";
        return false;
    }
    auto audio = std::make_unique<SdlAudioBackend>(world.data_dir());
    // Opening the sound device takes tens of milliseconds that the first frame need not wait for.
    window->sdl_window().after_first_swap([device = audio.get()] { device->open_device(); });
    world.set_audio_backend(std::move(audio));
    // Headless runs keep only the log lines of links and shares.
    if (UrlOpener* opener = world.service<UrlOpener>(); opener && hand_links_to_the_system)
        opener->set_launcher(sdl_open_url);
    if (ShareService* share = world.service<ShareService>()) share->set_clipboard(sdl_set_clipboard_text);
    // A bot or a script cannot close an ad: theirs end by themselves, as in a headless run.
    if (AdSdk* ads = world.service<AdSdk>(); ads && !options.script && options.autoplay == 0)
        ads->set_player(&world);
    world.input().set_screen_size(window->sdl_window().size_pixels());
    world.set_service<Rumble>(std::make_shared<SdlRumble>(window->sdl_window()));
    return true;
}

int save_last_frame(const AppOptions& options, World& world, GameWindow* window) {
    if (!options.screenshot || !window) return 0;
    if (window->save_screenshot(world, options.screenshot->string())) return 0;
    std::cerr << "holdout: cannot save the screenshot " << options.screenshot->string() << "\n";
    return 2;
}

int run_frames(const AppOptions& options, Session& session) {
    World& world = *session.world;
    std::unique_ptr<GameWindow> window;
    if (!options.headless && !open_window(options, world, window)) return 2;
    if (options.headless && options.screenshot)
        spdlog::warn("--screenshot needs a window; nothing is saved in headless mode");
    FrameDriverOptions driver_options;
    driver_options.frames = options.frames;
    driver_options.fixed_step = options.headless || options.fixed_step || session.script;
    FrameDriver driver(world, window.get(), driver_options);
    if (session.bot) driver.drive_with(*session.bot);
    if (session.script) driver.drive_with(*session.script);
    if (window) {
        // The OS may end a backgrounded app without another word: save before it goes.
        window->sdl_window().set_background_handler([&] {
            std::lock_guard lock(driver.step_lock());
            world.prefs().commit();
        });
    }
    int exit_code = driver.run();
    if (exit_code == 1) std::cerr << session.script->failure() << "\n";
    int screenshot_code = save_last_frame(options, world, window.get());
    world.set_service<Rumble>(nullptr);  // it shakes the window's controller, which goes with it
    return exit_code != 0 ? exit_code : screenshot_code;
}

}  // namespace

int run_app(const AppOptions& options) {
    StandardOutput output = StandardOutput::guard_streams();
    configure_logging(options.verbose);
    Session session;
    if (auto failed = set_up(options, session)) return *failed;
    int code = run_frames(options, session);
    code = finish_saving(session.world->prefs(), code, std::cerr);
    std::string error;
    if (options.prefs_dump && !output.write_line(session.world->prefs().to_json(), &error)) {
        std::cerr << "holdout: cannot write the --prefs-dump output: " << error << "\n";
        if (code == 0) code = 2;
    }
    return code;
}

}  // namespace holdout
