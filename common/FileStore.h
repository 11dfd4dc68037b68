#pragma once
// The storage the model saves whole files through (a level written by the level editor, the
// saved game). The game's file system implements it and registers itself as the active store.
#include <optional>
#include <string>
#include <string_view>

namespace common {

class FileStore {
public:
    virtual ~FileStore() = default;
    // Replaces the file of that name in the data folder; false (and a log line) on failure.
    virtual bool saveFile(const std::string& name, std::string_view text) = 0;
    // The file's text, nullopt when it is missing.
    virtual std::optional<std::string> loadFile(const std::string& name) = 0;

    static FileStore* active(); // not owned; null when none is set
    static void setActive(FileStore* store);
};

} // namespace common
