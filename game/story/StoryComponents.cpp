/*
 * Fills the component registry with the story scenes' six component types, each under a string.
 */
#include "game/story/StoryComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SequenceTask.h" // the components own their sequences
#include "game/story/CharacterScript.h"
#include "game/story/ClickToContinueScript.h"
#include "game/story/IntroScript.h"
#include "game/story/NewspaperSceneScript.h"
#include "game/story/SimpleCommentScript.h"
#include "game/story/StellaSparkScript.h"

namespace story {

// The strings are the names scene files use, so a renamed class has to keep its string or the
// files that carry it change too.
void registerStoryComponents(engine::ComponentRegistry& registry) {
    registry.add<CharacterScript>("CharacterScript");
    registry.add<NewspaperSceneScript>("NewspaperSceneScript");
    registry.add<ClickToContinueScript>("ClickToContinueScript");
    registry.add<SimpleCommentScript>("SimpleCommentScript");
    registry.add<StellaSparkScript>("StellaSparkScript");
    registry.add<IntroScript>("IntroScript");
}

} // namespace story
