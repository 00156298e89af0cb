/*
 * Exercises reading by dotted path, where digits pick list entries, and the two kinds of complaint
 * that come out of it. A section of the wrong type is an error of that section, while a missing
 * one just yields the fallback. Reads also record the keys they pass through, and unknown_key()
 * judges the document against that record, so its answer depends on the reads made before it.
 */
#include "scenes/config_reader.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using nlohmann::json;

TEST(ConfigReader, EditDistanceCountsSingleCharacterEdits) {
    struct Case {
        const char* a;
        const char* b;
        size_t distance;
    };
    // There is no swap edit: "levles" needs two replacements to become "levels", hence 2.
    const Case cases[] = {
        {"levels", "levels", 0}, {"levles", "levels", 2},  {"level", "levels", 1}, {"", "abc", 3},
        {"abc", "", 3},          {"kitten", "sitting", 3}, {"damge", "damage", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(edit_distance(c.a, c.b), c.distance) << c.a << " / " << c.b;
}

TEST(ConfigReader, SectionOfTheWrongTypeIsAFaultOfTheSection) {
    struct Case {
        const char* name;
        json document;
        const char* path;
        const char* error;  // empty: the field is simply missing
    };
    const Case cases[] = {
        {"missing section", json::object(), "boot.time_to_load", ""},
        {"section as a number", {{"boot", 5}}, "boot.time_to_load", "boot: must be an object"},
        {"section as a list", {{"boot", {1, 2}}}, "boot.time_to_load", "boot: must be an object"},
        {"entry as text", {{"levels", {"NaN"}}}, "levels.0.waves", "levels.0: must be an object"},
        {"list as text", {{"levels", "many"}}, "levels.0.waves", "levels: must be a list"},
        {"index past the end", {{"levels", json::array()}}, "levels.0.waves", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigReader r(c.document);
        // The fallback 7 comes back whether the field is missing or its section is faulty; only
        // ok() tells these apart.
        EXPECT_EQ(r.read_number(c.path, 7, 0, 10), 7);
        EXPECT_EQ(r.ok() ? std::string() : r.error(), c.error);
    }
}

TEST(ConfigReader, OnlyKeysNoReadAskedForAreUnknown) {
    json document = {{"boot", {{"time_to_load", 3}, {"extra", 1}}}, {"levels", {{{"waves", {3}}}}}};
    ConfigReader r(document);
    r.read_number("levels.0.waves.0", 1, 0, 64);
    // Nothing inside "boot" was read yet: its keys are not judged.
    EXPECT_EQ(r.unknown_key(), R"(unknown key "boot"; did you mean "levels"?)");
    r.read_number("boot.time_to_load", 5, 0, 10);
    EXPECT_EQ(r.unknown_key(), R"(boot: unknown key "extra"; did you mean "time_to_load"?)");
    // Asking for "extra" is what makes it known; its value plays no part.
    r.read_number("boot.extra", 0, 0, 10);
    EXPECT_EQ(r.unknown_key(), std::nullopt);
}

}  // namespace
}  // namespace holdout
