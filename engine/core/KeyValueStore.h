#pragma once
// The persistent key-value store: integers, floats and texts by key, kept in one file of the
// data folder and written with the atomic replacement of common/ (at the end of a frame in
// which something changed, and on save()). Reading a key as another type than it was written
// answers the default.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class KeyValueStore {
public:
    // The store holds a handful of short values; a file far larger is not one it wrote.
    static constexpr uintmax_t MAX_FILE_BYTES = uintmax_t{1} << 20;

    // An empty path keeps the values in memory only.
    explicit KeyValueStore(std::string filePath = "");

    // Replaces the values with the file's; a missing file is an empty store. One that cannot
    // be read, is not a regular file or is over MAX_FILE_BYTES is logged and read as empty
    // (the next save replaces it). A save still on its way to the disk is read as saved.
    void load();
    // Through the game's file writer: once it runs, true as soon as the text is queued.
    bool save();
    void saveIfChanged();

    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    const std::string& filePath() const { return mPath; }

private:
    using Value = std::variant<int, float, std::string>;
    void parse(const std::string& text);
    std::string mPath;
    std::map<std::string, Value, std::less<>> mValues;
    bool mChanged = false;
    bool mSaveFailing = false;
};

} // namespace engine
