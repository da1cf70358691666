/*
 * Plays one clip through an AudioSource added to the player's own node. Looping sounds last until
 * FadeOut or Stop; for others Play starts a task that polls the source and destroys the node after
 * the end.
 */
#include "frame/SoundPlayer.h"

#include "engine/World.h"
#include "frame/Sound.h"

void SoundPlayer::Play(engine::AudioClipPtr clip, float volume, bool isLoop) {
    audioSource = node().AddComponent<engine::AudioSource>();
    audioSource->loop = isLoop;
    audioSource->clip = std::move(clip);
    audioSource->SetVolume(Sound::masterVolume * volume);
    audioSource->Play();
    if (!isLoop) StartTask(AutoDestroy());
}

// Checks first, then waits: an effect of 1.2 s is checked at about 0, 0.5, 1.0 and 1.5 s, and goes
// at the last.
engine::Task SoundPlayer::AutoDestroy() {
    for (;;) {
        if (!audioSource->isPlaying()) {
            engine::World::Current()->Destroy(&node());
            co_return;
        }
        co_await engine::Seconds(autoDestroyWait);
    }
}

// The level is not ramped: a fade stops at once.
void SoundPlayer::FadeOut(float) { Stop(); }

void SoundPlayer::Stop() {
    // Null until Play has run; then only the node is removed.
    if (audioSource) {
        audioSource->SetLoop(false);
        audioSource->Stop();
    }
    engine::World::Current()->Destroy(&node());
}
