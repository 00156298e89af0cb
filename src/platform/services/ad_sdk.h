#pragma once
// The advertising SDK as the game sees it, as a stand-in that runs in the process: it keeps the
// consent record, "loads" the three placements after a delay, with the fill and failures that
// the settings give, and "shows" them. Every callback arrives on a later frame than the call
// that caused it, as a real SDK's do. With a player at the screen a shown ad is the sample ad
// screen, closed, skipped or watched to the end by the player; without one (headless, bots and
// scripts) an ad ends by itself after its time, so that nothing ever waits on it.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/frame_service.h"
#include "platform/engine/interface_ref.h"
#include "platform/engine/object_ref.h"

namespace holdout {

class World;

inline constexpr const char* kBannerPlacement = "Banner_Android";
inline constexpr const char* kInterstitialPlacement = "Interstitial_Android";
inline constexpr const char* kRewardedPlacement = "Rewarded_Android";

enum class AdError { NotInitialized, InitializationFailed, NoFill, UnknownPlacement, NotReady, ShowFailed };
enum class AdShowCompletion { Completed, Skipped };
enum class BannerPosition { BottomCenter, TopCenter };

const char* to_string(AdError error);
const char* to_string(AdShowCompletion state);

// How the stand-in behaves: data/game.json "ads", and --config over it.
struct AdSdkSettings {
    double fill_rate = 1.0;            // chance that a load is filled, 0 … 1
    double load_seconds = 1.0;         // real seconds before a load reports
    bool fail_initialization = false;  // initialise reports a failure
    bool fail_show = false;            // every show reports a failure
    double close_after_seconds = 3.0;  // real seconds before an interstitial can be closed
    double video_seconds = 8.0;        // length of a rewarded video
    bool skip_rewarded = false;        // without a player, rewarded videos end as skipped
};

// Listeners are interfaces that the game's components implement; the SDK holds them through
// handles, so a listener that is gone when its callback is due is skipped.
class AdInitializationListener {
  public:
    virtual ~AdInitializationListener() = default;
    virtual void on_initialization_complete() = 0;
    virtual void on_initialization_failed(AdError error, const std::string& message) = 0;
};

class AdLoadListener {
  public:
    virtual ~AdLoadListener() = default;
    virtual void on_ad_loaded(const std::string& placement) = 0;
    virtual void on_ad_failed_to_load(const std::string& placement, AdError error,
                                      const std::string& message) = 0;
};

class AdShowListener {
  public:
    virtual ~AdShowListener() = default;
    virtual void on_show_failure(const std::string& placement, AdError error, const std::string& message) = 0;
    virtual void on_show_start(const std::string& placement) = 0;
    virtual void on_show_click(const std::string& placement) = 0;
    virtual void on_show_complete(const std::string& placement, AdShowCompletion state) = 0;
};

class AdSdk final : public FrameService {
  public:
    // The ad on screen, for the sample ad screen.
    struct Showing {
        std::string placement;
        bool rewarded = false;
        bool personalised = false;
        double started = 0.0;  // real seconds of the clock
        double elapsed = 0.0;
        bool can_close() const;
        bool video_over() const;
        double close_after = 0.0;
        double video_length = 0.0;
    };

    explicit AdSdk(AdSdkSettings settings = {}, uint64_t seed = 1);

    // Hands the SDK a metadata entry, e.g. category "gdpr", entry "consent", value "true".
    void set_metadata(const std::string& category, const std::string& entry, const std::string& value);
    // The value of a metadata entry handed over earlier; "" when none.
    std::string metadata(const std::string& category, const std::string& entry) const;
    // Ads are personalised only with the consent record "gdpr.consent" = "true".
    bool personalised() const { return metadata("gdpr", "consent") == "true"; }

    // With a player the sample ad screen waits for the player; `world` is where it is built.
    void set_player(World* world) { player_world_ = world; }
    bool has_player() const { return player_world_ != nullptr; }

    void initialize(const std::string& game_id, bool test_mode,
                    InterfaceRef<AdInitializationListener> listener);
    bool is_initialized() const { return initialized_; }
    bool test_mode() const { return test_mode_; }
    void load(const std::string& placement, InterfaceRef<AdLoadListener> listener);
    bool is_ready(const std::string& placement) const;
    void show(const std::string& placement, InterfaceRef<AdShowListener> listener);

    void banner_load(const std::string& placement);
    void banner_set_position(BannerPosition position) { banner_position_ = position; }
    BannerPosition banner_position() const { return banner_position_; }
    void banner_show(const std::string& placement);
    void banner_hide() { banner_visible_ = false; }
    bool banner_visible() const { return banner_visible_; }

    // What the player does on the sample ad screen.
    void close_ad();    // an interstitial whose close is offered, or a rewarded video that is over
    void skip_video();  // a rewarded video, before its end
    void click_ad();

    const std::optional<Showing>& showing() const { return showing_; }
    void begin_frame(const GameClock& clock) override;

  private:
    struct Callback {
        int64_t after_frame = 0;  // delivered on a later frame than this
        double at = 0.0;          // and not before this real time
        std::function<void()> deliver;
    };
    void later(double seconds, std::function<void()> deliver);
    void finish_show(AdShowCompletion state);
    bool known(const std::string& placement) const;

    AdSdkSettings settings_;
    std::mt19937_64 random_;
    std::map<std::string, std::string> metadata_;
    World* player_world_ = nullptr;
    bool initialize_called_ = false;
    bool initialized_ = false;
    bool test_mode_ = false;
    std::map<std::string, bool> ready_;
    bool banner_visible_ = false;
    BannerPosition banner_position_ = BannerPosition::BottomCenter;
    std::optional<Showing> showing_;
    InterfaceRef<AdShowListener> show_listener_;
    ObjectRef screen_;
    ObjectRef banner_;  // the sample banner of a window run, built when a banner first shows
    std::vector<Callback> callbacks_;
    int64_t frame_ = 0;
    double now_ = 0.0;
};

}  // namespace holdout
