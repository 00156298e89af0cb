/*
 * Checks that a recording survives the trip from writer to file to parser, and that damaged text
 * is refused with an exact message. The round trip writes a start block, events, a clip length and
 * web answers, closes the file, then parses its bytes and compares field by field. The refusal
 * table skips the disk and hands text straight to the parser. The last test covers the token
 * escaping on its own, since it is what lets names and values hold spaces and line breaks in a
 * format split by them.
 */
#include "app/replay_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace holdout {
namespace {

// Opened as binary so that no line-ending translation hides a difference in the bytes. A file that
// cannot be opened gives an empty string, which the parser refuses as empty.
std::string read_back(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Leaves dev unset on purpose of contrast: online and ad_player must come back true while dev must
// come back false, so swapped or dropped flags show up.
ReplayStart sample_start() {
    ReplayStart start;
    start.game_data = "00ff00ff00ff00ff";
    // This is 2^64 - 1, the largest 64-bit value. It would be lost by a reader that went through a
    // signed integer or a double.
    start.seed = 18446744073709551615ull;
    start.date = "2024-02-29";
    start.online = true;
    start.ad_player = true;
    start.mission_time_limit = 12.5;
    start.run = "script a b.scenario";
    // One entry or more for each pref type, plus the texts that are hard to store on one line: a
    // name with spaces, a value with a newline, backslash and tab, and an empty value.
    start.prefs = {{"total_coins", int32_t{-3}},
                   {"sensitivity", 0.1f},
                   {"name with space", std::string("two\nlines \\ and\ttab")},
                   {"empty", std::string()}};
    return start;
}

// What a replay feeds back must be what was fed in, to the last bit of every float.
TEST(ReplayFile, ReadsBackExactlyWhatWasWritten) {
    auto file = std::filesystem::path(::testing::TempDir()) / "replay_file_round_trip.replay";
    std::string error;
    auto writer = ReplayWriter::create(file.string(), &error);
    ASSERT_TRUE(writer) << error;
    // Frames may repeat but never go down, and events sharing a frame must keep their order. The
    // floats are chosen to need full precision: 0.1 and -1/3 have no exact binary form, and 3.4e38
    // is close to the largest float.
    const std::vector<ReplayEvent> events = {
        {0, InputEvent{InputEventKind::ScreenSize, 0, false, {2400.f, 1080.f}}},
        {1, InputEvent{InputEventKind::TouchDown, 7, false, {0.1f, 719.999f}}},
        {1, InputEvent{InputEventKind::Key, 12, true, {}}},
        {2, FocusChange{false}},
        {2, InputEvent{InputEventKind::ReleaseAll, 0, false, {}}},
        {3, FocusChange{true}},
        {3, InputEvent{InputEventKind::MouseWheel, 0, false, {-1.f / 3.f, 0.f}}},
        {4, ScriptAction{"send \"a b\" Message \"x\""}},
        {9, InputEvent{InputEventKind::MouseMotion, 0, false, {-1e-7f, 3.4e38f}}},
    };
    writer->write_start(sample_start());
    for (const ReplayEvent& e : events) {
        // An event holds one alternative at a time, so just one of these three branches writes it.
        if (auto* input = std::get_if<InputEvent>(&e.what)) writer->write_event(e.frame, *input);
        if (auto* focus = std::get_if<FocusChange>(&e.what)) writer->write_focus(e.frame, focus->gained);
        if (auto* action = std::get_if<ScriptAction>(&e.what))
            writer->write_script_action(e.frame, action->line);
    }
    writer->write_clip_length("radio 1", 2.25f);
    // The length is given because the text holds a zero byte, where a plain C string would end.
    // The 11 bytes are 0x89, three letters, CR, LF, 0x1a, LF, the zero, a space and a backslash.
    const std::string picture("\x89PNG\r\n\x1a\n\0 \\", 11);
    // Answer 1 is written before answer 0. Replayed answers are looked up by number, so the order
    // in the file must not matter.
    writer->write_web_answer({1, 7, "https://a.example/p q.png", {WebResult::Status::Ok, 200, picture, ""}});
    writer->write_web_answer({0, 9, "https://b.example/", {WebResult::Status::TimedOut, 0, "", "timed out"}});
    // The recording runs to frame 12 although its last event is on frame 9; the end may lie after
    // the last event but not before it.
    ASSERT_TRUE(writer->finish(12, "0123456789abcdef", &error)) << error;
    // Destroys the writer before the file is read back, so the comparison sees what reached the
    // file and nothing still held in memory.
    writer.reset();

    auto replay = parse_replay(read_back(file), &error);
    ASSERT_TRUE(replay) << error;
    const ReplayStart expected = sample_start();
    EXPECT_EQ(replay->start.game_data, expected.game_data);
    EXPECT_EQ(replay->start.seed, expected.seed);
    EXPECT_EQ(replay->start.date, expected.date);
    EXPECT_TRUE(replay->start.online);
    EXPECT_FALSE(replay->start.dev);
    EXPECT_TRUE(replay->start.ad_player);
    EXPECT_EQ(replay->start.mission_time_limit, expected.mission_time_limit);
    EXPECT_EQ(replay->start.run, expected.run);
    EXPECT_EQ(replay->start.prefs, expected.prefs);
    // Compares floats for equality, without a tolerance: a value that was rounded when written as
    // text would fail here.
    EXPECT_EQ(replay->events, events);
    EXPECT_EQ(replay->clip_lengths, (std::map<std::string, float>{{"radio 1", 2.25f}}));
    ASSERT_EQ(replay->web_answers.size(), 2u);
    const WebAnswer& image = replay->web_answers.at(1);
    EXPECT_EQ(image.frame, 7);
    EXPECT_EQ(image.url, "https://a.example/p q.png");
    EXPECT_EQ(image.result.status, WebResult::Status::Ok);
    EXPECT_EQ(image.result.http_status, 200);
    EXPECT_EQ(image.result.body, picture);
    EXPECT_EQ(replay->web_answers.at(0).result.status, WebResult::Status::TimedOut);
    EXPECT_EQ(replay->web_answers.at(0).result.error, "timed out");
    EXPECT_EQ(replay->frames, 12);
    EXPECT_EQ(replay->digest, "0123456789abcdef");
}

constexpr std::string_view kHead =
    "holdout-replay 1\ngame-data 00ff\nseed 3\ndate 2024-05-01\nnetwork offline\n";

// Each fault is refused with the reason and, past the first line, the line it is on.
TEST(ReplayFile, RefusesWhatItCannotPlaySayingWhy) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string head(kHead);
    // Several cases differ by one detail. "10 key 1 1 0" without a newline counts as cut short,
    // while the same text with a newline is a complete line with a field missing. An event after
    // frame 10 may not be on frame 9, nor may the end line say 9.
    const Case cases[] = {
        {"", "it is empty"},
        {"{\"levels\": []}\n",
         "it is not a recording of this game (its first line is not \"holdout-replay VERSION\")"},
        {"holdout-replay 2\nend 0 00\n", "it is a recording of version 2; this program plays version 1"},
        {"holdout-replay 0\n", "it is a recording of version 0; this program plays version 1"},
        {head, "it has no end line: the recording was cut short"},
        {head + "10 key 1 1 0 0\n", "it has no end line: the recording was cut short"},
        {head + "10 key 1 1 0", "line 6 is cut short: the recording ends in the middle of it"},
        {head + "10 key 1 1 0\nend 10 00\n", "line 6: expected \"FRAME key CODE DOWN X Y\""},
        {head + "10 key 1 2 0 0\nend 10 00\n", "line 6: expected \"FRAME key CODE DOWN X Y\""},
        {head + "10 touch-down 1 0 x 0\nend 10 00\n", "line 6: expected \"FRAME touch-down CODE DOWN X Y\""},
        {head + "10 jump 1 0 0 0\nend 10 00\n", "line 6: \"jump\" is not an event of a recording"},
        {head + "10 focus away\nend 10 00\n", "line 6: \"focus\" is not an event of a recording"},
        {head + "10 script a\\qb\nend 10 00\n", "line 6: the script line is not escaped properly"},
        {head + "10 key 1 1 0 0\n9 key 1 0 0 0\nend 10 00\n", "line 7: frame 9 comes after frame 10"},
        {head + "10 key 1 1 0 0\nend 9 00\n", "line 7: it ends before the frame of its last event"},
        {head + "end 10 00\n10 key 1 1 0 0\n", "line 7: it goes on after the end line"},
        {head + "end 10\n", "line 6: expected \"end FRAMES DIGEST\""},
        {head + "pref int coins 1.5\nend 1 00\n", "line 6: expected \"pref int|float|string KEY VALUE\""},
        {head + "pref bool coins 1\nend 1 00\n", "line 6: expected \"pref int|float|string KEY VALUE\""},
        {head + "clip-length long radio\nend 1 00\n", "line 6: expected \"clip-length SECONDS CLIP\""},
        {head + "web-answer 0 5 7 200 u b e\nend 5 00\n",
         "line 6: expected \"web-answer NUMBER FRAME STATUS HTTP-STATUS URL BODY ERROR\""},
        {head + "web-answer 0 5 0 200 u b\nend 5 00\n",
         "line 6: expected \"web-answer NUMBER FRAME STATUS HTTP-STATUS URL BODY ERROR\""},
        {head + "seed -1\nend 1 00\n",
         "line 6: \"seed\" is not an entry of a recording, or its value is not valid"},
        {head + "network maybe\nend 1 00\n",
         "line 6: \"network\" is not an entry of a recording, or its value is not valid"},
        {head + "speed 2\nend 1 00\n",
         "line 6: \"speed\" is not an entry of a recording, or its value is not valid"},
        {"holdout-replay 1\nseed 3\nend 1 00\n",
         "it does not say which game data and date it was recorded with"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(parse_replay(c.text, &error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(ReplayFile, EscapedTokensHoldNoSpaceAndComeBackWhole) {
    // The text made of a backslash and an s must come back as those two characters, which only
    // works if backslashes are escaped too.
    const std::string cases[] = {"", "plain", "a b", "\\s", "line\nbreak\r\n", "tab\there", "\\\\ \\"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        const std::string token = escape_token(text);
        EXPECT_EQ(token.find_first_of(" \n\r\t"), std::string::npos);
        EXPECT_EQ(unescape_token(token), text);
    }
    // A lone backslash at the end, an unknown escape and an empty token are all refused. Since the
    // empty text above has to round-trip, its token cannot be empty.
    for (std::string_view bad : {"trailing\\", "\\x", ""})
        EXPECT_EQ(unescape_token(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace holdout
