#pragma once
// Where text resources ("levelmobile/03", "dialog", "loc/en") come from. The engine backs it
// with its resource search; tests back it with a folder or a table in memory.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace common {

class TextResources {
public:
    virtual ~TextResources() = default;
    // The text of the resource at a path without extension; nullopt when there is none.
    virtual std::optional<std::string> loadText(std::string_view path) = 0;

    // The source the game reads from; null when none is set. Not owned.
    static TextResources* active();
    static void setActive(TextResources* source);
    // loadText on the active source; nullopt without one.
    static std::optional<std::string> load(std::string_view path);
};

// Resources in a folder: path + ".xml", then + ".txt", then the bare path.
class FolderTextResources : public TextResources {
public:
    explicit FolderTextResources(std::string folder);
    std::optional<std::string> loadText(std::string_view path) override;

private:
    std::string mFolder;
};

// Resources in memory, for tests.
class MemoryTextResources : public TextResources {
public:
    void set(std::string path, std::string text);
    std::optional<std::string> loadText(std::string_view path) override;

private:
    std::map<std::string, std::string, std::less<>> mTexts;
};

// Reads a whole file; nullopt when it cannot be opened.
std::optional<std::string> readWholeFile(const std::string& path);

} // namespace common
