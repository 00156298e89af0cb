#include "app/app.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <mutex>

#include "app/assets_directory.h"
#include "app/autoplay.h"
#include "app/balance_report.h"
#include "app/balance_run.h"
#include "app/data_directory.h"
#include "app/data_directory_lock.h"
#include "app/finish_saving.h"
#include "app/frame_driver.h"
#include "app/game_window.h"
#include "app/input_file.h"
#include "app/replay_audio_backend.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/replay_session.h"
#include "app/replay_web_client.h"
#include "app/report_file.h"
#include "app/scenario_parser.h"
#include "app/scenario_runner.h"
#include "app/standard_output.h"
#include "app/state_digest.h"
#include "platform/engine/heap_policy.h"
#include "platform/engine/log.h"
#include "platform/engine/picture_book.h"
#include "platform/engine/world.h"
#include "platform/render/sdl_audio.h"
#include "platform/render/sdl_rumble.h"
#include "platform/render/sdl_system_calls.h"
#include "platform/services/ad_sdk.h"
#include "platform/services/analytics.h"
#include "platform/services/background_image_decode.h"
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

constexpr int kReplayDiverged = 3;  // a replay that did not end where its recording did

struct Session {
    std::unique_ptr<DataDirectoryLock> data_lock;
    std::unique_ptr<World> world;
    std::unique_ptr<ScenarioRunner> script;
    std::unique_ptr<AutoplayBot> bot;
    std::unique_ptr<ReplayRecorder> recorder;
    std::unique_ptr<ReplayPlayer> replay;
    int64_t frames = 0;  // stepped
};

// What decides a run besides its input. A recorded run fixes what would otherwise change
// under it: the network as detected at the start, and today's date.
struct RunSettings {
    Reachability::Mode network = Reachability::Mode::Detect;
    std::optional<Date> date;  // none: the day it is
    uint64_t seed = 1;
    std::optional<std::filesystem::path> data_dir;          // none: nothing is kept in files
    ReplayWebClient::AnswerHeard web_heard;                 // a recording hears every download's answer
    const std::map<int, WebAnswer>* web_answers = nullptr;  // a replay answers from these
};

Reachability::Mode reachability_mode(const AppOptions& options) {
    if (options.offline) return Reachability::Mode::Offline;
    return options.online ? Reachability::Mode::Online : Reachability::Mode::Detect;
}

RunSettings run_settings(const AppOptions& options, const std::filesystem::path& data_dir) {
    RunSettings settings;
    settings.network = reachability_mode(options);
    settings.seed = options.seed;
    settings.data_dir = data_dir;
    if (options.date) settings.date = Calendar::parse(*options.date);
    if (!options.record) return settings;
    if (settings.network == Reachability::Mode::Detect)
        settings.network =
            Reachability().reachable() ? Reachability::Mode::Online : Reachability::Mode::Offline;
    if (!settings.date) settings.date = Calendar().today();
    return settings;
}

// The web client the game asks: the network's, or for a recording or a replay one in front of it.
std::shared_ptr<WebClient> set_up_web(const RunSettings& run, const Reachability& reachability,
                                      World& world) {
    BackgroundImageDecode::decode_in_frame(run.web_answers || run.web_heard);
    if (run.web_answers) {
        auto replayed = std::make_shared<ReplayWebClient>(*run.web_answers);
        world.set_service(replayed);
        return replayed;
    }
    auto curl = std::make_shared<CurlWebClient>(WebLimits{}, &reachability);
    world.set_service(curl);
    if (!run.web_heard) return curl;
    auto recorded = std::make_shared<ReplayWebClient>(*curl, run.web_heard);
    world.set_service(recorded);
    return recorded;
}

// The network, ads, remote configuration, analytics and the calendar; the order is the order in
// which they run in each frame, so that a download finished by the web client is seen at once.
void set_up_services(const RunSettings& run, const GameConfig& config, World& world) {
    auto in_data_dir = [&](const char* name) {
        return run.data_dir ? *run.data_dir / name : std::filesystem::path();
    };
    auto reachability = std::make_shared<Reachability>(run.network);
    world.set_service(reachability);
    auto web = set_up_web(run, *reachability, world);
    world.set_service<WebClient>(web);
    world.set_service(std::make_shared<RemoteConfig>(config.ads.remote_config_url,
                                                     in_data_dir("remote_config.json"), web.get()));
    world.set_service(std::make_shared<AdSdk>(config.ads.sdk, run.seed));
    world.set_service(std::make_shared<Analytics>(in_data_dir("analytics.jsonl")));
    world.set_service(std::make_shared<PictureBook>());
    world.set_service(std::make_shared<Calendar>(run.date));
    world.set_service(std::make_shared<UrlOpener>(config.links.store_page_prefix));
    world.set_service(std::make_shared<ShareService>());
}

