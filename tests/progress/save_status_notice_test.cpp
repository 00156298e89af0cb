/*
 * Runs the game on a real prefs file, blocks its writes in two ways and follows the notice on
 * screen: hidden at first, shown while saves fail, kept across a scene change, then changed to a
 * success text that goes away. Each case begins with an empty directory and a new world.
 */
#include "progress/save_status_notice.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "game_fixture.h"
#include "platform/engine/limited_disk.h"

namespace holdout::test {
namespace {

namespace fs = std::filesystem;

class SaveStatusNoticeTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        static int next = 0;
        // The process id keeps parallel test runs apart, and the counter does the same for tests
        // within one process.
        dir = fs::temp_directory_path() / fmt::format("holdout-notice-test-{}-{}", getpid(), next++);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        GameTest::TearDown();
        // The error_code overload does not throw, so a failed cleanup cannot break the test.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    void boot_on_a_file() {
        std::string error;
        std::unique_ptr<PrefsStore> store = PrefsStore::open_file(dir / "prefs.db", &error);
        ASSERT_NE(store, nullptr) << error;
        make_world(default_game_config(), false, std::move(store));
        load(kBootScene);
        step();
    }
    // The store retries after each checkpoint it asks for; waiting for those keeps the frames exact.
    void step_after_checkpoints(int frames) {
        for (int i = 0; i < frames; ++i) {
            prefs().wait_for_checkpoints();
            step();
        }
    }

    LimitedDisk disk;
    fs::path dir;
};

// A way to make saves fail and to undo it, with the notice text expected in between. Each function
// receives both the disk and the second connection and uses just the one it needs.
struct Obstacle {
    const char* what;
    std::function<void(LimitedDisk&, sqlite3*)> begin;
    std::function<void(LimitedDisk&, sqlite3*)> end;
    const char* notice;
};

TEST_F(SaveStatusNoticeTest, ShowsWhileSavesFailOnEveryScreenAndBrieflyOnceTheyWorkAgain) {
    const std::vector<Obstacle> cases = {
        {"full disk", [](LimitedDisk& disk, sqlite3*) { disk.set_free_bytes(0); },
         [](LimitedDisk& disk, sqlite3*) { disk.make_unlimited(); }, SaveStatusNotice::kNoSpaceText},
        {"another copy of the game holds the file",
         [](LimitedDisk&, sqlite3* other) {
             // IMMEDIATE takes the write lock at once, without a write of its own, and holds it
             // until the COMMIT.
             sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
         },
         [](LimitedDisk&, sqlite3* other) { sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr); },
         SaveStatusNotice::kFailingText},
    };
    for (const Obstacle& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        boot_on_a_file();
        ASSERT_NE(world().scenes().persistent_scene().find("save_status"), nullptr);
        step();
        EXPECT_FALSE(active("save_status/notice"));

        sqlite3* other = nullptr;
        sqlite3_open((dir / "prefs.db").c_str(), &other);
        // The obstacle comes before set_int, so the new value already meets it.
        c.begin(disk, other);
        prefs().set_int("total_coins", 500);
        step_after_checkpoints(2);
        EXPECT_TRUE(active("save_status/notice"));
        EXPECT_EQ(text("save_status/notice/message"), c.notice);

        load(kMainMenuScene);
        step_after_checkpoints(30);
        EXPECT_TRUE(active("save_status/notice")) << "a new screen hid it";
        EXPECT_TRUE(prefs().has_pending_writes());

        c.end(disk, other);
        sqlite3_close(other);
        step_after_checkpoints(2);
        EXPECT_FALSE(prefs().has_pending_writes());
        EXPECT_TRUE(active("save_status/notice"));
        EXPECT_EQ(text("save_status/notice/message"), "Progress saved again");
        // Still visible after 3.5 seconds, gone by 4.5.
        step_seconds(3.5);
        EXPECT_TRUE(active("save_status/notice"));
        step_seconds(1.0);
        EXPECT_FALSE(active("save_status/notice"));
        // Drops the world, and the store handed to it, before the next case deletes the directory.
        world_.reset();
    }
}

}  // namespace
}  // namespace holdout::test
