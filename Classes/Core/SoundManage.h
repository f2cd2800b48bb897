#pragma once
// Music and sound effects by RES_SOUND_ID (the SoundID of a row of "config/Sound.json") over
// the engine's audio player, with the player's saved sound switch (SAVE_ID 1, "IS_SOUND_ON",
// default on; read once when the manager is created, saved at every change).
//
// One effect can be remembered (the care tools remember their looping rub sound): switching
// sound off stops it and switching sound on again plays it again from its start, while it is
// still remembered. stopSound() forgets it. Ids missing from the table play nothing, silently.
// Game thread only. The instance is created on first use and never destroyed.

#include <map>

#include "Core/Singleton.h"
#include "engine/base/Ref.h"

// The sound ids the code names; any other id of the table plays the same way.
enum RES_SOUND_ID {
    RES_SOUND_ID_NONE = 0,
    RES_SOUND_ID_MUSIC_HOME = 1,       // home screen music; switched on by setSoundOn
    RES_SOUND_ID_MUSIC_HUB = 2,        // care hub music
    RES_SOUND_ID_MUSIC_RACE_BASE = 2,  // the race plays music (map id + 2)
    RES_SOUND_ID_BUTTON = 50,          // touch-began on a button
    RES_SOUND_ID_FORM_OPEN = 51,       // a pop-up or menu opens
    RES_SOUND_ID_FORM_CLOSE = 52,      // a pop-up or menu closes
    RES_SOUND_ID_REWARD_SHOW = 55,     // an item or reward is shown
    RES_SOUND_ID_LEVEL_UP = 56,
    RES_SOUND_ID_RACE_RESULT = 58,
    RES_SOUND_ID_EXP_FLY = 59,  // the experience icon flies to the bar
    RES_SOUND_ID_CARE_DONE = 61,
    RES_SOUND_ID_CARE_STAR = 62,
    RES_SOUND_ID_TOOL_BACK = 63,
    RES_SOUND_ID_HOME_LOGO = 100,
    RES_SOUND_ID_HOME_START = 101,
    RES_SOUND_ID_HAIR_TOOL = 154,
    RES_SOUND_ID_HOOF_HIT = 202,
    RES_SOUND_ID_NOSE_MONSTER_DIE = 203,
    RES_SOUND_ID_HORSE_EAT = 301,
    RES_SOUND_ID_HORSE_COMFORTABLE = 302,
    RES_SOUND_ID_HORSE_SPIRIT = 304,
    RES_SOUND_ID_HORSE_FALL = 309,
    RES_SOUND_ID_HORSE_JUMP = 310,
    RES_SOUND_ID_RACE_SUPER = 350,
    RES_SOUND_ID_RACE_COUNTDOWN = 351,
    RES_SOUND_ID_RACE_COIN = 352,
    RES_SOUND_ID_RACE_MAGNET = 353,
    RES_SOUND_ID_RACE_SHIELD = 354,
    RES_SOUND_ID_RACE_SLOW = 355,
    RES_SOUND_ID_RACE_OBSTACLE_HIT = 357,
    RES_SOUND_ID_RACE_SPLASH = 358,
    RES_SOUND_ID_NOSE_MONSTER_1 = 400,  // 400 to 402
    RES_SOUND_ID_UNLOCK_HORSE_MAP = 1008,
    RES_SOUND_ID_VOICE_GOOD_1 = 1009,  // 1009 or 1010
    RES_SOUND_ID_UNLOCK_FOOD = 1011,
    RES_SOUND_ID_VOICE_EAT = 1012,
    RES_SOUND_ID_VOICE_SPEED_1 = 1014,  // 1014 or 1015
    RES_SOUND_ID_UNLOCK_EQUIP = 1016,
    RES_SOUND_ID_HOME_LOGO_VOICE = 1017,
};

class SoundManage : public jor::Singleton<SoundManage, eng::Ref> {
public:
    bool isSoundOn() const { return _soundOn; }
    // Saves the switch. Off: music, the remembered effect and every other effect stop (the
    // remembered one stays remembered). Off to on: music 2 when a default scene is set, else
    // music 1, and a remembered looping effect plays again. No change: nothing happens.
    void setSoundOn(bool on);
    // Non-zero: switching sound on starts music 2 instead of music 1.
    void setDefaultScene(int scene) { _defaultScene = scene; }
    int getDefaultScene() const { return _defaultScene; }

    // Looping background music, replacing the current one; nothing when sound is off.
    void playMusic(int id);
    // Stops the music (its data stays loaded).
    void stopMusic();

    // An effect at pitch 1, pan 0, gain 1. remember: it becomes the remembered effect (with
    // sound off only its id and loop flag are noted); remember and loop: also kept by id in
    // the looping-effects map (the first handle for an id stays).
    void playSound(int id, bool remember = false, bool loop = false);
    // Stops and forgets the remembered effect, then stops every effect.
    void stopSound();
    // With sound on, stops the looping effect kept for the id and drops it from the map;
    // then stops every effect.
    void stopSound(int id);
    // Stops every effect of the looping-effects map, empties it, then stops every effect.
    void stopAllSound();

    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume() const;
    void setEffectsVolume(float volume);

    // Preloads the files of a scene group (music as music, the rest as effects).
    void preLoadByScene(int scene);
    // Unloads the effect files of a scene group (music stays).
    void unLoadByScene(int scene);

    // For tests and diagnostics.
    unsigned getRememberedHandle() const { return _rememberedHandle; }
    int getRememberedID() const { return _rememberedID; }
    bool getRememberedLoop() const { return _rememberedLoop; }
    const std::map<int, unsigned>& getLoopingEffects() const { return _loopingEffects; }

private:
    friend class jor::Singleton<SoundManage, eng::Ref>;
    SoundManage();

    bool _soundOn = true;
    unsigned _rememberedHandle = 0;
    bool _rememberedLoop = false;
    int _rememberedID = 0;
    std::map<int, unsigned> _loopingEffects;
    int _defaultScene = 0;
};
