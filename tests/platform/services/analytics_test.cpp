// Analytics events: one JSON line each in the data directory, written after the frame.

#include "platform/services/analytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/log.h"

namespace holdout::test {
namespace {

// A file that does not exist gives no lines, the same as an empty one, so it can be read before
// the first event is written.
std::vector<std::string> lines_of(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class AnalyticsTest : public EngineTest {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder);
        world().set_service(analytics);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The process id keeps test processes that run at the same time out of each other's folder.
    // The order of these members matters, since the file path is built from the folder and the
    // service from the file path.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("holdout_analytics_" + std::to_string(getpid()));
    std::filesystem::path file = folder / "analytics.jsonl";
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>(file);
};

TEST_F(AnalyticsTest, EventsAreWrittenAsOneJsonLineEachAfterTheFrame) {
    analytics->custom_event("holdout_Level_Start", {{"level_number", 1}});
    analytics->custom_event("holdout_For_Vidora", {{"_Ad_count", 3}});
    EXPECT_TRUE(lines_of(file).empty()) << "nothing is written while the frame runs";
    step();
    std::vector<std::string> lines = lines_of(file);
    ASSERT_EQ(lines.size(), 2u);
    // Comparing parsed values leaves key order and spacing in the line free.
    EXPECT_EQ(nlohmann::json::parse(lines[0]),
              nlohmann::json::parse(R"({"event": "holdout_Level_Start", "values": {"level_number": 1}})"));
    EXPECT_EQ(nlohmann::json::parse(lines[1])["values"]["_Ad_count"], 3);

    analytics->custom_event("holdout_Level_no_3", {{"_Fail_count_is", 2}});
    step();
    EXPECT_EQ(lines_of(file).size(), 3u) << "later frames append";
}

TEST_F(AnalyticsTest, ANameThatIsNotTextStillMakesOneLine) {
    // A raw newline would split the entry in two, and the byte 0xff is not valid UTF-8, which
    // nlohmann::json by default refuses to write out.
    analytics->custom_event("quote \" and newline \n and \xff byte", {});
    step();
    std::vector<std::string> lines = lines_of(file);
    ASSERT_EQ(lines.size(), 1u);
    // With exceptions turned off, a failed parse returns a discarded value, which is what this
    // tests for.
    EXPECT_FALSE(nlohmann::json::parse(lines[0], nullptr, false).is_discarded());
}

TEST_F(AnalyticsTest, AnUnwritableFileIsLoggedOnceAndTheGameGoesOn) {
    // SetUp creates only the outer folder, so the file cannot be opened inside "missing".
    auto nowhere = std::make_shared<Analytics>(folder / "missing" / "analytics.jsonl");
    world().set_service(nowhere);
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        nowhere->custom_event("holdout_Level_Start", {{"level_number", i}});
        step();
    }
    // Three frames each have an event to write, yet one message is logged. The events also stay in
    // recent() although none reached the disk.
    EXPECT_EQ(log.count("Analytics events cannot be written"), 1);
    EXPECT_EQ(nowhere->recent().size(), 3u);
}

}  // namespace
}  // namespace holdout::test
