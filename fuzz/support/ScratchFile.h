#pragma once
// One file of this process for the parsers that open a path (the key-value store, the device
// id, the replay file): each input is written over it before the parser reads it. It lives in
// /dev/shm where there is one, so millions of inputs never touch a disk.
#include <string>
#include <string_view>

namespace fuzzing {

class ScratchFile {
public:
    // name: the file's name inside this process's own scratch folder.
    explicit ScratchFile(std::string_view name);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Replaces the file's bytes; aborts when it cannot (the target would test nothing).
    void write(std::string_view bytes) const;
    const std::string& folder() const { return mFolder; }
    const std::string& path() const { return mPath; }

private:
    std::string mFolder;
    std::string mPath;
};

} // namespace fuzzing
