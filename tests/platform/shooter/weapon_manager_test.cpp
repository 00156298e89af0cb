// The weapon order: the stored position "MyWeapon", drawing only owned weapons, cycling over
// them, and the "gun" tag on the one in hand.

#include <gtest/gtest.h>

#include <vector>

#include "shooter_fixture.h"

namespace holdout::test {
namespace {

// Builds a player with five weapons in a fixed order, chooses which of them he owns, and checks
// which one is drawn at the start and after each switch. The stored position "MyWeapon" is read
// when the player's first frame runs, so a test sets it before player_owning(), and switching
// writes it back. After each change expect_in_hand() compares the index, the active flags and the
// "gun" tag of all the weapons, so that no two of them can seem drawn at once.
class ShooterWeaponManagerTest : public ShooterTest {
  protected:
    // Five weapons in the order, owned where `owned` says.
    WeaponManager& player_owning(std::vector<bool> owned) {
        std::vector<WeaponStats> order;
        for (const char* id : {"rifle", "pistol", "shotgun", "sniper", "knife"}) {
            WeaponStats s = rifle_stats();
            s.id = id;
            s.knife = std::string(id) == "knife";
            order.push_back(s);
        }
        // Ownership is set inside the builder, before the first frame draws a weapon. The
        // fixture's spawn_player() would not do here, as it makes him own everything he is given.
        SceneObject& root = world().instantiate(
            [order, owned](Scene& s) -> SceneObject& {
                SceneObject& p = build_player(s, order);
                auto& weapons = p.get_component<WeaponManager>()->weapons;
                // A list shorter than the order leaves the remaining weapons unowned, so {} means
                // that he owns none.
                for (size_t i = 0; i < weapons.size(); ++i) weapons[i]->owned = i < owned.size() && owned[i];
                return p;
            },
            {});
        step();
        return *root.get_component<WeaponManager>();
    }

    // The weapon in hand is the only one active and the only one tagged "gun".
    void expect_in_hand(const WeaponManager& m, int index) {
        // An index of -1 matches no weapon, so the loop then demands that all are inactive and
        // untagged.
        EXPECT_EQ(m.current_index(), index);
        for (int i = 0; i < static_cast<int>(m.weapons.size()); ++i) {
            SCOPED_TRACE(i);
            const SceneObject& o = m.weapons[i]->object();
            EXPECT_EQ(o.active_self(), i == index);
            EXPECT_EQ(o.tag(), i == index ? "gun" : "Untagged");
        }
    }
};

TEST_F(ShooterWeaponManagerTest, AMissingStoredPositionIsWrittenAsZeroAndTheFirstWeaponDrawn) {
    WeaponManager& m = player_owning({true, true});
    // The key must really be there afterwards, not just read as 0.
    EXPECT_TRUE(prefs().has_key("MyWeapon"));
    EXPECT_EQ(prefs().get_int("MyWeapon"), 0);
    expect_in_hand(m, 0);
}

TEST_F(ShooterWeaponManagerTest, AStoredPositionIsKeptAndItsWeaponDrawnWhenOwned) {
    prefs().set_int("MyWeapon", 3);
    WeaponManager& m = player_owning({true, false, false, true});
    EXPECT_EQ(prefs().get_int("MyWeapon"), 3);
    expect_in_hand(m, 3);
}

TEST_F(ShooterWeaponManagerTest, AStoredWeaponNotOwnedGivesWayToTheFirstOwnedAndTheKeyStays) {
    // One position in range but not owned, one past the end and one below zero: all give way to
    // weapon 1, the first owned.
    for (int stored : {2, 9, -1}) {
        SCOPED_TRACE(stored);
        make_world();
        prefs().set_int("MyWeapon", stored);
        WeaponManager& m = player_owning({false, true, false, true});
        expect_in_hand(m, 1);
        // The fallback at the start does not overwrite the stored choice, unlike next() and
        // previous() below.
        EXPECT_EQ(prefs().get_int("MyWeapon"), stored);
    }
}

TEST_F(ShooterWeaponManagerTest, NextAndPreviousCycleOverOwnedWeaponsOnlyAndStoreThePosition) {
    WeaponManager& m = player_owning({true, false, true, true, false});
    // With 0, 2 and 3 owned, going forward from 0 skips 1 and wraps past the unowned knife at 4
    // back to 0.
    const int forward[] = {2, 3, 0, 2};
    for (int expected : forward) {
        m.next();
        // No frame is stepped in between: the switch, the tag and the stored position change
        // within the call.
        expect_in_hand(m, expected);
        EXPECT_EQ(prefs().get_int("MyWeapon"), expected);
    }
    // Starts from 2, where the forward run ended: down to 0, then round the end to 3.
    const int backward[] = {0, 3, 2};
    for (int expected : backward) {
        m.previous();
        expect_in_hand(m, expected);
        EXPECT_EQ(prefs().get_int("MyWeapon"), expected);
    }
    // The tag moved with the weapon: the zoom dial's message finds the one in hand.
    EXPECT_EQ(world().find_with_tag("gun")->get_component<Weapon>(), m.current());
}

TEST_F(ShooterWeaponManagerTest, SelectDrawsOnlyOwnedWeapons) {
    WeaponManager& m = player_owning({true, false, true});
    // An unowned weapon and an index outside the order are both refused, and the weapon in hand
    // stays drawn.
    EXPECT_FALSE(m.select(1));
    EXPECT_FALSE(m.select(7));
    expect_in_hand(m, 0);
    EXPECT_TRUE(m.select(2));
    expect_in_hand(m, 2);
}

TEST_F(ShooterWeaponManagerTest, WithNothingOwnedNothingIsDrawnAndSwitchingDoesNothing) {
    WeaponManager& m = player_owning({});
    expect_in_hand(m, -1);
    EXPECT_EQ(m.current(), nullptr);
    // With no owned weapon to find, the search has to end and leave the hand empty.
    m.next();
    expect_in_hand(m, -1);
    // The missing key is written as 0 even though there was nothing to draw.
    EXPECT_EQ(prefs().get_int("MyWeapon"), 0);
}

TEST_F(ShooterWeaponManagerTest, QOnTheKeyboardSwitchesToTheNextOwnedWeapon) {
    WeaponManager& m = player_owning({true, false, true});
    world().input().key_event(Key::Q, true);
    step();
    expect_in_hand(m, 2);
}

}  // namespace
}  // namespace holdout::test
