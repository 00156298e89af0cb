/*
 * Gives the HUD tests an in-memory world with one scene that is built anew on each load. open()
 * stores the wanted preferences, loads the scene and runs one frame, and the builder creates the
 * objects and wires them into the HUD by reference. A test then calls the HUD directly or sends
 * messages to its object, steps time at 60 frames a second and checks objects by path. The
 * pointers to the HUD and its partners are set by the builder, so they are usable only after
 * open() and change with a reload.
 */
#pragma once
// A small level scene for the HUD: the interface object with the mission logic, the item
// controller, the wave system with a few enemies, the panels, labels and buttons the HUD
// drives, and recorders standing in for the camera's sounds, the ad object, the store and the
// loading screen.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_manager.h"
#include "hud/in_game_gui.h"
#include "level/enemy_wave_system.h"
#include "level/game_manager.h"
#include "level/game_starter.h"
#include "level/make_cross_hair_red.h"
#include "level/store_item_controller.h"
#include "message_recorder.h"
#include "platform/engine/run_state.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/world.h"
#include "platform/shooter/enemy_ai.h"

namespace holdout::test {

inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr const char* kHudScene = "hud";

// Calls `action` from its update in every frame while set: a press that lands inside a frame.
class FramePress final : public Component {
  public:
    std::function<void()> action;
    void update() override {
        // Calling an empty std::function throws, so an unset action is skipped.
        if (action) action();
    }
};

class HudTest : public ::testing::Test {
  protected:
    static constexpr int kEnemies = 3;
    static constexpr int kGiftMission = 2;  // missions 2 and 9 have a gift panel
    static constexpr int kGiftMission9 = 9;

    // The run state is reset here and not in open(), so a test can set static values such as
    // GameManager::level_no before it opens the scene. Registering the scene builds nothing yet;
    // build() runs when the scene is loaded.
    HudTest() : world_(std::make_unique<World>(PrefsStore::open_in_memory())) {
        reset_run_state();
        world_->scenes().register_scene(kHudScene, [this](Scene& scene) { build(scene); });
    }
    // The world goes first, while the members its scene builder uses still exist, and the reset
    // comes last so that it also covers whatever the teardown changed.
    ~HudTest() override {
        world_.reset();
        reset_run_state();
    }

    World& world() { return *world_; }
    PrefsStore& prefs() { return world_->prefs(); }
    InGameGUI& gui() { return *gui_; }

    // Stores `preset` keys, then loads the scene and runs its first frame.
    void open(const std::function<void(PrefsStore&)>& preset = {}) {
        // Written before the load, because the components read their stored values when they first
        // run.
        if (preset) preset(prefs());
        ASSERT_TRUE(world_->scenes().load(kHudScene));
        step();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->step(kFrame);
    }
    // Adding a half before the cut rounds to the nearest frame: 0.05 seconds gives 3.5, cut to 3.
    // Without it a product just under 3 would lose a frame.
    void step_seconds(double seconds) { step(static_cast<int>(seconds * 60.0 + 0.5)); }

