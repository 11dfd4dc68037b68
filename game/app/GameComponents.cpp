/*
 * Fills the engine's component registry one game folder at a time, then gives the core code a
 * callback through which it sets the sound manager's volume without calling the audio code
 * directly.
 */
#include "game/app/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SequenceTask.h" // the components own their sequences
#include "game/audio/AudioComponents.h"
#include "game/audio/SoundManager.h"
#include "game/board/BoardComponents.h"
#include "game/core/CoreComponents.h"
#include "game/core/GameScript.h"
#include "game/ispy/IspyComponents.h"
#include "game/proc/ProcComponents.h"
#include "game/services/ServicesComponents.h"
#include "game/splash/SplashComponents.h"
#include "game/story/StoryComponents.h"
#include "game/ui/UiComponents.h"

namespace game {

// Has to run before the first scene loads, because scene files name their components by what is
// registered here; main calls it once the engine is set up.
void registerComponents(engine::ComponentRegistry& registry) {
    proc::registerProcComponents(registry);
    core::registerCoreComponents(registry);
    core::registerSplashComponents(registry);
    audio::registerAudioComponents(registry);
    ui::registerUiComponents(registry);
    board::registerBoardComponents(registry);
    story::registerStoryComponents(registry);
    ispy::registerIspyComponents(registry);
    services::registerServicesComponents(registry);
    // The root reads the effects volume from the profile; the sound manager plays at it.
    core::GameScript::setEffectsVolumeSetter([](float volume) { audio::SoundManager::Volume = volume; });
}

} // namespace game
