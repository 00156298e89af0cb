// Every tag and object name that code looks up is given by the scene it is looked up in, as
// the scenes are really built, or is marked as coming with a part of the game still to be made.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "level/game_manager.h"
#include "progress/object_names.h"

namespace holdout::test {
namespace {

// The kind of lookup decides how strict resolves() is: Tag and Path are satisfied by one match,
// while UnderTagged needs a match below each parent.
enum class Lookup {
    Tag,         // an object with this tag, active or not
    Path,        // a path from a scene root
    UnderTagged  // a path below every object with `parent_tag`
};

// One row of the table. The trailing defaults let Tag and Path rows stop after the scene list; an
// UnderTagged row also has to give its parent tag.
struct LookedUpName {
    std::string name;
    Lookup lookup;
    // A name is checked only in the scenes listed here. An object that also turns up in some other
    // scene is neither required nor reported.
    std::vector<std::string> scenes;       // where code looks it up
    std::string parent_tag = {};           // for UnderTagged
    // Null means the name must resolve. A text turns the expectation round: the name must not
    // resolve yet, and the text is printed once it does.
    const char* provided_later = nullptr;  // why no built scene gives it yet
};

// Two string_views cannot be joined with +, so each is copied into a std::string first. "a" and
// "b" give "a/b", the form used for paths below an object.
std::string under(std::string_view parent, std::string_view child) {
    return std::string(parent) + "/" + std::string(child);
}

// Builds the table from fixed rows plus rows that depend on the config, so it has to receive the
// same config the worlds are made with. A new lookup in game code needs a row here, or the test
// will not notice when a scene stops giving that name.
std::vector<LookedUpName> looked_up_names(const GameConfig& config) {
    const std::vector<std::string> menus{kBootScene, kMainMenuScene};
    const std::vector<std::string> all{kBootScene, kMainMenuScene, kLevelScene};
    const std::vector<std::string> level{kLevelScene};
    const std::vector<std::string> store_scenes{kMainMenuScene, kLevelScene};
    const std::string player(tags::kPlayer);
    const std::string soldier(tags::kFlesh);
    std::vector<LookedUpName> table{
        {std::string(tags::kMainCamera), Lookup::Tag, all},
        {std::string(tags::kPlayer), Lookup::Tag, level},
        {std::string(tags::kFlesh), Lookup::Tag, level},
        {std::string(tags::kGun), Lookup::Tag, level},
        {std::string(tags::kWaveSystem), Lookup::Tag, level},
        {std::string(tags::kInGameGui), Lookup::Tag, level},
        {std::string(tags::kHudCanvas), Lookup::Tag, level},
        {std::string(tags::kStoreItemController), Lookup::Tag, level},
        {std::string(tags::kAdsObj), Lookup::Tag, all},
        {std::string(tags::kInteractiveSound), Lookup::Tag, level},

        {std::string(names::kEye), Lookup::UnderTagged, level, player},
        {std::string(names::kWaveCounter), Lookup::UnderTagged, level, player,
         "the player's own wave counter comes with the game type that shows it"},
        {std::string(names::kMuzzleFlash), Lookup::UnderTagged, level, std::string(tags::kGun)},
        {std::string(names::kLegLeft), Lookup::UnderTagged, level, soldier},
        {std::string(names::kLegRight), Lookup::UnderTagged, level, soldier},
        {std::string(names::kArmLeft), Lookup::UnderTagged, level, soldier},
        {std::string(names::kArmRight), Lookup::UnderTagged, level, soldier},
        {under(names::kSoldierRifle, names::kMuzzleFlash), Lookup::UnderTagged, level, soldier},

        {std::string(names::kConsentAccept), Lookup::Path, {kBootScene}},
        {std::string(names::kPlayButton), Lookup::Path, {kMainMenuScene}},
        {std::string(names::kLevelSelectionPanel), Lookup::Path, {kMainMenuScene}},
        {std::string(names::kLevelGrid), Lookup::Path, {kMainMenuScene}},
        {std::string(names::kLevelGridNext), Lookup::Path, {kMainMenuScene}},
        {std::string(names::kLoadingPanel), Lookup::Path, {kMainMenuScene, kLevelScene}},
        {std::string(names::kExitPrompt), Lookup::Path, {kMainMenuScene, kLevelScene}},
        {std::string(names::kRateQuestionNoButton), Lookup::Path, level},
        {std::string(names::kRateRequestCloseButton), Lookup::Path, level},
        {std::string(names::kShareOfferCloseButton), Lookup::Path, level},
        {std::string(names::kShareRewardOkButton), Lookup::Path, level},
        {std::string(names::kLookArea), Lookup::Path, level},
        {std::string(names::kRadar), Lookup::Path, level},
        {std::string(names::kAutoFireButton), Lookup::Path, level},
        {std::string(names::kWeaponSwitchButton), Lookup::Path, level},
        {std::string(names::kAirStrikeButton), Lookup::Path, level},
        {std::string(names::kMedicKitButton), Lookup::Path, level},
        {std::string(names::kSecondTutorial), Lookup::Path, level},
        {std::string(names::kStartPanel), Lookup::Path, level},
        {std::string(names::kStartButton), Lookup::Path, level},
        {std::string(names::kResumeButton), Lookup::Path, level},
        {std::string(names::kLevelSuccessPanel), Lookup::Path, level},
        {std::string(names::kNextButton), Lookup::Path, level},
        {std::string(names::kLevelFailPanel), Lookup::Path, level},
        {std::string(names::kRestartButton), Lookup::Path, level},
        {std::string(tags::kStore), Lookup::Tag, store_scenes},
        {std::string(tags::kNec), Lookup::Tag, store_scenes},
        {std::string(names::kStorePanel), Lookup::Path, store_scenes},
        {std::string(names::kStoreBackButton), Lookup::Path, store_scenes},
        {std::string(names::kStorePlayButton), Lookup::Path, store_scenes},
        {std::string(names::kNecPanel), Lookup::Path, store_scenes},
        {std::string(names::kNecOkButton), Lookup::Path, store_scenes},
        {std::string(names::kArmourOkButton), Lookup::Path, level},
    };
    for (int page = 0; page < 3; ++page)
        table.push_back({names::store_tab(page), Lookup::Path, store_scenes});
    // One buy button for each configured deal: three medic packs give deals 0, 1 and 2 on tab 0.
    // Air strikes follow in the same way on tab 1, so a longer price list is covered without
    // touching the table.
    for (int deal = 0; deal < static_cast<int>(config.store.medic_packs.size()); ++deal)
        table.push_back({names::store_buy_button(0, deal), Lookup::Path, store_scenes});
    for (int deal = 0; deal < static_cast<int>(config.store.air_strikes.size()); ++deal)
        table.push_back({names::store_buy_button(1, deal), Lookup::Path, store_scenes});
    // Tab 2 gets a single row, deal 0, whatever the config holds.
    table.push_back({names::store_buy_button(2, 0), Lookup::Path, store_scenes});
    for (const WeaponConfig& w : config.weapons) {
        // Only weapons given at a mission that can be reached have a panel to look up. With a last
        // level of 10, mission 10 is kept, while 0, negative numbers and 11 are skipped.
        if (w.gift_mission <= 0 || w.gift_mission > config.last_level()) continue;
        table.push_back({names::gift_panel(w.gift_mission), Lookup::Path, level});
        table.push_back({names::gift_panel_ok_button(w.gift_mission), Lookup::Path, level});
    }
    return table;
}

// Loads the config from the test data, builds a world for a given scene and answers whether a
// table row resolves in it. SetUp has to succeed before anything else, because both the table and
// the worlds are made from `config`.
class ObjectNamesTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        std::string error;
        auto loaded =
            load_game_config(std::filesystem::path(HOLDOUT_TEST_DATA) / "game.json", std::nullopt, &error);
        // A fatal check, so that the dereference below never runs on an empty result; the loader's
        // message is shown instead.
        ASSERT_TRUE(loaded) << error;
        config = *loaded;
        // Kept below the three frames that open() steps.
        config.loading.scene_load_frames = 2;
    }

