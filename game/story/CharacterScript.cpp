#include "game/story/CharacterScript.h"

namespace story {

// Until the character is drawn, a dialog ends on its first tap.
bool CharacterScript::onClick() { return true; }

} // namespace story
