#pragma once
// What a recorded run's content is identified by: the game's version and a digest of the texts
// that decide how the campaign plays (the campaign list, the dialog table and every level the
// campaign names), as the resources give them, overrides included. A replay on other content
// would not reach the same places, so it is refused.
#include <string>

namespace core {

class ContentVersion {
public:
    // "<game version>-<16 hex digits>"; needs the engine's text resources.
    static std::string current();
};

} // namespace core