    // The scene as a player first meets it: built, live, and a few frames in.
    void open(const std::string& scene) {
        // A new world for each scene, so that persistent objects left by the scene before cannot
        // satisfy a lookup in this one.
        make_world(config);
        // level_no is static and outlives the world, so it is set again before the load rather
        // than left at whatever an earlier test used.
        GameManager::level_no = 1;
        load(scene);
        step(3);
    }

    // Objects can live in the active scene or in the persistent one, and a tag counts as given in
    // either.
    std::vector<Scene*> loaded_scenes() {
        return {world().scenes().active_scene(), &world().scenes().persistent_scene()};
    }
    std::vector<SceneObject*> tagged(const std::string& tag) {
        std::vector<SceneObject*> found;
        for (Scene* s : loaded_scenes())
            s->for_each_object([&](SceneObject& o) {
                if (o.tag() == tag) found.push_back(&o);
            });
        return found;
    }
    // Applies the row's kind of lookup to the world that open() made last, so the answer holds for
    // that scene only.
    bool resolves(const LookedUpName& n) {
        switch (n.lookup) {
            case Lookup::Tag:
                return !tagged(n.name).empty();
            case Lookup::Path:
                return find(n.name) != nullptr;
            case Lookup::UnderTagged: {
                std::vector<SceneObject*> parents = tagged(n.parent_tag);
                // One parent without the child is enough to fail: if two soldiers are tagged and
                // one lacks the left arm, the name does not resolve.
                for (SceneObject* parent : parents)
                    if (!parent->find(n.name)) return false;
                // With no parent at all the loop above finds nothing wrong, so an empty list has
                // to count as a failure here.
                return !parents.empty();
            }
        }
        // Reached only for a value outside the three enumerators, as each case above returns.
        return false;
    }

    GameConfig config;
};

TEST_F(ObjectNamesTest, EveryNameTheCodeLooksUpIsGivenByItsScenesOrMarkedAsComingLater) {
    const std::vector<LookedUpName> table = looked_up_names(config);
    for (const char* scene : {kBootScene, kMainMenuScene, kLevelScene}) {
        open(scene);
        for (const LookedUpName& n : table) {
            // The elements are std::string, so the comparison with the const char* goes by content
            // and not by address.
            if (std::find(n.scenes.begin(), n.scenes.end(), scene) == n.scenes.end()) continue;
            SCOPED_TRACE(std::string("scene \"") + scene + "\", name \"" + n.name + "\"");
            // A marked name that starts to resolve fails the test, which keeps outdated notes from
            // staying in the table.
            if (n.provided_later)
                EXPECT_FALSE(resolves(n))
                    << "now given by the scene: drop the note \"" << n.provided_later << "\"";
            else
                EXPECT_TRUE(resolves(n));
        }
    }
}

}  // namespace
}  // namespace holdout::test
