#include "game/story/StoryComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SequenceTask.h" // the components own their sequences
#include "game/story/CharacterScript.h"
#include "game/story/ClickToContinueScript.h"
#include "game/story/NewspaperSceneScript.h"

namespace story {

void registerStoryComponents(engine::ComponentRegistry& registry) {
    registry.add<CharacterScript>("CharacterScript");
    registry.add<NewspaperSceneScript>("NewspaperSceneScript");
    registry.add<ClickToContinueScript>("ClickToContinueScript");
}

} // namespace story
