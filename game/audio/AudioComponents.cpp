/*
 * Binds the two audio component classes to string keys in the caller's registry; changing a key
 * breaks files that still use it.
 */
#include "game/audio/AudioComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SequenceTask.h" // the components own their sequences
#include "game/audio/MusicScript.h"
#include "game/audio/SimpleSoundScript.h"

namespace audio {

void registerAudioComponents(engine::ComponentRegistry& registry) {
    registry.add<MusicScript>("MusicScript");
    registry.add<SimpleSoundScript>("SimpleSoundScript");
}

} // namespace audio
