#pragma once
// The cross-promotion in the scenes: the full-screen picture, the banner strip, the icon tile,
// and the component that restarts downloads that have not arrived yet.

#include "ads/banner_handler_script.h"
#include "ads/custom_interstitial.h"
#include "platform/engine/scene.h"
#include "scenes/game_config.h"

namespace holdout {

// The level interface's panels that decide which banner a closed picture restores.
struct PromotionPanels {
    ObjectRef level_start, pause, victory, fail, settings, rate_us;
};

// The picture above every other panel of the scene; `panels` is left empty in the menu.
Custom_Interstitial& build_promotion_interstitial(Scene& scene, const GameConfig& config,
                                                  const PromotionPanels& panels = {});
// The banner strip, `top_offset` reference pixels below the top edge: the bottom of both scenes
// holds the buttons a thumb reaches for.
custom_banner_timer& build_promotion_banner(Scene& scene, const GameConfig& config, float top_offset);
// The banner a panel shows while it is open, or that it hides every banner.
void add_banner_policy(const ObjectRef& panel, custom_banner_timer& banner, BANNEROPTION option,
                       BANNERTYPE kind = DefaultBanner);
// Where the banner stands while `panel` shows (anchor and position of a 520 x 72 strip on the
// screen), or that it stays hidden there; the first spot added for a shown panel wins.
void add_banner_spot(custom_banner_timer& banner, const ObjectRef& panel, Vec2 anchor, Vec2 position);
void keep_banner_off(custom_banner_timer& banner, const ObjectRef& panel);
// Along the bottom edge, for panels whose windows leave that strip free.
inline constexpr Vec2 kBannerAtBottom{0, 12};
// A rotating icon tile in `parent`.
void build_promotion_tile(SceneObject& parent, const GameConfig& config, Vec2 anchor, Vec2 position);
void add_server_calling(Scene& scene);

}  // namespace holdout
