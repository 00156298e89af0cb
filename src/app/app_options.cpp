/*
 * Turns the command line into a ParsedOptions value with CLI11. The helpers are validators and
 * small parsers that refuse a bad value with a short message before CLI11 converts it.
 * parse_app_options binds options to the fields of one AppOptions, states which of them exclude or
 * need each other, and only then parses. Nothing here prints or ends the program: help, version
 * and usage errors go back to the caller as text with an exit code.
 */
#include "app/app_options.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <limits>
#include <sstream>

#include "app/bot_profile.h"
#include "platform/services/calendar.h"

namespace holdout {

namespace {

// A whole number in [min, max], with a short message when it is not. Left to itself, the parser
// would turn "-1" into the largest unsigned number and take hexadecimal; a number that does not
// fit must not wrap.
CLI::Validator whole_number(uint64_t min, uint64_t max) {
    // A CLI11 check returns an empty string to accept the text and a message to refuse it. The
    // bounds are captured by value because the check runs after whole_number has returned.
    auto check = [min, max](std::string& text) -> std::string {
        if (text.empty() || text.find_first_not_of("-0123456789") != std::string::npos) {
            // The cast to double only picks the message: 1.5 "is not a whole number", abc "is not
            // a number".
            double number = 0;
            return text +
                   (CLI::detail::lexical_cast(text, number) ? " is not a whole number" : " is not a number");
        }
        // from_chars takes no minus sign for an unsigned type, so it is answered here: -1 for
        // --seed gives "must be at least 0".
        if (text[0] == '-' || text.find('-') != std::string::npos)
            return fmt::format("must be at least {}", min);
        uint64_t value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Overflow sets ec and leaves value at 0, so it is tested before the other failures:
        // 18446744073709551616, one past the largest uint64_t, is reported as too large and not as
        // "not a number".
        if (ec == std::errc::result_out_of_range || (ec == std::errc() && value > max))
            return fmt::format("must be at most {}", max);
        if (ec != std::errc() || end != text.data() + text.size()) return text + " is not a number";
        if (value < min) return fmt::format("must be at least {}", min);
        return {};
    };
    // The second argument is the description --help shows, such as NUMBER 1..100 for
    // --report-seeds.
    return CLI::Validator(check, fmt::format("NUMBER {}..{}", min, max));
}

// A number of at least `least`: CLI11's own range check spells out the largest double.
CLI::Validator at_least(double least) {
    return CLI::Validator(
        [least](std::string& text) -> std::string {
            double number = 0;
            if (!CLI::detail::lexical_cast(text, number)) return text + " is not a number";
            // The negated >= also refuses NaN, for which a plain number < least would be false.
            if (!(number >= least)) return fmt::format("must be at least {}", least);
            return {};
        },
        fmt::format("NUMBER >= {}", least));
}

// The refusal text of --window-size spells out both limits, so it has to change with them.
constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 16384;

std::optional<int> parse_side(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not a digit, so end must have reached the
    // end of the text: 1080x2 is refused although 1080 was read. A minus sign does parse and is
    // left to the range test.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    if (value < kSmallestSide || value > kLargestSide) return std::nullopt;
    return value;
}

// Upper limits for options that are checked as uint64_t but stored in signed fields: frames is an
// int64_t, autoplay an int.
constexpr uint64_t kMost64 = std::numeric_limits<int64_t>::max();
constexpr uint64_t kMostInt = std::numeric_limits<int>::max();

}  // namespace

std::optional<WindowSize> parse_window_size(const std::string& text) {
    // Splits at the first x: 1920x1080x2 leaves 1080x2 as the height, which parse_side refuses.
    size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto width = parse_side(std::string_view(text).substr(0, x));
    auto height = parse_side(std::string_view(text).substr(x + 1));
    if (!width || !height) return std::nullopt;
    return WindowSize{*width, *height};
}

ParsedOptions parse_app_options(int argc, char** argv) {
    // CLI11 holds references to these fields and writes them during the parse, so the initialisers
    // in AppOptions are the defaults for options not given.
    AppOptions o;
    CLI::App cli{
        "Holdout: a first-person wave shooter. Survive the waves, earn coins, unlock the next mission.",
        "holdout"};
    cli.set_version_flag("--version", std::string("holdout ") + HOLDOUT_VERSION);
    cli.add_flag("--headless", o.headless, "Run without a window, at a fixed step of 1/60 s");
    cli.add_option("--frames", o.frames, "Stop after N frames")->check(whole_number(1, kMost64));
    cli.add_option("--data-dir", o.data_dir, "Where progress is kept (default $XDG_DATA_HOME/holdout)");
    cli.add_option("--config", o.config, "A JSON file merged over data/game.json")->check(CLI::ExistingFile);
    cli.add_option("--assets", o.assets,
                   "The game's data folder (default: data beside the program, else ../share/holdout)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--seed", o.seed, "Seed of the random numbers, for a repeatable run")
        ->check(whole_number(0, std::numeric_limits<uint64_t>::max()));
    cli.add_option("--screenshot", o.screenshot, "Save the last frame drawn before exit as a PNG");
    cli.add_flag("--prefs-dump", o.prefs_dump, "Print the stored progress as JSON at exit");
    auto* offline = cli.add_flag("--offline", o.offline, "Behave as if there were no network");
    // An exclusion works both ways in CLI11, so stating it on one of the two is enough.
    cli.add_flag("--online", o.online, "Behave as if the network were there")->excludes(offline);
    cli.add_option("--date", o.date, "The local date the game sees, YYYY-MM-DD (default today)")
        ->check([](const std::string& text) {
            return Calendar::parse(text) ? std::string() : text + " is not a date of the form YYYY-MM-DD";
        });
    cli.add_flag("--dev", o.dev, "Development build: testing values and debug aids");
    cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
    // Holds the raw text during the parse; it becomes a WindowSize at the end.
    std::string window_size;
    cli.add_option("--window-size", window_size, "Pixels of the window, WIDTHxHEIGHT (default 1280x720)")
        ->check([](const std::string& text) {
            return parse_window_size(text) ? std::string() : "expected WIDTHxHEIGHT, each side 64 to 16384";
        });
    cli.add_flag("--fixed-step", o.fixed_step, "Advance 1/60 s per frame in a window too");
    cli.add_flag("--verbose", o.verbose, "Log debug lines");
    auto* script =
        cli.add_option("--script", o.script, "Run a scenario script; exit 0 when it passes, 1 when it fails")
            ->check(CLI::ExistingFile);
    // Both would play at once, each through the same taps.
    auto* autoplay = cli.add_option("--autoplay", o.autoplay, "Let a bot play N missions")
                         ->check(whole_number(0, kMostInt))
                         ->excludes(script);
    auto* bot = cli.add_option("--bot", o.bot,
                               "The autoplay bot: expert, or novice (human reactions and aim, fires by hand)")
                    ->check(CLI::IsMember(bot_profile_names()));
    // Three whole playthroughs a bot tell a mission always won from one won now and then, at a
    // third of the time five would take.
    auto* report = cli.add_option("--report", o.report,
                                  "With --autoplay N: both bots play N missions from a fresh start on each "
                                  "of --report-seeds seeds (from --seed on), then a balance report page "
                                  "(HTML) is written; the data directory is left alone")
                       ->needs(autoplay)
                       ->excludes(bot);
    // --report in turn needs --autoplay, so a seed count is refused unless both are given.
    cli.add_option("--report-seeds", o.report_seeds, "Seeds per bot in the balance report (default 3)")
        ->check(whole_number(1, 100))
        ->needs(report);
    cli.add_option("--mission-timeout", o.mission_timeout,
                   "Seconds of game time after which a mission ends as lost (default 600)")
        ->check(at_least(1.0));
    auto* record = cli.add_option("--record", o.record, "Record the run's input into FILE, for --replay");
    // The loop below must follow the registration of each option it names: get_option throws on an
    // unknown name, outside the try block. --report needs no entry there, because it needs
    // --autoplay, which is excluded.
    auto* replay =
        cli.add_option("--replay", o.replay, "Play a recorded run again, headless, and check where it ends")
            ->check(CLI::ExistingFile)
            ->excludes(record);
    // The recording fixes everything that decides the run; a replay takes none of it again.
    for (const char* fixed : {"--frames", "--data-dir", "--seed", "--offline", "--online", "--date", "--dev",
                              "--script", "--autoplay", "--bot", "--mission-timeout"})
        replay->excludes(cli.get_option(fixed));
    try {
        // --help and --version also arrive as a ParseError, with exit code 0.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out, err;
        // Despite its name, exit only writes the text to the streams and returns a code.
        int code = cli.exit(e, out, err);
        // Usage errors exit with 2, as most command-line programs do.
        return {std::nullopt, code == 0 ? 0 : 2, out.str() + err.str()};
    }
    // The option's check has already accepted this text, so the optional holds a value. Empty
    // means the option was not given, and the default size stays.
    if (!window_size.empty()) o.window_size = *parse_window_size(window_size);
    return {o, 0, {}};
}

}  // namespace holdout
