/*
 * Settles the data folder and the content folder independently, each from the first source that
 * gives a value: option, then environment, then default. An empty option or variable counts as not
 * given and falls through to the next source. Nothing here creates a folder or checks that it
 * exists.
 */
#include "game/app/GamePaths.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include "common/Log.h"

namespace core {
namespace {

// The last occurrence wins: "--data-dir a --data-dir=b" gives "b". A bare option at the very end
// is logged and leaves an earlier value standing.
std::optional<std::string> option(const std::vector<std::string>& args, const std::string& name) {
    std::optional<std::string> found;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == name) {
            if (i + 1 < args.size()) {
                found = args[++i];
            } else {
                common::logf("%s needs a folder; ignored", name.c_str());
            }
        } else if (args[i].rfind(name + "=", 0) == 0) {
            found = args[i].substr(name.size() + 1);
        }
    }
    // An empty last value also drops earlier ones, so "--data-dir a --data-dir=" goes on to the
    // environment.
    if (found && found->empty()) found.reset();
    return found;
}

std::optional<std::string> nonEmpty(std::optional<std::string> v) {
    if (v && v->empty()) return std::nullopt;
    return v;
}

// Without HOME the user database is asked; the current folder is the last resort.
std::string homeFolder(const GamePaths::EnvLookup& env) {
    if (auto home = nonEmpty(env("HOME"))) return *home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return ".";
}

} // namespace

std::optional<std::string> GamePaths::processEnvironment(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

GamePaths GamePaths::resolve(const std::vector<std::string>& args, const std::string& defaultContentFolder,
                             const EnvLookup& env) {
    GamePaths p;
    if (auto dir = option(args, "--data-dir")) {
        p.DataFolder = *dir;
    } else if (auto dir = nonEmpty(env("MOSSBROOK_DATA_DIR"))) {
        p.DataFolder = *dir;
    } else {
        // A relative XDG_DATA_HOME is invalid and must be ignored.
        auto xdg = nonEmpty(env("XDG_DATA_HOME"));
        const std::string base = (xdg && xdg->front() == '/') ? *xdg : homeFolder(env) + "/.local/share";
        p.DataFolder = base + "/" GAME_ID;
    }
    if (auto dir = option(args, "--content-dir")) {
        p.ContentFolder = *dir;
    } else if (auto dir = nonEmpty(env("MOSSBROOK_CONTENT_DIR"))) {
        p.ContentFolder = *dir;
    } else {
        p.ContentFolder = defaultContentFolder;
    }
    return p;
}

} // namespace core
