#pragma once
// The one storage layer every file of the game goes through: the private data folder (profile
// list, saved games, picture cache) and the read-only content folder. One implementation is
// active at a time; it also serves the model's saves as the active common::FileStore.
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/FileStore.h"

namespace core {

class FileSystem : public common::FileStore {
public:
    ~FileSystem() override;

    virtual void init() = 0;
    virtual void release() = 0;
    // Reads the whole stream from its start and saves it as text.
    virtual bool save(const std::string& filename, std::istream& stream);
    // Replaces the data-folder file; false (and a log line) on failure.
    virtual bool save(const std::string& filename, std::string_view text) = 0;
    // Content folder (streaming) or data folder; "" when the file is missing.
    virtual std::string load(bool streaming, const std::string& filename) = 0;
    virtual std::string getNickname() const;
    // The menus offer a choice of profiles only when the platform gives no nickname.
    bool UserSelectionAvailable() const { return getNickname().empty(); }

    // Whether a file or folder of that name exists in the content folder (streaming) or the
    // data folder.
    virtual bool exists(bool streaming, const std::string& filename) const = 0;
    // The full path of a name inside the content or data folder; nullopt for an unsafe name.
    virtual std::optional<std::string> resolve(bool streaming, const std::string& filename) const = 0;
    // Creates a folder (and its parents) in the data folder.
    virtual bool createFolder(const std::string& name) = 0;
    // Deletes a data-folder folder with everything in it; true when it is gone afterwards.
    virtual bool removeFolder(const std::string& name) = 0;
    // Moves a damaged data-folder file out of the way (as name + ".corrupt-<date>") so that the
    // next save cannot destroy what may still be recovered by hand. Answers the new name, ""
    // when nothing was moved. Logs the reason.
    virtual std::string keepAside(const std::string& filename, std::string_view reason) = 0;

    // common::FileStore
    bool saveFile(const std::string& name, std::string_view text) override;
    std::optional<std::string> loadFile(const std::string& name) override;

    // The active storage; a NoneFileSystem until one is set, so callers never meet a null.
    static FileSystem& Impl();
    static bool hasImpl();
    // Takes ownership and registers the storage as the active common::FileStore; null
    // removes it.
    static void setImpl(std::unique_ptr<FileSystem> fs);
};

} // namespace core
