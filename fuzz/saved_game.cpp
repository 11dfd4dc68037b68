// Feeds any bytes to the saved-game reader as the selected profile's file. A game that loads has
// a level to play; saved and read again it gives back what the first save wrote. A game that does
// not load is set aside, never read as a new one over the old file.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/support/MemoryFileSystem.h"
#include "fuzz/support/QuietLog.h"
#include "game/core/FileSystem.h"
#include "game/core/GameFlow.h"

namespace {

constexpr const char* PROFILE = "0000101";

std::string savedGame(core::GameFlow& flow, fuzzing::MemoryFileSystem& storage) {
    if (!flow.saveGame()) std::abort();
    return storage.Files.at(PROFILE);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    model::Layout::TileIdCounter = 1024;
    auto owned = std::make_unique<fuzzing::MemoryFileSystem>();
    fuzzing::MemoryFileSystem& storage = *owned;
    core::FileSystem::setImpl(std::move(owned));
    storage.Files[PROFILE] = std::string(reinterpret_cast<const char*>(data), size);

    core::GameFlow flow;
    flow.ProfileMgr.CurrentProfile = PROFILE;
    if (flow.loadGame()) {
        if (!flow.Level.currentLayout()) std::abort();
        const std::string first = savedGame(flow, storage);
        core::GameFlow again;
        again.ProfileMgr.CurrentProfile = PROFILE;
        if (!again.loadGame() || savedGame(again, storage) != first) std::abort();
        (void)again.IsStarted();
        (void)again.IsCompleted();
        (void)again.Cheater();
    }
    core::FileSystem::setImpl(nullptr);
    return 0;
}
