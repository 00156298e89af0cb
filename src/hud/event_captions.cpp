/*
 * Compares the weapon in hand, the air strike count and the number of engaged soldiers with what
 * was last seen, and captions the differences. The weapon and the strikes are looked at every
 * frame, the soldiers at intervals. Each look ends by storing what it saw as the baseline for the
 * next one.
 */
#include "hud/event_captions.h"

#include "audio_language/sound_captions.h"
#include "platform/engine/world.h"
#include "platform/shooter/enemy_ai.h"
#include "platform/shooter/enemy_damage.h"
#include "progress/object_names.h"

namespace holdout {

void EventCaptions::start() {
    if (!items)
        if (SceneObject* o = world().find_with_tag(tags::kStoreItemController).get())
            items = Ref<store_item_controller>(o->get_component<store_item_controller>());
    // What holds at the start was not heard happening.
    if (const store_item_controller* i = items.get()) air_strikes_ = i->air_strike_count;
}

void EventCaptions::update() {
    watch_weapon();
    watch_air_strikes();
    // Five looks a second are soon enough to read, and a wave is a few dozen soldiers at most.
    soldiers_look_in_ -= world().clock().unscaled_delta_time();
    if (soldiers_look_in_ > 0.f) return;
    // Set afresh rather than added to, so a long frame leads to one look and not to several that
    // catch up.
    soldiers_look_in_ = 0.2f;
    watch_soldiers();
}

void EventCaptions::caption(std::string_view id) {
    if (CalloutCaptions* c = captions.get()) c->show_caption(id, 0.f);
}

void EventCaptions::watch_weapon() {
    const WeaponManager* manager = weapons.get();
    const Weapon* weapon = manager ? manager->current() : nullptr;
    if (!weapon) return;
    WeaponState now{manager->current_index(), weapon->is_reloading(),
                    !weapon->is_knife() && weapon->ammo_in_clip() == 0 && weapon->reserve_ammo() == 0};
    // A weapon just taken up is not news: only its changes are.
    if (now.index == weapon_.index) {
        if (now.reloading && !weapon_.reloading) caption(sound_ids::kReload);
        if (now.empty && !weapon_.empty) caption(sound_ids::kOutOfAmmo);
    }
    // Stored after a switch too, so a weapon taken up already empty becomes the baseline and stays
    // silent.
    weapon_ = now;
}

void EventCaptions::watch_air_strikes() {
    const store_item_controller* i = items.get();
    if (!i) return;
    // A falling count means a strike was used; a rise just moves the baseline, and so does the
    // first look at -1.
    if (air_strikes_ >= 0 && i->air_strike_count < air_strikes_) {
        caption(sound_ids::kAirStrikeCall);
        caption(sound_ids::kJet);
    }
    air_strikes_ = i->air_strike_count;
}

void EventCaptions::watch_soldiers() {
    int engaged = 0;
    for (const ObjectRef& soldier : world().find_all_with_tag(tags::kFlesh)) {
        const auto* ai = soldier->get_component<EnemyAI>();
        const auto* damage = soldier->get_component<EnemyDamage>();
        if (ai && ai->target_found && !(damage && damage->is_dead())) ++engaged;
    }
    // Two soldiers finding the player between looks raise the count from 0 to 2 and make one call,
    // not two.
    if (engaged > soldiers_engaged_) soldier_spotted();
    soldiers_engaged_ = engaged;
}

void EventCaptions::soldier_spotted() {
    interactive_sound_player* v = voice.get();
    if (alarm_sounded_ || !v) {
        caption(sound_ids::kSoldierSpotted);
        return;
    }
    alarm_sounded_ = true;
    v->play_spotted_sound();
}

}  // namespace holdout
