/*
 * Plays music and effects through SoundPlayer nodes under one node that is kept across scenes.
 * Initialize has to come first, as it makes that parent and reads the saved switch. BGM and SE map
 * a file name to its current player; a stop fades the player and takes it out of its map, which
 * frees the name for a new start. The on/off switch sets the master volume and stops no player.
 */
#include "frame/Sound.h"

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/store/KeyValueStore.h"

engine::NodeHandle Sound::parent;
std::map<std::string, engine::Ref<SoundPlayer>> Sound::BGM;
std::map<std::string, engine::Ref<SoundPlayer>> Sound::SE;
bool Sound::isInitialized = false;
bool Sound::isEnable_ = true;
std::string Sound::music_;
float Sound::musicVolume_ = 1;

void Sound::Initialize() {
    if (isInitialized) return;
    engine::World* world = engine::World::Current();
    engine::Node* root = world->CreateNode("Sound");
    parent = root->handle();
    world->KeepAcrossScenes(root);
    BGM.clear();
    SE.clear();
    music_.clear();
    isEnable_ = engine::SaveStore().Get("Sound_enable", 1) == 1;
    if (!isEnable_) engine::Audio::Out().SetMasterVolume(0);
    isInitialized = true;
}

SoundPlayer* Sound::NewPlayer(const std::string& nodeName) {
    engine::Node* n = engine::World::Current()->CreateNode(nodeName, parent.get());
    return n->AddComponent<SoundPlayer>();
}

void Sound::PlayBGM(const std::string& fileName, float volume) {
    // Noted before the early return and kept by StopBGM, so RestoreMusic still knows the music
    // after everything was stopped.
    music_ = fileName;
    musicVolume_ = volume;
    if (BGM.count(fileName)) return;  // that music keeps playing undisturbed
    StopBGM(0.2f);
    SoundPlayer* player = NewPlayer("BGM_" + fileName);
    BGM[fileName] = player;
    player->Play(engine::Resources::LoadClip("Sounds/BGM/" + fileName), volume, true);
}

void Sound::StopBGM(float fadeTime) {
    // The map is emptied before the fades start, so the same name can be played again while its
    // old player is still fading.
    auto players = std::move(BGM);
    BGM.clear();
    for (auto& [name, player] : players)
        if (auto* p = player.get()) p->FadeOut(fadeTime);
}

void Sound::PlaySE(const std::string& fileName, float volume) {
    StopSE(fileName);  // the same effect is cut off; different effects overlap
    SoundPlayer* player = NewPlayer("SE_" + fileName);
    SE[fileName] = player;
    player->Play(engine::Resources::LoadClip("Sounds/SE/" + fileName), volume, false);
}

void Sound::StopSE(const std::string& fileName) {
    auto it = SE.find(fileName);
    if (it == SE.end()) return;
    // The Ref reads null once its player is gone, as happens when an effect has ended and removed
    // its node.
    if (auto* p = it->second.get()) p->FadeOut(0.5f);
    SE.erase(it);
}

void Sound::StopAllSE() {
    auto players = std::move(SE);
    SE.clear();
    for (auto& [name, player] : players)
        if (auto* p = player.get()) p->FadeOut(0.5f);
}

void Sound::RestoreMusic() {
    // While that music is still in BGM, PlayBGM finds its name there and starts nothing.
    if (!music_.empty()) PlayBGM(music_, musicVolume_);
}

void Sound::StopAllSound() {
    StopBGM(0.5f);
    StopAllSE();
}

void Sound::SetSoundEnable() {
    isEnable_ = true;
    engine::Audio::Out().SetMasterVolume(1);
    engine::Log("音出る");
    engine::SaveStore().Set("Sound_enable", 1);
}

void Sound::SetSoundDisable() {
    isEnable_ = false;
    engine::Audio::Out().SetMasterVolume(0);
    engine::Log("音出ない");
    engine::SaveStore().Set("Sound_enable", 0);
}
