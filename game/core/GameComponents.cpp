/*
 * Binds component classes from the core, audio and UI code to text names in the caller's registry.
 * Lookup goes by the text, so a renamed class has to keep its old name here.
 */
#include "game/core/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SequenceTask.h"
#include "game/audio/MusicScript.h"
#include "game/audio/SimpleSoundScript.h"
#include "game/core/GameScript.h"
#include "game/core/InitScript.h"
#include "game/core/PlaceholderScript.h"
#include "game/core/SplashPlaneScript.h"
#include "game/core/SplashScript.h"
#include "game/ui/CursorScript.h"

namespace game {

void registerComponents(engine::ComponentRegistry& registry) {
    // These two entries repeat those of core::registerCoreComponents, so this call covers them
    // too.
    registry.add<core::GameScript>("GameScript");
    registry.add<core::InitScript>("InitScript");
    registry.add<core::PlaceholderScript>("PlaceholderScript");
    registry.add<core::SplashScript>("SplashScript");
    registry.add<core::SplashPlaneScript>("SplashPlaneScript");
    registry.add<audio::MusicScript>("MusicScript");
    registry.add<audio::SimpleSoundScript>("SimpleSoundScript");
    registry.add<ui::CursorScript>("CursorScript");
}

} // namespace game
