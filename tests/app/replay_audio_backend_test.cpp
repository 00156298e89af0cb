#include "app/replay_audio_backend.h"

#include <gtest/gtest.h>

#include <vector>

namespace holdout {
namespace {

// A sound device that opens mid-run: lengths are 0 before, the file's after.
struct OpeningDevice final : AudioBackend {
    int play(const AudioClip&, float, bool) override { return 1; }
    void stop(int) override {}
    void set_volume(int, float) override {}
    float clip_length(const std::string& name) override {
        return open ? static_cast<float>(name.size()) : 0.f;
    }
    bool open = false;
};

// The replay must hear what the game heard while recorded, even where the device later changed
// its answer.
TEST(ReplayAudioBackend, ARecordingKeepsTheFirstAnswerAndTheReplayGivesItBack) {
    auto device = std::make_unique<OpeningDevice>();
    OpeningDevice& real = *device;
    std::vector<std::pair<std::string, float>> heard;
    ReplayAudioBackend recording(std::move(device),
                                 [&](const std::string& clip, float s) { heard.emplace_back(clip, s); });
    EXPECT_EQ(recording.clip_length("early"), 0.f);
    real.open = true;
    EXPECT_EQ(recording.clip_length("early"), 0.f);
    EXPECT_EQ(recording.clip_length("radio_01"), 8.f);
    EXPECT_EQ(recording.clip_length("radio_01"), 8.f);
    ASSERT_EQ(heard.size(), 2u) << "each clip is written once";

    ReplayAudioBackend replaying(std::map<std::string, float>(heard.begin(), heard.end()));
    EXPECT_EQ(replaying.clip_length("early"), 0.f);
    EXPECT_EQ(replaying.clip_length("radio_01"), 8.f);
    EXPECT_EQ(replaying.clip_length("never_asked"), 0.f);
    EXPECT_EQ(replaying.play(AudioClip{}, 1.f, false), 0) << "a replay plays nothing";
}

}  // namespace
}  // namespace holdout
