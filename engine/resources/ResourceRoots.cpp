/*
 * Picks the folder set for resource searches and turns it into an ordered list. A set stored by
 * setDefaults replaces the compiled-in build-tree folders for later buildDefaults calls; sets
 * already handed out are copies and keep their values.
 */
#include "engine/resources/ResourceRoots.h"

#include <filesystem>

namespace engine {

namespace {
// The static is made on first call, so it is ready even for code running during static
// initialisation.
std::optional<ResourceRoots>& chosenDefaults() {
    static std::optional<ResourceRoots> roots;
    return roots;
}
} // namespace

ResourceRoots ResourceRoots::buildDefaults() {
    if (const auto& chosen = chosenDefaults()) return *chosen;
    return {GAME_OVERRIDE_DIR, GAME_BAKED_DIR, GAME_CONTENT_DIR};
}

void ResourceRoots::setDefaults(ResourceRoots roots) { chosenDefaults() = std::move(roots); }

std::optional<ResourceRoots> ResourceRoots::besideExecutable(const std::string& executable, const std::string& gameId) {
    namespace fs = std::filesystem;
    if (executable.empty()) return std::nullopt;
    std::error_code ec;
    // Links are resolved first, so a link elsewhere still leads to the real bin folder:
    // /opt/g/bin/run with gameId "g" gives /opt/g/share/g.
    const fs::path bin = fs::weakly_canonical(fs::path(executable), ec).parent_path();
    if (ec || bin.filename() != "bin") return std::nullopt;
    const fs::path share = bin.parent_path() / "share" / gameId;
    // Both folders must exist; an error counts as absent.
    if (!fs::is_directory(share / "content", ec) || !fs::is_directory(share / "baked", ec)) return std::nullopt;
    return ResourceRoots{"", (share / "baked").string(), (share / "content").string()};
}

std::string ResourceRoots::runningExecutable() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

ResourceRoots ResourceRoots::contentOnly(std::string contentDir) { return {"", "", std::move(contentDir)}; }

std::vector<std::string> ResourceRoots::searchOrder() const {
    std::vector<std::string> order;
    for (const std::string* d : {&overrideDir, &bakedDir, &contentDir}) {
        if (!d->empty()) order.push_back(*d);
    }
    return order;
}

} // namespace engine
