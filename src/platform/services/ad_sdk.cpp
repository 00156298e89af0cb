/*
 * Simulates an advertising service as a queue of delayed callbacks that begin_frame() drains.
 * Requests check the state at once, but their outcome, whether a flag such as readiness or a
 * listener's notice, mostly waits in that queue. A full-screen ad needs initialize(), a later
 * frame, load(), its delay, and then show(), which uses up the readiness. One such ad at a time is
 * held in showing_, and finish_show() ends it, called either by the player's actions or by
 * begin_frame() when there is no player.
 */
#include "platform/services/ad_sdk.h"

#include <spdlog/spdlog.h>

#include "platform/engine/world.h"
#include "platform/services/sample_ad_banner.h"
#include "platform/services/sample_ad_screen.h"

namespace holdout {

const char* to_string(AdError error) {
    switch (error) {
        case AdError::NotInitialized:
            return "NOT_INITIALIZED";
        case AdError::InitializationFailed:
            return "INITIALIZATION_FAILED";
        case AdError::NoFill:
            return "NO_FILL";
        case AdError::UnknownPlacement:
            return "UNKNOWN_PLACEMENT";
        case AdError::NotReady:
            return "NOT_READY";
        case AdError::ShowFailed:
            return "SHOW_FAILED";
    }
    return "UNKNOWN";
}

const char* to_string(AdShowCompletion state) {
    return state == AdShowCompletion::Completed ? "COMPLETED" : "SKIPPED";
}

// False for an interstitial however long it has run, so only a rewarded ad can be over in this
// sense.
bool AdSdk::Showing::video_over() const {
    return rewarded && elapsed >= video_length;
}

// A rewarded video ignores close_after: with the default settings it can be closed from 8 seconds,
// an interstitial from 3. The elapsed time advances only in begin_frame(), so the answer changes
// between frames, not within one.
bool AdSdk::Showing::can_close() const {
    return rewarded ? video_over() : elapsed >= close_after;
}

AdSdk::AdSdk(AdSdkSettings settings, uint64_t seed) : settings_(settings), random_(seed) {}

void AdSdk::set_metadata(const std::string& category, const std::string& entry, const std::string& value) {
    metadata_[category + "." + entry] = value;
    spdlog::info("Ad SDK metadata {}.{} = {}", category, entry, value);
}

std::string AdSdk::metadata(const std::string& category, const std::string& entry) const {
    auto it = metadata_.find(category + "." + entry);
    return it == metadata_.end() ? std::string{} : it->second;
}

bool AdSdk::known(const std::string& placement) const {
    return placement == kBannerPlacement || placement == kInterstitialPlacement ||
           placement == kRewardedPlacement;
}

// Stamps the callback with the frame and time of the last begin_frame(). Even a delay of 0
// therefore waits for the next frame, and a delay of 1 asked for at 10.0 is due at 11.0 or the
// first frame after it.
void AdSdk::later(double seconds, std::function<void()> deliver) {
    callbacks_.push_back({frame_, now_ + seconds, std::move(deliver)});
}

void AdSdk::initialize(const std::string& game_id, bool test_mode,
                       InterfaceRef<AdInitializationListener> listener) {
    spdlog::info("Ad SDK initialising with game id \"{}\"{}", game_id, test_mode ? " in test mode" : "");
    initialize_called_ = true;
    test_mode_ = test_mode;
    const bool fails = settings_.fail_initialization;
    // The flag changes only on delivery, so a load() made straight after initialize() is still
    // refused. It is set before the listener is told, so the listener may call load() from its
    // notice.
    later(0.0, [this, listener, fails] {
        initialized_ = !fails;
        if (!listener) return;
        if (fails)
            listener->on_initialization_failed(AdError::InitializationFailed,
                                               "the sample SDK is set to fail");
        else
            listener->on_initialization_complete();
    });
}

void AdSdk::load(const std::string& placement, InterfaceRef<AdLoadListener> listener) {
    // A failed load also clears the placement's readiness, even if an earlier load had filled it.
    auto fail = [this, placement, listener](AdError error, std::string message, double after) {
        later(after, [this, placement, listener, error, message] {
            ready_[placement] = false;
            if (listener) listener->on_ad_failed_to_load(placement, error, message);
        });
    };
    if (!initialized_) return fail(AdError::NotInitialized, "the SDK is not initialised", 0.0);
    if (!known(placement)) return fail(AdError::UnknownPlacement, "no placement \"" + placement + "\"", 0.0);
    // At a rate of 1 or more no random number is drawn, so the generator does not advance. At 0
    // nothing is filled, since the draw is never below 0.
    const bool filled = settings_.fill_rate >= 1.0 ||
                        std::uniform_real_distribution<double>(0.0, 1.0)(random_) < settings_.fill_rate;
    if (!filled) return fail(AdError::NoFill, "no ad to fill the placement", settings_.load_seconds);
    later(settings_.load_seconds, [this, placement, listener] {
        ready_[placement] = true;
        if (listener) listener->on_ad_loaded(placement);
    });
}

bool AdSdk::is_ready(const std::string& placement) const {
    auto it = ready_.find(placement);
    return it != ready_.end() && it->second;
}

void AdSdk::show(const std::string& placement, InterfaceRef<AdShowListener> listener) {
    auto fail = [this, placement, listener](AdError error, std::string message) {
        later(0.0, [placement, listener, error, message] {
            if (listener) listener->on_show_failure(placement, error, message);
        });
    };
    if (!initialized_) return fail(AdError::NotInitialized, "the SDK is not initialised");
    if (showing_) return fail(AdError::ShowFailed, "another ad is showing");
    if (!is_ready(placement)) return fail(AdError::NotReady, "placement \"" + placement + "\" is not loaded");
    // The loaded ad is spent here, before the set failure is tested, so a show that fails that way
    // needs a new load. The refusals above leave the readiness as it was.
    ready_[placement] = false;
    if (settings_.fail_show) return fail(AdError::ShowFailed, "the sample SDK is set to fail");
    Showing ad;
    ad.placement = placement;
    ad.rewarded = placement == kRewardedPlacement;
    // Fixed for the length of this ad: a consent entry that changes meanwhile counts from the next
    // show.
    ad.personalised = personalised();
    ad.started = now_;
    ad.close_after = settings_.close_after_seconds;
    ad.video_length = settings_.video_seconds;
    // Taken at once rather than in the callback, so a second show() in the same frame is refused.
    showing_ = ad;
    show_listener_ = listener;
    later(0.0, [this, placement, listener] {
        // The ad may have ended before this is delivered; then no screen is opened, though the
        // listener still hears of the start.
        if (player_world_ && showing_) screen_ = SampleAdScreen::open(*player_world_, *this);
        if (listener) listener->on_show_start(placement);
    });
}

// Has no listener, so a refusal is silent, and the fill rate is not consulted.
void AdSdk::banner_load(const std::string& placement) {
    if (!initialized_ || !known(placement)) return;
    later(settings_.load_seconds, [this, placement] { ready_[placement] = true; });
}

// Unlike show(), this leaves the readiness in place, so a hidden banner can be shown again without
// another load. The banner object is built only while the handle yields none.
void AdSdk::banner_show(const std::string& placement) {
    if (!is_ready(placement)) return;
    banner_visible_ = true;
    if (player_world_ && !banner_.get()) banner_ = SampleAdBanner::open(*player_world_, placement);
}

void AdSdk::close_ad() {
    if (showing_ && showing_->can_close()) finish_show(AdShowCompletion::Completed);
}

// Does nothing for an interstitial. With a video of 8 seconds, a call at 5 reports it as skipped
// and one at 8 as completed.
void AdSdk::skip_video() {
    if (showing_ && showing_->rewarded)
        finish_show(showing_->video_over() ? AdShowCompletion::Completed : AdShowCompletion::Skipped);
}

void AdSdk::click_ad() {
    if (!showing_) return;
    // Placement and listener are copied because the ad may be finished before the notice is
    // delivered. A click does not end the ad.
    later(0.0, [placement = showing_->placement, listener = show_listener_] {
        if (listener) listener->on_show_click(placement);
    });
}

// Needs an ad in showing_, which the callers check. Its placement and listener are copied out
// before the reset, as the notice goes out on a later frame; a new show() can be accepted before
// then.
void AdSdk::finish_show(AdShowCompletion state) {
    const std::string placement = showing_->placement;
    InterfaceRef<AdShowListener> listener = show_listener_;
    showing_.reset();
    show_listener_.reset();
    if (SceneObject* screen = screen_.get()) screen->destroy();
    screen_ = {};
    later(0.0, [placement, listener, state] {
        if (listener) listener->on_show_complete(placement, state);
    });
}

void AdSdk::begin_frame(const GameClock& clock) {
    frame_ = clock.frame_count();
    now_ = clock.unscaled_time();
    // A callback may call the SDK again; what it asks for is due on a later frame.
    std::vector<Callback> due;
    // Due callbacks are moved out before any runs, because one that calls later() adds to
    // callbacks_ and could invalidate a loop over it. A callback queued in frame 10 stays through
    // frame 10 and can go in frame 11. Those due together run in the order they were queued.
    std::erase_if(callbacks_, [&](Callback& c) {
        if (c.after_frame >= frame_ || c.at > now_) return false;
        due.push_back(std::move(c));
        return true;
    });
    for (Callback& c : due) c.deliver();
    if (!showing_) return;
    showing_->elapsed = now_ - showing_->started;
    // With a player, only close_ad() and skip_video() end the ad.
    if (has_player()) return;
    // Cuts a rewarded video short: with the default times it ends as skipped at 3 seconds instead
    // of completed at 8.
    if (showing_->rewarded && settings_.skip_rewarded && showing_->elapsed >= settings_.close_after_seconds)
        finish_show(AdShowCompletion::Skipped);
    else if (showing_->can_close())
        finish_show(AdShowCompletion::Completed);
}

}  // namespace holdout
