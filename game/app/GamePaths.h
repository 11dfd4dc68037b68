#pragma once
// Where the game keeps its files. The data folder is $XDG_DATA_HOME/<game id> (by default
// ~/.local/share/<game id>); the content folder is given by the caller (the executable passes
// the content directory it was built with). Either is overridden by the environment
// (MOSSBROOK_DATA_DIR, MOSSBROOK_CONTENT_DIR) and, above that, by the command line
// (--data-dir DIR, --content-dir DIR, or --data-dir=DIR). The data folder is created by the
// storage on its first save.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace core {

class GamePaths {
public:
    using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

    std::string DataFolder;
    std::string ContentFolder;

    // args are the command-line arguments after the program name; others than the two
    // options are left alone.
    static GamePaths resolve(const std::vector<std::string>& args, const std::string& defaultContentFolder,
                             const EnvLookup& env = processEnvironment);
    static std::optional<std::string> processEnvironment(const char* name);
};

} // namespace core