// A window run with nobody else at the controls lets the player watch and close the sample ads.
bool player_at_the_ads(const AppOptions& options) {
    return !options.headless && !options.script && options.autoplay == 0;
}

std::string run_description(const AppOptions& options) {
    if (options.autoplay > 0) return fmt::format("autoplay {} {}", options.autoplay, options.bot);
    if (options.script) return "script " + options.script->filename().string();
    return options.headless ? "headless" : "window";
}

// Writes the start of the recording and listens from the first event on.
bool start_recording(const AppOptions& options, const RunSettings& run, const std::string& game_data,
                     Session& session) {
    std::string error;
    auto writer = ReplayWriter::create(options.record->string(), &error);
    if (!writer) {
        std::cerr << "holdout: --record " << error << "\n";
        return false;
    }
    World& world = *session.world;
    ReplayStart start;
    start.game_data = game_data;
    start.seed = run.seed;
    start.date = date_text(*run.date);
    start.online = run.network == Reachability::Mode::Online;
    start.dev = options.dev;
    start.ad_player = player_at_the_ads(options);
    start.mission_time_limit = options.mission_timeout;
    start.run = run_description(options);
    start.prefs.insert(world.prefs().entries().begin(), world.prefs().entries().end());
    writer->write_start(start);
    session.recorder = std::make_unique<ReplayRecorder>(std::move(writer), world.clock());
    world.input().set_event_sink(session.recorder.get());
    if (session.script)
        session.script->on_direct_action(
            [recorder = session.recorder.get()](const std::string& line) { recorder->script_action(line); });
    return true;
}

// The real backend, and beside a recording the lengths it answered.
std::unique_ptr<AudioBackend> recorded_audio(std::unique_ptr<AudioBackend> real, ReplayRecorder* recorder) {
    if (!recorder) return real;
    return std::make_unique<ReplayAudioBackend>(
        std::move(real),
        [recorder](const std::string& clip, float seconds) { recorder->clip_length(clip, seconds); });
}

void build_world(std::unique_ptr<PrefsStore> prefs, const RunSettings& run, bool dev,
                 const std::filesystem::path& assets, const GameConfig& config, Session& session) {
    WorldOptions world_options;
    world_options.seed = run.seed;
    world_options.development_build = dev;
    world_options.data_dir = assets;
    session.world = std::make_unique<World>(std::move(prefs), world_options);
    set_up_services(run, config, *session.world);
    register_game_scenes(*session.world, config);
}

// A replay keeps its progress in memory, starting from the recorded store, and plays headless.
std::optional<int> set_up_replay(const AppOptions& options, const std::filesystem::path& assets,
                                 GameConfig& config, Session& session) {
    std::string error;
    auto game_data = game_data_hash(assets / "game.json", options.config, &error);
    if (game_data) session.replay = load_replay(*options.replay, *game_data, &error);
    if (!session.replay) {
        std::cerr << "holdout: " << error << "\n";
        return 2;
    }
    const ReplayStart& start = session.replay->replay().start;
    if (start.mission_time_limit) config.mission_time_limit = static_cast<float>(*start.mission_time_limit);
    RunSettings run;
    run.network = start.online ? Reachability::Mode::Online : Reachability::Mode::Offline;
    run.date = Calendar::parse(start.date);
    run.seed = start.seed;
    run.web_answers = &session.replay->replay().web_answers;
    build_world(replay_store(start), run, start.dev, assets, config, session);
    World& world = *session.world;
    world.set_audio_backend(std::make_unique<ReplayAudioBackend>(session.replay->replay().clip_lengths));
    if (AdSdk* ads = world.service<AdSdk>(); ads && start.ad_player) ads->set_player(&world);
    world.scenes().load(kBootScene);
    return std::nullopt;
}

// data/game.json with --config over it and --mission-timeout applied; none, after saying why.
std::optional<GameConfig> load_config(const AppOptions& options, const std::filesystem::path& assets) {
    std::string error;
    if (options.config) {
        if (auto refused = check_input_file(*options.config)) {
            std::cerr << "holdout: --config " << *refused << "\n";
            return std::nullopt;
        }
    }
    auto config = load_game_config(assets / "game.json", options.config, &error);
    if (!config) {
        std::cerr << "holdout: invalid configuration: " << error << "\n";
        return std::nullopt;
    }
    if (options.mission_timeout) config->mission_time_limit = static_cast<float>(*options.mission_timeout);
    Vec3 area_min, area_max;
    compound_bounds(area_min, area_max);
    if (!validate_spawn_pool(*config, area_min, area_max, &error)) {
        std::cerr << "holdout: invalid configuration: " << error << "\n";
        return std::nullopt;
    }
    return config;
}

