#include "app/replay_web_client.h"

#include <gtest/gtest.h>

#include "platform/engine/game_clock.h"
#include "platform/services/memory_web_client.h"

namespace holdout {
namespace {

// Steps both clients as the world would: the real one first.
struct Frames {
    GameClock clock;
    void step(MemoryWebClient* real, ReplayWebClient& client) {
        clock.advance(1.0 / 60.0);
        if (real) real->begin_frame(clock);
        client.begin_frame(clock);
    }
};

// A replay gives each request the answer it got when recorded, on the same frame, without
// asking any server; a request the game dropped, or that was never answered, gets none.
TEST(ReplayWebClient, AReplayAnswersEachRequestAsTheRecordingDidOnItsFrame) {
    MemoryWebClient server;
    server.serve_body("https://a.example/list", "first", 3);
    server.serve("https://b.example/gone", {WebResult::Status::HttpError, 404, "gone", "HTTP 404"}, 1);
    server.serve_body("https://c.example/slow", "never in time", 100);
    std::map<int, WebAnswer> heard;
    ReplayWebClient recording(server, [&](const WebAnswer& a) { heard[a.number] = a; });

    struct Outcome {
        bool done;
        int64_t frame;
        WebResult::Status status;
        std::string body;
    };
    // Asks for four downloads, drops the third, and notes when each finished.
    auto play = [](MemoryWebClient* real, ReplayWebClient& client) {
        Frames frames;
        std::vector<WebRequest> requests;
        requests.push_back(client.get("https://a.example/list", WebBody::Text));
        requests.push_back(client.get("https://b.example/gone", WebBody::Text));
        requests.push_back(client.get("https://a.example/list", WebBody::Text));
        requests.push_back(client.get("https://c.example/slow", WebBody::Text));
        std::vector<Outcome> outcomes(requests.size(), Outcome{false, 0, WebResult::Status::Failed, {}});
        for (int f = 0; f < 10; ++f) {
            if (f == 1) requests[2].cancel();
            frames.step(real, client);
            for (size_t i = 0; i < requests.size(); ++i)
                if (!outcomes[i].done && requests[i].done() && i != 2)
                    outcomes[i] = {true, frames.clock.frame_count(), requests[i].result().status,
                                   requests[i].result().body};
        }
        return outcomes;
    };
    const auto recorded = play(&server, recording);
    ASSERT_TRUE(recorded[0].done);
    EXPECT_EQ(recorded[0].body, "first");
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_FALSE(heard.count(2)) << "a dropped request has no answer";
    EXPECT_FALSE(recorded[3].done);

    ReplayWebClient replaying(heard);
    const auto replayed = play(nullptr, replaying);
    for (size_t i = 0; i < recorded.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(replayed[i].done, recorded[i].done);
        EXPECT_EQ(replayed[i].frame, recorded[i].frame);
        EXPECT_EQ(replayed[i].status, recorded[i].status);
        EXPECT_EQ(replayed[i].body, recorded[i].body);
    }
}

}  // namespace
}  // namespace holdout
