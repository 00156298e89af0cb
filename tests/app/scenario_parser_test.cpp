/*
 * Pins down how script text becomes a list of commands, without running any of them. One table
 * feeds single faults to the parser and compares the whole message, including the file name and
 * line number in front. The other tests parse valid lines and look at the fields left in the
 * resulting commands: operation, source line, typed pref value, and controller button, axis and
 * state. The messages are compared word for word, so rewording one in the parser means changing it
 * here as well.
 */
#include "app/scenario_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace holdout::scenario {
namespace {

// The name passed to the parser is what appears before the line number in its messages, so the
// table can spell out the full text.
TEST(ScenarioParser, RejectsMalformedLinesNamingFileAndLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"tapp ui/ok", "t.scenario:1: unknown command tapp"},
        {"# first a comment\n\ntap", "t.scenario:3: wrong number of arguments (usage: tap PATH)"},
        {"tap ui/ok ui/label", "t.scenario:1: wrong number of arguments (usage: tap PATH)"},
        {"expect-scene t\nhold w", "t.scenario:2: wrong number of arguments (usage: hold KEY DURATION)"},
        {"wait 1.5", "t.scenario:1: bad duration 1.5 (seconds like 1.5s or frames like 30f)"},
        {"wait 1.5f", "t.scenario:1: bad duration 1.5f (seconds like 1.5s or frames like 30f)"},
        {"wait -1s", "t.scenario:1: bad duration -1s (seconds like 1.5s or frames like 30f)"},
        {"wait 200ms", "t.scenario:1: bad duration 200ms (seconds like 1.5s or frames like 30f)"},
        {"wait infs", "t.scenario:1: bad duration infs (seconds like 1.5s or frames like 30f)"},
        {"wait-until door open", "t.scenario:1: expected 'active' or 'text', got open"},
        {"wait-until door active soon",
         "t.scenario:1: bad duration soon (seconds like 1.5s or frames like 30f)"},
        {"wait-until ui/label text \"Score\"", "t.scenario:1: usage: wait-until PATH text \"text\" TIMEOUT"},
        {"wait-until ui/label text Score 2s", "t.scenario:1: Score must be in double quotes"},
        {"wait-until ui/label text \"Score\" soon",
         "t.scenario:1: bad duration soon (seconds like 1.5s or frames like 30f)"},
        {"wait-until door active 2s 3s", "t.scenario:1: usage: wait-until PATH active [TIMEOUT]"},
        {"wait-real 30f", "t.scenario:1: 30f counts real time: give seconds"},
        {"wait-until-idle 10f", "t.scenario:1: 10f counts real time: give seconds"},
        {"wait-until-idle", "t.scenario:1: wrong number of arguments (usage: wait-until-idle TIMEOUT)"},
        {"expect-no-log", "t.scenario:1: wrong number of arguments (usage: expect-no-log \"text\")"},
        {"expect-no-log oops", "t.scenario:1: oops must be in double quotes"},
        {"expect-text ui/label \"Score", "t.scenario:1: unterminated quote"},
        {"expect-text ui/label \"Score\\", "t.scenario:1: unterminated quote"},
        {"expect-text ui/label Score", "t.scenario:1: Score must be in double quotes"},
        {R"(expect-text ui/label "a\n")", R"(t.scenario:1: unknown escape \n (only \" and \\ are known))"},
        {R"(expect-text ui/label "a"b)", "t.scenario:1: text after a closing quote"},
        {R"(expect-log say"hi")", R"(t.scenario:1: stray quote in say"hi")"},
        {"set-pref coins int 1.5", "t.scenario:1: 1.5 is not an int"},
        {"set-pref coins int 99999999999", "t.scenario:1: 99999999999 is not an int"},
        {"set-pref volume float loud", "t.scenario:1: loud is not a number"},
        {"set-pref coins number 1", "t.scenario:1: unknown type number (int, float or string)"},
        {"send probe set_count 1x",
         "t.scenario:1: bad argument 1x (quote text, or give true, false or a number)"},
        {"send probe set_flag TRUE",
         "t.scenario:1: bad argument TRUE (quote text, or give true, false or a number)"},
        {"key shift down", "t.scenario:1: unknown key shift"},
        {"key w sideways", "t.scenario:1: expected down or up, got sideways"},
        {"drag ui/ok 10", "t.scenario:1: wrong number of arguments (usage: drag PATH DX DY)"},
        {"drag ui/ok ten 5", "t.scenario:1: ten is not a number"},
        {"drag ui/ok 5 \"5\"", "t.scenario:1: 5 is not a number"},
        {"drag ui/ok 1e9 0", "t.scenario:1: 1e9 is not a number"},
        {"slide ui/volume", "t.scenario:1: wrong number of arguments (usage: slide PATH VALUE)"},
        {"slide ui/volume half", "t.scenario:1: half is not a number"},
        {"pad z down", "t.scenario:1: unknown controller button z"},
        {"pad a pressed", "t.scenario:1: expected down or up, got pressed"},
        {"pad unplug", "t.scenario:1: expected connect or disconnect, got unplug"},
        {"pad",
         "t.scenario:1: wrong number of arguments (usage: pad BUTTON down|up | pad connect|disconnect)"},
        {"pad-axis left-z 0.5", "t.scenario:1: unknown controller axis left-z"},
        {"pad-axis left-x far", "t.scenario:1: far is not a number"},
        {"pad-axis left-x 1.5", "t.scenario:1: 1.5 is out of range (-1 … 1)"},
        {"pad-axis right-trigger -0.5", "t.scenario:1: -0.5 is out of range (0 … 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string error;
        // A fault yields no command list at all, even where an earlier line was valid, as with the
        // "expect-scene t" in front of the broken "hold".
        EXPECT_FALSE(parse(c.script, "t.scenario", &error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(ScenarioParser, AcceptsWindowsLineEndingsAndIndentedComments) {
    std::string error;
    auto commands = parse("  # set-up\r\nwait 1f\r\n\texpect-scene t  \r\n", "t.scenario", &error);
    ASSERT_TRUE(commands) << error;
    ASSERT_EQ(commands->size(), 2u);
    EXPECT_EQ((*commands)[0].op, Op::Wait);
    EXPECT_EQ((*commands)[0].line, 2);
    EXPECT_EQ((*commands)[1].op, Op::ExpectScene);
    EXPECT_EQ((*commands)[1].line, 3);
    // The tab in front and the spaces behind are gone as well, not just the carriage return.
    EXPECT_EQ((*commands)[1].source, "expect-scene t") << "failures quote the line without its line ending";
}

// The type word decides how the value is stored, not the look of the value: 7 given as a string
// stays the text "7". Quotes are needed only where the text holds a space, and they are not part
// of the stored value.
TEST(ScenarioParser, SetPrefKeepsTheValueInItsType) {
    struct Case {
        const char* line;
        PrefValue value;
    };
    const Case cases[] = {
        {"set-pref coins int -12", int32_t{-12}},
        {"set-pref volume float 0.25", 0.25f},
        {"set-pref lang string 7", std::string("7")},
        {"set-pref lang string \"pt br\"", std::string("pt br")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        auto commands = parse(c.line, "t.scenario", &error);
        ASSERT_TRUE(commands) << error;
        // Each script here is a single line, so the front command is the only one of interest; the
        // assertion above has already ruled out a failed parse.
        EXPECT_EQ(commands->front().pref, c.value);
    }
}

// Covers the three forms of controller line, which share one command type but fill different
// fields of it.
TEST(ScenarioParser, ControllerLinesNameTheirButtonAxisAndState) {
    struct Case {
        const char* line;
        Op op;
        PadButton button;
        PadAxis axis;
        bool down;
        float value;
    };
    // Button A and axis LeftX stand as fillers in rows whose operation does not use them. Connect
    // and disconnect reuse the down flag: true for connect, false for disconnect.
    const Case cases[] = {
        {"pad a down", Op::PadButtonEvent, PadButton::A, PadAxis::LeftX, true, 0.f},
        {"pad dpad-left up", Op::PadButtonEvent, PadButton::DpadLeft, PadAxis::LeftX, false, 0.f},
        {"pad right-shoulder down", Op::PadButtonEvent, PadButton::RightShoulder, PadAxis::LeftX, true, 0.f},
        {"pad-axis right-trigger 1", Op::PadAxisEvent, PadButton::A, PadAxis::RightTrigger, false, 1.f},
        {"pad-axis left-y -0.75", Op::PadAxisEvent, PadButton::A, PadAxis::LeftY, false, -0.75f},
        {"pad connect", Op::PadConnection, PadButton::A, PadAxis::LeftX, true, 0.f},
        {"pad disconnect", Op::PadConnection, PadButton::A, PadAxis::LeftX, false, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        auto commands = parse(c.line, "t.scenario", &error);
        ASSERT_TRUE(commands) << error;
        const Command& command = commands->front();
        EXPECT_EQ(command.op, c.op);
        // Checked for every row, so an axis line must leave the flag false.
        EXPECT_EQ(command.down, c.down);
        // The button and the axis are compared only for the operation that sets them, so the
        // fillers in the table are never held against the parser.
        if (c.op == Op::PadButtonEvent) {
            EXPECT_EQ(command.pad_button, c.button);
        }
        if (c.op == Op::PadAxisEvent) {
            EXPECT_EQ(command.pad_axis, c.axis);
            // For an axis line the position is carried in the general number field. -0.75 is
            // allowed for a stick, which spans -1 to 1, while a trigger starts at 0.
            EXPECT_FLOAT_EQ(command.number, c.value);
        }
    }
}

}  // namespace
}  // namespace holdout::scenario
