/*
 * Creates the sound objects of a scene and ties panels and buttons to them through named messages.
 * build_music_player is the common base, a looping source marked as music, and the menu, level and
 * failure sounds each adjust what it returns. connect_level_music expects the object made by
 * build_level_music, because its messages are meant for the components placed there.
 */
#include "scenes/scene_audio.h"

#include "audio_language/audio_pause.h"
#include "audio_language/footer_sound.h"
#include "audio_language/game_manager1.h"
#include "audio_language/ingame_music.h"
#include "audio_language/music_sound_on_off.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/enable_event.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/button.h"

namespace holdout {

SceneObject& build_audio_switches(Scene& scene) {
    SceneObject& object = scene.create_object("audio_switches");
    object.add_component<GameManager1>();
    return object;
}

SceneObject& build_music_player(Scene& scene, const std::string& name, const AudioClip& clip) {
    SceneObject& object = scene.create_object(name);
    AudioSource& source = object.add_component<AudioSource>();
    source.clip = clip;
    source.loop = true;
    object.add_component<AudioPause>().isMusic = true;
    object.add_component<music_sound_on_off>().isMusic = true;
    return object;
}

SceneObject& build_menu_music(Scene& scene) {
    SceneObject& object = build_music_player(scene, "menu_music", clips::kMenuMusic);
    // The base leaves this unset, so the level's music is not told here to start by itself.
    object.get_component<AudioSource>()->play_on_awake = true;
    return object;
}

SceneObject& build_level_music(Scene& scene) {
    SceneObject& object = build_music_player(scene, "level_music", clips::kLevelCalmMusic);
    object.get_component<music_sound_on_off>()->victory_sound = clips::kVictoryJingle;
    ingame_music& tracks = object.add_component<ingame_music>();
    tracks.clip1 = clips::kLevelCalmMusic;
    tracks.clip2 = clips::kLevelFightMusic;
    return object;
}

namespace {

std::function<void()> send_to(SceneObject& receiver, std::string message, MessageArg arg = {}) {
    // The listener keeps a reference that can be checked, so a message to a receiver that is gone
    // is dropped.
    ObjectRef ref(receiver);
    return [ref, message = std::move(message), arg] {
        if (SceneObject* object = ref.get()) object->send_message(message, arg, false);
    };
}

void on_show(SceneObject& panel, std::function<void()> listener) {
    // An EnableEvent already on the panel is reused, so the several listeners a result panel gets
    // here share one.
    EnableEvent* event = panel.get_component<EnableEvent>();
    if (!event) event = &panel.add_component<EnableEvent>();
    event->add_listener(std::move(listener));
}

}  // namespace

void connect_level_music(Scene& scene, SceneObject& music, SceneObject* start_button,
                         SceneObject* success_panel, SceneObject* fail_panel) {
    // The button and both panels are optional: a null one, or a start object without a Button,
    // just goes unconnected.
    if (Button* start = start_button ? start_button->get_component<Button>() : nullptr)
        start->on_click.add_listener(send_to(music, "change_music", 2));
    if (success_panel) {
        on_show(*success_panel, send_to(music, "change_music", 1));
        on_show(*success_panel, send_to(music, "stop_ingame_play_vic"));
    }
    if (fail_panel) {
        SceneObject& jingle = build_music_player(scene, "failure_jingle", clips::kFailureJingle);
        // The base builder sets looping, which is undone here so that the jingle plays once each
        // time; it still counts as music for the settings.
        jingle.get_component<AudioSource>()->loop = false;
        jingle.add_component<FooterSound>();
        on_show(*fail_panel, send_to(music, "change_music", 1));
        on_show(*fail_panel, send_to(jingle, "PLaySound"));
    }
}

void follow_sound_settings(SceneObject& object) {
    // Not for objects from build_music_player, which already carry both components with isMusic
    // set to true.
    object.add_component<AudioPause>().isMusic = false;
    object.add_component<music_sound_on_off>().isMusic = false;
}

}  // namespace holdout
