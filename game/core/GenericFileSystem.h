#pragma once
// Files in real folders: the data folder (written) and the content folder (read only). Every
// name is resolved inside its folder; one that is empty, absolute, holds a ".." component or a
// NUL is refused with a log line, so no name can reach a file outside the two folders. Saves
// go through the game's file writer (common::FileWriter: atomic replaces, off the frame thread
// once it runs), and a data-folder read or existence check sees a save still on its way. Nothing is written through a
// link inside the data folder: a name whose folders below the data folder include a link is refused for saving,
// creating, removing and keeping aside (a link in the place of the file itself is replaced by the save).
#include <cstdint>

#include "game/core/FileSystem.h"

namespace core {

class GenericFileSystem : public FileSystem {
public:
    // The largest file load() reads: far above any profile list, saved game or cached picture.
    static constexpr uintmax_t MAX_FILE_BYTES = uintmax_t{64} << 20;

    GenericFileSystem(std::string dataFolder, std::string contentFolder);

    using FileSystem::save;

    void init() override;
    void release() override;
    bool save(const std::string& filename, std::string_view text) override;
    std::string load(bool streaming, const std::string& filename) override;
    bool exists(bool streaming, const std::string& filename) const override;
    std::optional<std::string> resolve(bool streaming, const std::string& filename) const override;
    bool createFolder(const std::string& name) override;
    bool removeFolder(const std::string& name) override;
    std::string keepAside(const std::string& filename, std::string_view reason) override;

    const std::string& dataFolder() const { return mDataFolder; }
    const std::string& contentFolder() const { return mContentFolder; }

private:
    void removeUnfinishedSaves();
    // The first folder of the name, below the data folder, that is a link ("" when none is);
    // withLast also looks at the name's last part.
    std::string linkOnTheWay(const std::string& name, bool withLast) const;
    // False, with a log line, when writing to the name would go through a link.
    bool writableThrough(const std::string& name, bool withLast, const char* what) const;

    std::string mDataFolder;
    std::string mContentFolder;
};

} // namespace core
