/*
 * Builds a full-screen ad from interface objects and keeps it in step with the AdSdk. Control runs
 * both ways: button presses call the SDK's skip_video() and close_ad(), while update() reads the
 * SDK's state back into the status text, the progress bar and the buttons. The screen keeps no
 * timing of its own and does not remove itself.
 */
#include "platform/services/sample_ad_screen.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/engine/scene.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/world.h"
#include "platform/services/ad_sdk.h"

namespace holdout {

namespace {

constexpr Color kBackdrop = Color::rgba(12, 16, 28);
constexpr Color kCard = Color::rgba(32, 44, 72);
constexpr Color kText = Color::rgba(236, 240, 248);
constexpr Color kMuted = Color::rgba(150, 160, 182);
constexpr Color kAccent = Color::rgba(88, 170, 255);

SceneObject& node(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject& o = parent.scene().create_object(name, &parent);
    o.add_component<RectTransform>().place(anchor, position, size);
    return o;
}

// The box is 1000 wide and 1.6 times the font size high, so size 30 gets a height of 48.
Text& label(SceneObject& parent, const char* name, std::string text, Vec2 position, float size, Color color) {
    Text& t = node(parent, name, anchor::center, position, {1000.f, size * 1.6f}).add_component<Text>();
    t.text = std::move(text);
    t.font_size = size;
    t.color = color;
    return t;
}

// The caption is a child object stretched over the button's image.
Button& button(SceneObject& parent, const char* name, const char* caption, Vec2 anchor, Vec2 position,
               std::function<void()> on_click) {
    SceneObject& o = node(parent, name, anchor, position, {200.f, 72.f});
    o.add_component<Image>().color = kAccent;
    Button& b = o.add_component<Button>();
    b.on_click.add_listener(std::move(on_click));
    SceneObject& text = parent.scene().create_object("label", &o);
    text.add_component<RectTransform>().stretch();
    Text& t = text.add_component<Text>();
    t.text = caption;
    t.font_size = 30.f;
    t.bold = true;
    t.color = kBackdrop;
    return b;
}

// Each press finds the SDK afresh: the screen may outlive it when the world closes.
std::function<void()> on_sdk(World& world, void (AdSdk::*action)()) {
    // The world is captured by reference and must outlive the button; with no SDK in it, a press
    // does nothing.
    return [&world, action] {
        if (AdSdk* sdk = world.service<AdSdk>()) (sdk->*action)();
    };
}

}  // namespace

ObjectRef SampleAdScreen::open(World& world, AdSdk& sdk) {
    // An ad must be showing when open() is called, since its placement and kind are read here.
    const AdSdk::Showing& ad = *sdk.showing();
    SceneObject& root = world.scenes().persistent_scene().create_object("sample_ad");
    root.add_component<RectTransform>().stretch();
    root.add_component<Canvas>().sort_order = kSortOrder;
    root.add_component<Image>().color = kBackdrop;  // takes every tap meant for the game below

    SceneObject& card = node(root, "card", anchor::center, {0.f, 40.f}, {900.f, 420.f});
    card.add_component<Image>().color = kCard;
    label(card, "title", "Sample ad", {0.f, 140.f}, 64.f, kText);
    label(card, "placement", ad.placement, {0.f, 60.f}, 30.f, kMuted);
    label(card, "personalised", ad.personalised ? "personalised" : "not personalised", {0.f, 10.f}, 28.f,
          kMuted);
    auto& screen = root.add_component<SampleAdScreen>();
    // Starts empty; the refresh() call below fills it in.
    screen.status = label(card, "status", "", {0.f, -60.f}, 30.f, kText);
    // Only a rewarded ad gets a bar and a skip button. For others both references stay empty,
    // which refresh() allows for by testing them.
    if (ad.rewarded) {
        SceneObject& bar = node(card, "video", anchor::center, {0.f, -140.f}, {760.f, 24.f});
        bar.add_component<Image>().color = kBackdrop;
        SceneObject& fill = world.scenes().persistent_scene().create_object("played", &bar);
        fill.add_component<RectTransform>().stretch(3.f);
        Image& played = fill.add_component<Image>();
        played.color = kAccent;
        played.fill_method = FillMethod::Horizontal;
        played.fill_amount = 0.f;
        screen.progress = played;
        screen.skip_button = button(root, "skip", "Skip", anchor::bottom_left, {40.f, 40.f},
                                    on_sdk(world, &AdSdk::skip_video));
    }
    screen.close_button = button(root, "close", ad.rewarded ? "Finish" : "Close", anchor::top_right,
                                 {-40.f, -40.f}, on_sdk(world, &AdSdk::close_ad));
    // Sets the texts and the buttons' states before the root is brought to life, so that the close
    // button does not start out active on an ad that cannot be closed yet.
    screen.refresh(sdk);
    root.bring_to_life();
    return ObjectRef(root);
}

void SampleAdScreen::update() {
    if (const AdSdk* sdk = world().service<AdSdk>()) refresh(*sdk);
}

void SampleAdScreen::refresh(const AdSdk& sdk) {
    const auto& ad = sdk.showing();
    // Once the ad is gone, the screen is left as it last was.
    if (!ad) return;
    // A rewarded ad counts down to the end of its video, any other to the moment it may be closed.
    // With a length of 30 and 12.4 elapsed, 17.6 is left and 18 is shown; rounding up avoids
    // showing 0 while time remains, and the lower bound stops negative counts.
    const double left = ad->rewarded ? ad->video_length - ad->elapsed : ad->close_after - ad->elapsed;
    const int seconds = static_cast<int>(std::ceil(std::max(0.0, left)));
    if (Text* text = status.get())
        text->text = ad->can_close() ? (ad->rewarded ? "Video finished" : "You may close this ad")
                                     : (ad->rewarded ? fmt::format("Video ends in {} s", seconds)
                                                     : fmt::format("Close in {} s", seconds));
    // 7.5 played of 30 fills a quarter of the bar. A video without length shows a full bar instead
    // of dividing by zero.
    if (Image* bar = progress.get())
        bar->fill_amount =
            ad->video_length > 0 ? static_cast<float>(std::min(1.0, ad->elapsed / ad->video_length)) : 1.f;
    // The close button appears once the SDK allows closing, and the skip button goes when the
    // video is over.
    if (Button* close = close_button.get()) close->object().set_active(ad->can_close());
    if (Button* skip = skip_button.get()) skip->object().set_active(!ad->video_over());
}

}  // namespace holdout
