#pragma once
// One sound effect on an object of its own: plays its clip once, then destroys the object.
#include <memory>

#include "engine/audio/AudioOutput.h"
#include "engine/scene/Component.h"
#include "engine/scene/Sequence.h"

namespace audio {

class SimpleSoundScript : public engine::Component {
public:
    engine::audio::AudioOutput Output;
    std::shared_ptr<engine::audio::SoundClip> Clip; // still to play
    float Volume = 1.0f;

    void play();
    void play(std::shared_ptr<engine::audio::SoundClip> audioClip);

protected:
    void start() override;

private:
    engine::Sequence playCoroutine(std::shared_ptr<engine::audio::SoundClip> audioClip);
};

} // namespace audio
