#pragma once
// The folders resources are searched in, first match wins: hand-made replacements, then what
// the art and sound bake wrote, then the shipped content folder. Empty folders are skipped.
#include <string>
#include <vector>

namespace engine {

struct ResourceRoots {
    std::string overrideDir;
    std::string bakedDir;
    std::string contentDir;

    // The folders of the build tree this binary was built in.
    static ResourceRoots buildDefaults();
    // Only a content folder (tests, a content folder given on the command line).
    static ResourceRoots contentOnly(std::string contentDir);
    std::vector<std::string> searchOrder() const;
};

} // namespace engine
