#pragma once
// Plays one clip on its node; stops when the node goes.
#include "engine/Component.h"
#include "engine/Registry.h"
#include "engine/Resources.h"

namespace engine {

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    AudioClipPtr clip;
    bool loop = false;
    void SetVolume(float v);
    float volume() const { return volume_; }
    void SetLoop(bool l);
    void Play();
    void Stop();
    bool isPlaying() const;
    void OnDestroy() override { Stop(); }

private:
    float volume_ = 1;
    uint64_t voice_ = 0;
};

}  // namespace engine
