#pragma once
// The banner policy of one panel: while the panel shows, it shows the kind of banner the panel
// asks for, or hides every banner; the SDK banner wins over the promotion banner, which comes
// back when the SDK banner is gone (checked every 39 frames).

#include "ads/ad_types.h"
#include "ads/custom_banner_timer.h"
#include "platform/engine/scene_object.h"

namespace holdout {

enum class BANNEROPTION { NoBanner = 0, ShowBanner = 1, HideBanner = 2 };

class BannerHandlerScript final : public Component {
  public:
    static constexpr int kCheckEveryFrames = 40;

    int count = kCheckEveryFrames;
    bool IsAdmob = false;
    ObjectRef ads_obj;
    bool CanDoCHeck = true;
    BANNEROPTION MyBannerOption = BANNEROPTION::NoBanner;
    BANNERTYPE MyBannerTypeToShow = DefaultBanner;
    BANNERPOSITION MyBannerPosition = Default;
    Ref<custom_banner_timer> banner_script;

    void awake() override { silence_promotion_banner_if_hiding(); }
    void start() override { silence_promotion_banner_if_hiding(); }
    void on_enable() override { apply_policy(); }
    void update() override;
    void on_disable() override;
    bool receive_message(std::string_view name, const MessageArg& arg) override;

    // What the panel does on becoming active; the promotion picture runs it again on closing.
    void apply_policy();

  private:
    bool hides() const { return MyBannerOption != BANNEROPTION::ShowBanner; }
    void silence_promotion_banner_if_hiding();
    void hide_promotion_banner();
};

}  // namespace holdout