// The data directory, held by this copy of the game; none with a message when it cannot be.
std::optional<std::filesystem::path> hold_data_directory(const AppOptions& options, Session& session) {
    std::string error;
    auto data_dir = prepare_data_directory(options.data_dir, &error);
    if (data_dir) session.data_lock = DataDirectoryLock::acquire(*data_dir, &error);
    if (data_dir && session.data_lock) return data_dir;
    std::cerr << "holdout: " << error << "\n";
    return std::nullopt;
}

// Everything before the first frame. Returns an exit code when the set-up fails.
std::optional<int> set_up(const AppOptions& options, Session& session) {
    std::string error;
    // A replay keeps nothing on disk.
    std::optional<std::filesystem::path> data_dir;
    if (!options.replay && !(data_dir = hold_data_directory(options, session))) return 2;
    auto found_assets = find_assets_directory(options.assets, program_directory(), &error);
    if (!found_assets) {
        std::cerr << "holdout: " << error << "\n";
        return 2;
    }
    const std::filesystem::path& assets = *found_assets;
    auto config = load_config(options, assets);
    if (!config) return 2;
    if (options.replay) return set_up_replay(options, assets, *config, session);
    std::optional<std::string> game_data;
    if (options.record) game_data = game_data_hash(assets / "game.json", options.config, &error);
    if (options.record && !game_data) {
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
    RunSettings run = run_settings(options, *data_dir);
    if (options.record)
        run.web_heard = [&session](const WebAnswer& answer) {
            if (session.recorder) session.recorder->web_answer(answer);
        };
    build_world(std::move(prefs), run, options.dev, assets, *config, session);
    if (options.record && !start_recording(options, run, *game_data, session)) return 2;
    if (options.headless && session.recorder)
        session.world->set_audio_backend(
            recorded_audio(std::make_unique<SilentAudioBackend>(), session.recorder.get()));
    if (options.autoplay > 0)
        session.bot = std::make_unique<AutoplayBot>(
            options.autoplay, stdout, find_bot_profile(options.bot).value_or(expert_profile()), options.seed);
    session.world->scenes().load(kBootScene);
    return std::nullopt;
}

// The balance report: every bot on every seed in a world of its own, each with a fresh store in
// memory and a data directory of its own that is removed afterwards.
int run_report(const AppOptions& options) {
    namespace fs = std::filesystem;
    std::string error;
    if (options.autoplay < 1) {
        std::cerr << "holdout: --report needs --autoplay N with N at least 1\n";
        return 2;
    }
    auto file = ReportFile::open(*options.report, &error);
    if (!file) {
        std::cerr << "holdout: --report " << error << "\n";
        return 2;
    }
    auto assets = find_assets_directory(options.assets, program_directory(), &error);
    if (!assets) {
        std::cerr << "holdout: " << error << "\n";
        return 2;
    }
    auto config = load_config(options, *assets);
    if (!config) return 2;
    std::error_code ec;
    fs::path scratch = fs::temp_directory_path(ec) / fmt::format("holdout-report-{}", ::getpid());
    if (ec || (fs::create_directories(scratch, ec), ec)) {
        std::cerr << "holdout: --report: cannot make a folder for the runs in " << scratch.string() << ": "
                  << ec.message() << "\n";
        return 2;
    }
    BalanceRunPlan plan;
    plan.missions = options.autoplay;
    plan.first_seed = options.seed;
    plan.seeds = options.report_seeds;
    auto make = [&](const BotProfile& bot, uint64_t seed) {
        fs::path data_dir = scratch / fmt::format("{}-{}", bot.name, seed);
        fs::create_directories(data_dir, ec);
        RunSettings run = run_settings(options, data_dir);
        run.seed = seed;
        Session session;
        build_world(PrefsStore::open_in_memory(), run, options.dev, *assets, *config, session);
        session.world->scenes().load(kBootScene);
        return std::move(session.world);
    };
    std::vector<BotRun> runs = play_balance_runs(plan, make, stdout);
    fs::remove_all(scratch, ec);
    BalanceReportSetting setting{plan.missions, plan.first_seed, plan.seeds};
    if (!file->write_and_close(balance_report_html(setting, runs, price_list(*config)), &error)) {
        std::cerr << "holdout: --report " << error << "\n";
        return 2;
    }
    spdlog::info("Balance report written to {}", options.report->string());
    return 0;
}

// Opens the window of a run that has one; false when it cannot be opened.
bool open_window(const AppOptions& options, World& world, ReplayRecorder* recorder,
                 std::unique_ptr<GameWindow>& window) {
    // A scripted run checks the "Opening URL: " line of a link; it never starts a browser.
    const bool hand_links_to_the_system = !options.script;
    WindowOptions window_options;
    window_options.fullscreen = options.fullscreen;
    window_options.width = options.window_size.width;
    window_options.height = options.window_size.height;
    window_options.controller_mappings = world.data_dir() / "gamecontrollerdb.txt";
    window_options.compose_table = world.data_dir() / "x11" / "Compose";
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
    world.set_audio_backend(recorded_audio(std::move(audio), recorder));
    // Headless runs keep only the log lines of links and shares.
    if (UrlOpener* opener = world.service<UrlOpener>(); opener && hand_links_to_the_system)
        opener->set_launcher(sdl_open_url);
    if (ShareService* share = world.service<ShareService>()) share->set_clipboard(sdl_set_clipboard_text);
    // A bot or a script cannot close an ad: theirs end by themselves, as in a headless run.
    if (AdSdk* ads = world.service<AdSdk>(); ads && player_at_the_ads(options)) ads->set_player(&world);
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
    const bool windowed = !options.headless && !options.replay;
    if (windowed && !open_window(options, world, session.recorder.get(), window)) return 2;
    if (options.headless && options.screenshot)
        spdlog::warn("--screenshot needs a window; nothing is saved in headless mode");
    FrameDriverOptions driver_options;
    driver_options.frames = session.replay ? session.replay->replay().frames : options.frames;
    // A replay steps 1/60 s a frame, so the recording must have too.
    driver_options.fixed_step = !windowed || options.fixed_step || session.script || session.recorder;
    FrameDriver driver(world, window.get(), driver_options);
    if (session.bot) driver.drive_with(*session.bot);
    if (session.script) driver.drive_with(*session.script);
    if (session.replay) driver.drive_with(*session.replay);
    if (session.recorder) driver.record_to(*session.recorder);
    if (window) {
        // The OS may end a backgrounded app without another word: save before it goes.
        window->sdl_window().set_background_handler([&] {
            std::lock_guard lock(driver.step_lock());
            world.prefs().commit();
        });
    }
    int exit_code = driver.run();
    session.frames = driver.frames();
    if (exit_code == 1) std::cerr << session.script->failure() << "\n";
    int screenshot_code = save_last_frame(options, world, window.get());
    world.set_service<Rumble>(nullptr);  // it shakes the window's controller, which goes with it
    return exit_code != 0 ? exit_code : screenshot_code;
}

// Both ends of a replay print where the run ended; the replay also checks it against the
// recording. Returns the exit code.
int end_replay(const AppOptions& options, Session& session, const StandardOutput& output, int code) {
    if (!session.recorder && !session.replay) return code;
    const std::string digest = state_digest(*session.world);
    std::string error;
    if (!output.write_line("state digest " + digest, &error))
        std::cerr << "holdout: cannot write the state digest: " << error << "\n";
    if (session.recorder && !session.recorder->finish(session.frames, digest, &error)) {
        std::cerr << "holdout: --record " << error << "\n";
        return code == 0 ? 2 : code;
    }
    if (!session.replay) return code;
    const Replay& replay = session.replay->replay();
    if (session.frames == replay.frames && digest == replay.digest) return code;
    std::cerr << fmt::format(
        "holdout: replay {}: the run went another way: it ended after {} frames in state {}, the "
        "recording after {} frames in state {}\n",
        options.replay->string(), session.frames, digest, replay.frames, replay.digest);
    return kReplayDiverged;
}

}  // namespace

int run_app(const AppOptions& options) {
    keep_freed_heap_for_reuse();
    StandardOutput output = StandardOutput::guard_streams();
    configure_logging(options.verbose);
    if (options.report) return run_report(options);
    Session session;
    if (auto failed = set_up(options, session)) return *failed;
    int code = run_frames(options, session);
    code = end_replay(options, session, output, code);
    code = finish_saving(session.world->prefs(), code, std::cerr);
    std::string error;
    if (options.prefs_dump && !output.write_line(session.world->prefs().to_json(), &error)) {
        std::cerr << "holdout: cannot write the --prefs-dump output: " << error << "\n";
        if (code == 0) code = 2;
    }
    return code;
}

}  // namespace holdout
