#pragma once
// The folders resources are searched in, first match wins: hand-made replacements, then what
// the art and sound bake wrote, then the shipped content folder. Empty folders are skipped.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ResourceRoots {
    std::string overrideDir;
    std::string bakedDir;
    std::string contentDir;

    // The folders of the build tree this binary was built in, unless setDefaults chose others
    // (an installed game).
    static ResourceRoots buildDefaults();
    static void setDefaults(ResourceRoots roots);
    // An installed game: the executable in <prefix>/bin and its folders in
    // <prefix>/share/<gameId>/content and .../baked. Nothing when they are not there (a game
    // run from its build tree).
    static std::optional<ResourceRoots> besideExecutable(const std::string& executable, const std::string& gameId);
    // The running process's executable file ("" when the system does not say).
    static std::string runningExecutable();
    // Only a content folder (tests, a content folder given on the command line).
    static ResourceRoots contentOnly(std::string contentDir);
    std::vector<std::string> searchOrder() const;
};

} // namespace engine
