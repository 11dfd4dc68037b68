/*
 * Clip holds a sound only until playback begins: play() moves it into the sequence, so a start()
 * that runs afterwards finds null and doesn't play it twice.
 */
#include "game/audio/SimpleSoundScript.h"

#include "engine/scene/Waits.h"
#include "engine/scene/World.h"

namespace audio {

void SimpleSoundScript::start() {
    if (Clip) play();
}

void SimpleSoundScript::play() {
    if (!Clip) return;
    startSequence(playCoroutine(std::move(Clip)));
    Clip.reset();
}

void SimpleSoundScript::play(std::shared_ptr<engine::audio::SoundClip> audioClip) {
    Clip = std::move(audioClip);
    play();
}

engine::Sequence SimpleSoundScript::playCoroutine(std::shared_ptr<engine::audio::SoundClip> audioClip) {
    // Read before the move below, which leaves audioClip null.
    const float length = static_cast<float>(audioClip->lengthSeconds());
    Output.setClip(std::move(audioClip));
    Output.setVolume(Volume);
    Output.play();
    co_await engine::waitSeconds(length);
    world().destroy(gameObject());
}

} // namespace audio