    // The path must name an object of the active scene. It is looked up on each call, so it finds
    // the new object after a reload.
    SceneObject& obj(const std::string& path) {
        SceneObject* o = world_->scenes().active_scene()->find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Takes the parents into account: an object that is itself active still reads as inactive
    // below an inactive parent.
    bool active(const std::string& path) { return obj(path).active_in_hierarchy(); }
    std::string text(const std::string& path) { return obj(path).get_component<Text>()->text; }
    MessageRecorder& recorder(const std::string& path) { return *obj(path).get_component<MessageRecorder>(); }
    MessageRecorder& camera() { return recorder("camera"); }
    // Counts by name. The factory given to the item controller in build() names its objects "jet",
    // so this is the number of air strikes placed.
    int jets() {
        int n = 0;
        world_->scenes().active_scene()->for_each_object([&](SceneObject& o) { n += o.name() == "jet"; });
        return n;
    }
    EnemyAI& enemy_ai(int i) { return *obj("enemy_" + std::to_string(i)).get_component<EnemyAI>(); }
    float time_scale() { return world_->clock().time_scale(); }

    // The end of the mission, with the result screen one second later.
    void end_mission(bool won) {
        // Goes straight to the HUD and so skips the mission logic's own delay; only the HUD's one
        // second has to pass.
        gui().game_is_ended(won);
        step_seconds(1.0);
    }

    // Scene order: the HUD canvas normally comes before the interface object.
    bool hud_canvas_after_gui = false;

    // These five point to components owned by the scene; build() sets them again on each load.
    store_item_controller* items = nullptr;
    EnemyWaveSystem* waves = nullptr;
    game_starter* starter = nullptr;
    MakeCrossHairRed* crosshair = nullptr;
    GameManager* manager = nullptr;

  private:
    SceneObject& make(Scene& scene, const std::string& name, bool is_active = true,
                      SceneObject* parent = nullptr) {
        SceneObject& o = scene.create_object(name, parent);
        o.set_active(is_active);
        return o;
    }
    Ref<Text> label(Scene& scene, SceneObject& parent, const std::string& name) {
        return Ref<Text>(&make(scene, name, true, &parent).add_component<Text>());
    }

    // Radar, store_controller, manager_script and ads_obj are not assigned here: the HUD has to
    // find those partners itself, so the tags must stay as they are. The other references are
    // wired by hand at the end.
    void build(Scene& scene) {
        make(scene, "camera").set_tag("MainCamera");
        scene.find("camera")->add_component<MessageRecorder>();
        // Receives the med kits.
        SceneObject& player = make(scene, "player");
        player.set_tag("Player");
        player.add_component<MessageRecorder>();
        SceneObject& ads = make(scene, "ads");
        ads.set_tag("ads_obj");
        ads.add_component<AdManager>();

        if (!hud_canvas_after_gui) build_hud_canvas(scene);

        SceneObject& store_items = make(scene, "store_items");
        store_items.set_tag("store_item_controller");
        items = &store_items.add_component<store_item_controller>();
        items->jet = [](Scene& s) -> SceneObject& { return s.create_object("jet"); };

        SceneObject& wave_object = make(scene, "waves");
        wave_object.set_tag("wavesystem");
        waves = &wave_object.add_component<EnemyWaveSystem>();
        for (int i = 0; i < kEnemies; ++i) {
            SceneObject& enemy = make(scene, "enemy_" + std::to_string(i));
            // Starts allowed, so that a test can see a pause take the permission away and a resume
            // give it back.
            enemy.add_component<EnemyAI>().attack_allowed = true;
            waves->EnemySpawned.emplace_back(&enemy);
        }

        // Held inactive: these components are only read and written by the HUD here.
        SceneObject& held = make(scene, "held", false);
        crosshair = &make(scene, "crosshair", true, &held).add_component<MakeCrossHairRed>();
        starter = &make(scene, "starter", true, &held).add_component<game_starter>();
        // Marks the mission as already begun. With false the HUD counts as still behind the start
        // panel and refuses to pause.
        starter->once_called = true;
        starter->FpsPlayer = make(scene, "fps_player");

        SceneObject& panels = make(scene, "panels");
        // The parts of the play view start visible and the panels in the next list start hidden,
        // so a test sees a real change when the HUD switches them.
        for (const char* name : {"ingame_penel", "scrath_panel", "play_canvas", "play_ui_canvas", "weapons",
                                 "in_game_canvas", "shoot_btn"})
            make(scene, name, true, &panels);
        for (const char* name :
             {"pause_panel", "success_panel", "fail_panel", "armour_panel", "knife_btn", "gift_2", "gift_9"})
            make(scene, name, false, &panels);
        // The recorders on the store and the loading screen keep the messages the HUD sends them,
        // such as set_prev_panel and start_loading, with their arguments.
        make(scene, "store_panel", false, &panels).add_component<MessageRecorder>();
        make(scene, "loading", false, &panels).add_component<MessageRecorder>();

        SceneObject& labels = make(scene, "labels");
        SceneObject& gui_object = make(scene, "gui");
        gui_object.set_tag("ingamegui");
        manager = &gui_object.add_component<GameManager>();
        manager->WaveSystem = Ref<EnemyWaveSystem>(waves);
        InGameGUI& g = gui_object.add_component<InGameGUI>();
        gui_ = &g;
        // The way back from the mission logic to the HUD: when the manager ends a mission, the
        // result reaches the HUD through this hook.
        manager->mission_hooks = &g;
        g.air_strike_count = label(scene, labels, "air_strike_count");
        g.medi_kit_count = label(scene, labels, "medi_kit_count");
        g.health_value_count = label(scene, labels, "health");
        g.enemies_killed_count = label(scene, labels, "kills");
        g.head_shot_count_text = label(scene, labels, "head_shots");
        g.game_end_total_coins = label(scene, labels, "end_coins");
        g.game_end_enimies_killed_count = label(scene, labels, "end_kills");
        g.time_remain_text = label(scene, labels, "timer");
        g.health_image = Ref<Image>(&make(scene, "health_bar", true, &labels).add_component<Image>());
        g.AutoShootImage = Ref<Image>(&make(scene, "auto_shoot_icon", true, &labels).add_component<Image>());
        g.OnAutoShootSprite = "hud/auto_on";
        g.OffAutoShootSprite = "hud/auto_off";

        // Looks only among the children of "panels", so a panel wired this way has to be created
        // in one of the lists above.
        auto panel = [&](const char* name) { return ObjectRef(panels.child(name)); };
        g.ingame_penel = panel("ingame_penel");
        g.pause_panel = panel("pause_panel");
        g.scrath_panel = panel("scrath_panel");
        g.level_success_panel = panel("success_panel");
        g.level_fail_panel = panel("fail_panel");
        g.store_panel = panel("store_panel");
        g.loading_obj = panel("loading");
        g.GamePlayCanvas = panel("play_canvas");
        g.GamePLayUiCanvas = panel("play_ui_canvas");
        g.Weapons = panel("weapons");
        g.InGameCanvas = panel("in_game_canvas");
        g.ArmourUpgradedPanel = panel("armour_panel");
        g.Shoot_btn = panel("shoot_btn");
        g.knife_btn = panel("knife_btn");
        // Ten entries make 9 the last valid index. Only 2 and 9 are filled, so mission 3 meets an
        // empty reference and mission 10 lies just past the list.
        g.GiftWeaponPanel.resize(10);
        g.GiftWeaponPanel[kGiftMission] = panel("gift_2");
        g.GiftWeaponPanel[kGiftMission9] = panel("gift_9");
        g.AutoSHootScript = Ref<MakeCrossHairRed>(crosshair);
        g.WaveSystem = Ref<EnemyWaveSystem>(waves);
        g.StarterScript = Ref<game_starter>(starter);
        if (hud_canvas_after_gui) build_hud_canvas(scene);
    }
    void build_hud_canvas(Scene& scene) {
        SceneObject& hud_canvas = make(scene, "hud_canvas");
        hud_canvas.set_tag("HudCanvas");
        // The radar starts hidden; the HUD's first run is expected to find it through this handler
        // and show it.
        hud_canvas.add_component<RadarHandler>().Radar = make(scene, "radar", false, &hud_canvas);
    }

    std::unique_ptr<World> world_;
    InGameGUI* gui_ = nullptr;
};

}  // namespace holdout::test
