#pragma once
// One playing sound on a node of its own. A non-looping sound removes its node
// once it has ended (checked every 0.5 s).
#include "engine/Component.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/components/AudioSource.h"

class SoundPlayer : public engine::Component {
    ENGINE_COMPONENT(SoundPlayer)
public:
    engine::AudioSource* audioSource = nullptr;
    static constexpr double autoDestroyWait = 0.5;

    void Play(engine::AudioClipPtr clip, float volume, bool isLoop);
    void FadeOut(float fadeTime);
    void Stop();
    engine::Task AutoDestroy();
};
