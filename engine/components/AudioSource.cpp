/*
 * Keeps at most one voice per source, with 0 meaning none; volume and loop are stored for the next
 * Play and also passed to the current voice.
 */
#include "engine/components/AudioSource.h"

#include "engine/Audio.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource);

void AudioSource::SetVolume(float v) {
    volume_ = v;
    if (voice_) Audio::Out().SetVolume(voice_, v);
}

void AudioSource::SetLoop(bool l) {
    loop = l;
    if (voice_) Audio::Out().SetLoop(voice_, l);
}

void AudioSource::Play() {
    // Otherwise the earlier voice's id would be overwritten and Stop couldn't reach it.
    Stop();
    voice_ = Audio::Out().Play(clip, loop, volume_);
}

void AudioSource::Stop() {
    if (voice_) Audio::Out().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const { return voice_ && Audio::Out().IsPlaying(voice_); }

}  // namespace engine
