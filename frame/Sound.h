#pragma once
// The game's sound: one looping music at a time, any number of effects that
// end by themselves, and the saved on/off switch. Each playing sound is a node
// "BGM_<name>" or "SE_<name>" with a SoundPlayer, under the persistent "Sound".
#include <map>
#include <string>

#include "engine/Handle.h"
#include "frame/SoundPlayer.h"

class Sound {
public:
    static engine::NodeHandle parent;
    static std::map<std::string, engine::Ref<SoundPlayer>> BGM;
    static std::map<std::string, engine::Ref<SoundPlayer>> SE;
    static constexpr float masterVolume = 1.0f;
    static bool isInitialized;

    static void Initialize();
    static void PlayBGM(const std::string& fileName, float volume);
    static void StopBGM(float fadeTime);
    static void PlaySE(const std::string& fileName, float volume);
    static void StopSE(const std::string& fileName);
    static void StopAllSE();
    static void StopAllSound();
    // Starts again the music last asked for (a full-screen advert stopped
    // it): the music of the screen showing now, whichever that is.
    static void RestoreMusic();
    static void SetSoundEnable();
    static void SetSoundDisable();
    static bool isEnable() { return isEnable_; }

private:
    static SoundPlayer* NewPlayer(const std::string& nodeName);
    static bool isEnable_;
    static std::string music_;  // the music last asked for, "" before any
    static float musicVolume_;
};
