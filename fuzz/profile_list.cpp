// Feeds any bytes to the profile list reader as the data-folder file "data". A list that loads
// is saved and read again, twice: what the game wrote always reads again, and from the second
// save on nothing changes, so no save loses a profile, a setting or a score. (The first save may
// change what the player's file held: bytes that are not UTF-8 are written as U+FFFD, and the
// settings in the order of their names.) A new profile can then be made in the list.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/support/MemoryFileSystem.h"
#include "fuzz/support/QuietLog.h"
#include "game/core/FileSystem.h"
#include "game/core/ProfileMgr.h"

namespace {

std::string savedList(core::ProfileMgr& profiles, fuzzing::MemoryFileSystem& storage) {
    if (!profiles.save()) std::abort();
    return storage.Files.at(core::ProfileMgr::LISTFILE);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    auto owned = std::make_unique<fuzzing::MemoryFileSystem>();
    fuzzing::MemoryFileSystem& storage = *owned;
    core::FileSystem::setImpl(std::move(owned));
    storage.Files[core::ProfileMgr::LISTFILE] = std::string(reinterpret_cast<const char*>(data), size);

    core::ProfileMgr profiles;
    if (profiles.load()) {
        if (profiles.getProfileCount() > core::ProfileMgr::MAXPROFILES) std::abort();
        savedList(profiles, storage);
        core::ProfileMgr read;
        if (!read.load()) std::abort();
        const std::string second = savedList(read, storage);
        core::ProfileMgr again;
        if (!again.load() || savedList(again, storage) != second) std::abort();
        if (again.getProfileCount() < core::ProfileMgr::MAXPROFILES) {
            const core::ProfileMgr::ProfileData* made = again.createProfile(again.getFreePlayerName());
            if (made && !core::ProfileMgr::isPlainName(made->FileName)) std::abort();
        }
        for (int i = 0; i < again.getProfileCount(); ++i) {
            again.selectProfile(i);
            (void)again.getInt("sound");
            (void)again.getTotalBestResult(0);
        }
    }
    core::FileSystem::setImpl(nullptr);
    return 0;
}
