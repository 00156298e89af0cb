#pragma once
// The audio objects of the scenes: the shared switches, the music players and the clips.

#include "platform/engine/audio_backend.h"
#include "platform/engine/scene.h"

namespace holdout {

namespace clips {

inline const AudioClip kMenuMusic{"music_menu", 20.f};
inline const AudioClip kLevelCalmMusic{"music_level_1", 22.f};
inline const AudioClip kLevelFightMusic{"music_level_2", 34.f};
inline const AudioClip kVictoryJingle{"music_victory", 6.f};
inline const AudioClip kFailureJingle{"music_failure", 7.f};

}  // namespace clips

// GameManager1 on an object of its own; built first, so the switches are read before any
// audio source of the scene follows them.
SceneObject& build_audio_switches(Scene& scene);
// A looping music source that follows the music switch and the music volume.
SceneObject& build_music_player(Scene& scene, const std::string& name, const AudioClip& clip);
// The menu's music, playing as the scene starts.
SceneObject& build_menu_music(Scene& scene);
// The level's music: the calm track until the start button, the fight track after it, and a
// jingle when the result shows.
SceneObject& build_level_music(Scene& scene);
// The tracks follow the mission: the start button brings the fight track, a result panel the calm
// one again with its jingle. Panels or a button that are missing are left out.
void connect_level_music(Scene& scene, SceneObject& music, SceneObject* start_button,
                         SceneObject* success_panel, SceneObject* fail_panel);
// Makes an object's audio sources follow the sound switch and the sound volume.
void follow_sound_settings(SceneObject& object);

}  // namespace holdout
