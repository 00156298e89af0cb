// The remote configuration: integers by key, the last good document kept and used only when a
// fetch fails, and anything that is not an integer read as absent.

#include "platform/services/remote_config.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/engine/engine_fixture.h"
#include "platform/services/curl_web_client.h"
#include "web_test_server.h"

namespace holdout::test {
namespace {

using Source = RemoteConfigResponse::Source;

// Runs RemoteConfig on documents from the test server or from a file, and checks the source and
// the integers that its listener hears. The document is percent encoded into the address, and the
// server sends it back as the body. The fixture makes a new RemoteConfig for each fetch with the
// same saved path, so a good document passes from one fetch to the next through that file. Answers
// arrive as frames are stepped, never inside fetch() itself.
std::string percent_encoded(const std::string& text) {
    std::string out;
    // The type must be unsigned: std::isalnum is undefined for negative values other than EOF, and
    // a byte above 127 has to print as two hex digits.
    for (unsigned char c : text) {
        if (std::isalnum(c))
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

// Keeps a copy of each response, so a test can tell one answer from none or from several.
class FetchListener final : public Component, public RemoteConfigListener {
  public:
    std::vector<RemoteConfigResponse> heard;
    void on_fetch_completed(const RemoteConfigResponse& response) override { heard.push_back(response); }
};

class RemoteConfigTest : public EngineTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        std::filesystem::create_directories(folder);
        world().set_service(web);
        empty_scene();
        SceneObject& o = active_scene().create_object("listener");
        listener = &o.add_component<FetchListener>();
        o.bring_to_life();
    }
    // The saved document goes with the folder, so each test starts with nothing saved.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Fetches `url` once, as the game does, and gives what the listener heard.
    RemoteConfigResponse fetch(const std::string& url) {
        auto config = std::make_shared<RemoteConfig>(url, saved, web.get());
        world().set_service(config);
        config->subscribe(listener);
        // Has to happen before the fetch: an answer left from an earlier call would end the loop
        // below at once and be returned as the new one.
        listener->heard.clear();
        config->fetch();
        const auto began = std::chrono::steady_clock::now();
        while (listener->heard.empty() &&
               std::chrono::steady_clock::now() - began < std::chrono::seconds(10)) {
            step();
            usleep(2000);
        }
        EXPECT_EQ(listener->heard.size(), 1u);
        // Reading the last element of an empty list is undefined, so a fetch that was never
        // answered gives a default response after the failed check above.
        return listener->heard.empty() ? RemoteConfigResponse{} : listener->heard.back();
    }
    std::string served(const std::string& document) {
        return server.url("/body?text=" + percent_encoded(document));
    }

    WebTestServer server;
    // A short deadline, for the server that never answers.
    std::shared_ptr<CurlWebClient> web = std::make_shared<CurlWebClient>(WebLimits{.total_seconds = 1.5});
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("holdout_remote_" + std::to_string(getpid()));
    // Built from the folder, which must be declared before it because members are initialised in
    // that order.
    std::filesystem::path saved = folder / "remote_config.json";
    FetchListener* listener = nullptr;
};

TEST_F(RemoteConfigTest, OnlyAWholeNumberIsASetting) {
    struct Case {
        const char* document;
        int priority;
    };
    // Each row is a good fetch, since the document is a JSON object; only the setting may be
    // missing and read as 0. Fractions, texts and booleans are not converted, 99999999999 is
    // beyond the int limit of 2147483647, and the key must match in case.
    const Case cases[] = {
        {R"({"Priority": 2})", 2},    {R"({"Priority": -1})", -1},
        {R"({"Priority": "2"})", 0},  {R"({"Priority": 2.5})", 0},
        {R"({"Priority": true})", 0}, {R"({"Priority": null})", 0},
        {R"({"Priority": [2]})", 0},  {R"({"Priority": 99999999999})", 0},
        {R"({"priority": 2})", 0},    {R"({})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        RemoteConfigResponse response = fetch(served(c.document));
        EXPECT_EQ(response.source(), Source::Fetched);
        EXPECT_EQ(response.get_int("Priority"), c.priority);
    }
}

TEST_F(RemoteConfigTest, AFailedFetchFallsBackToTheLastGoodDocument) {
    EXPECT_EQ(fetch(served(R"({"Priority": 3})")).get_int("Priority"), 3);
    // Four ways to fail: an error status, a body that is not JSON, JSON that is not an object, and
    // a file that does not exist. None of them may overwrite the saved 3, as each later round
    // reads it again.
    const std::string failures[] = {server.url("/status?code=500"), served("not json"), served("[1, 2]"),
                                    "file:///no/such/holdout/file.json"};
    for (const std::string& url : failures) {
        SCOPED_TRACE(url);
        RemoteConfigResponse response = fetch(url);
        EXPECT_EQ(response.source(), Source::Saved);
        EXPECT_EQ(response.get_int("Priority"), 3);
    }
    EXPECT_EQ(fetch(served(R"({"Priority": 1})")).get_int("Priority"), 1)
        << "a good fetch wins over the saved one";
    EXPECT_EQ(fetch(server.url("/status?code=404")).get_int("Priority"), 1) << "and is saved in its place";
}

TEST_F(RemoteConfigTest, WithNothingSavedAFailedFetchGivesNoSettings) {
    // Ends at the client's total deadline of 1.5 seconds, well within the ten that the helper
    // waits.
    RemoteConfigResponse response = fetch(server.url("/silent"));
    EXPECT_EQ(response.source(), Source::None);
    EXPECT_EQ(response.get_int("Priority"), 0);
    // A failed fetch must not leave a file behind, or the next start would take it for a good
    // document.
    EXPECT_FALSE(std::filesystem::exists(saved));
}

TEST_F(RemoteConfigTest, AFileAddressIsReadOnTheNextFrame) {
    const auto file = folder / "settings.json";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the fetch reads it.
    std::ofstream(file) << R"({"Priority": 2})";
    auto config = std::make_shared<RemoteConfig>("file://" + file.string(), saved, web.get());
    world().set_service(config);
    config->subscribe(listener);
    config->fetch();
    // Even a local file is not reported from inside fetch(), so a listener hears either kind of
    // address in a later frame.
    EXPECT_TRUE(listener->heard.empty());
    step();
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].source(), Source::Fetched);
    EXPECT_EQ(listener->heard[0].get_int("Priority"), 2);
    config->unsubscribe(listener);
    config->fetch();
    step();
    // The count is still the one from the first fetch, although a second fetch and a frame have
    // passed.
    EXPECT_EQ(listener->heard.size(), 1u) << "an unsubscribed listener hears nothing";
}

}  // namespace
}  // namespace holdout::test
