#pragma once
// A data folder held in memory, for the fuzz targets of the parsers that read through the
// game's storage (the profile list, saved games). Files kept aside stay under their new name, so
// a target can tell a rejected file from a read one.
#include <map>
#include <string>

#include "game/core/FileSystem.h"

namespace fuzzing {

class MemoryFileSystem : public core::FileSystem {
public:
    using core::FileSystem::save;

    std::map<std::string, std::string> Files;
    int KeptAside = 0;

    void init() override {}
    void release() override {}
    bool save(const std::string& filename, std::string_view text) override;
    std::string load(bool streaming, const std::string& filename) override;
    bool exists(bool streaming, const std::string& filename) const override;
    std::optional<std::string> resolve(bool streaming, const std::string& filename) const override;
    bool createFolder(const std::string& name) override;
    bool removeFolder(const std::string& name) override;
    std::string keepAside(const std::string& filename, std::string_view reason) override;
};

} // namespace fuzzing
