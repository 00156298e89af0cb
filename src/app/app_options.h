#pragma once
// The command line of the program.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace holdout {

struct WindowSize {
    int width = 1280;
    int height = 720;
};

struct AppOptions {
    bool headless = false;
    std::optional<int64_t> frames;  // stop after this many frames
    std::optional<std::filesystem::path> data_dir;
    std::optional<std::filesystem::path> config;  // merged over data/game.json
    std::optional<std::filesystem::path> assets;  // the game's data/ folder
    uint64_t seed = 1;
    std::optional<std::filesystem::path> screenshot;
    bool prefs_dump = false;
    bool offline = false;
    bool online = false;              // the network counts as there, whatever the interfaces say
    std::optional<std::string> date;  // YYYY-MM-DD: the local date the game sees
    bool dev = false;
    bool fullscreen = false;
    WindowSize window_size;   // pixels of the window, when not full screen
    bool fixed_step = false;  // advance 1/60 s per frame in a window too
    bool verbose = false;
    std::optional<std::filesystem::path> script;
    int autoplay = 0;
    std::string bot = "expert";                   // the autoplay bot's profile
    std::optional<double> mission_timeout;        // seconds of game time; overrides game.json
    std::optional<std::filesystem::path> record;  // write the run's input here, for --replay
    std::optional<std::filesystem::path> replay;  // play a recorded run again, headless
    std::optional<std::filesystem::path> report;  // the balance report page: both bots, several seeds
    int report_seeds = 3;                         // runs per bot, on --seed and the seeds after it
};

struct ParsedOptions {
    std::optional<AppOptions> options;  // none: exit with `exit_code` after printing `message`
    int exit_code = 0;
    std::string message;
};

ParsedOptions parse_app_options(int argc, char** argv);
// "1920x1080" as a window size; none unless both sides are whole numbers from 64 to 16384.
std::optional<WindowSize> parse_window_size(const std::string& text);

}  // namespace holdout
