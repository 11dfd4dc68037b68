#include "game/core/GenericFileSystem.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "common/AtomicFile.h"
#include "common/DataFile.h"
#include "common/FileWriter.h"
#include "common/Log.h"
#include "common/TextResources.h"

namespace core {
namespace {
namespace fs = std::filesystem;

// A name as it can be shown in the log: control characters (a NUL above all) become '?'.
std::string printable(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return out;
}

const char* unsafeReason(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name.find('\0') != std::string_view::npos) return "the name holds a NUL";
    if (name.front() == '/') return "the name is absolute";
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return "the name leaves its folder";
        start = end + 1;
    }
    return nullptr;
}

std::string stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

} // namespace

GenericFileSystem::GenericFileSystem(std::string dataFolder, std::string contentFolder)
    : mDataFolder(std::move(dataFolder)), mContentFolder(std::move(contentFolder)) {}

void GenericFileSystem::init() {
    common::Log::line("GenericFileSystem: mounting");
    removeUnfinishedSaves();
}

void GenericFileSystem::removeUnfinishedSaves() {
    // A save that was cut off (the game killed, the power gone) before its rename leaves its
    // temporary file behind while the real file stays whole; without this they pile up. Files
    // of a process that still runs (another copy of the game) are left alone.
    std::error_code ec;
    if (!fs::is_directory(mDataFolder, ec)) return;
    std::vector<fs::path> stale;
    for (auto it = fs::recursive_directory_iterator(mDataFolder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const auto pid = common::AtomicFile::writerOf(it->path().filename().string());
        if (!pid || *pid == ::getpid()) continue;
        if (::kill(*pid, 0) == 0 || errno != ESRCH) continue;
        stale.push_back(it->path());
    }
    for (const fs::path& file : stale) {
        const std::string name = fs::relative(file, mDataFolder, ec).string();
        if (fs::remove(file, ec))
            common::logf("GenericFileSystem: removed %s, left by a save that did not finish", name.c_str());
    }
}

void GenericFileSystem::release() {
    common::FileWriter::shared().drain();
    common::Log::line("GenericFileSystem: unmounting");
}

std::optional<std::string> GenericFileSystem::resolve(bool streaming, const std::string& filename) const {
    if (const char* why = unsafeReason(filename)) {
        common::logf("GenericFileSystem: refused file name \"%s\": %s", printable(filename).c_str(), why);
        return std::nullopt;
    }
    return (streaming ? mContentFolder : mDataFolder) + "/" + filename;
}

std::string GenericFileSystem::linkOnTheWay(const std::string& name, bool withLast) const {
    for (size_t end = name.find('/'); end != std::string::npos || withLast; end = name.find('/', end + 1)) {
        const std::string part = end == std::string::npos ? name : name.substr(0, end);
        struct stat st {};
        if (!part.empty() && ::lstat((mDataFolder + "/" + part).c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return part;
        if (end == std::string::npos) break;
    }
    return {};
}

bool GenericFileSystem::writableThrough(const std::string& name, bool withLast, const char* what) const {
    const std::string link = linkOnTheWay(name, withLast);
    if (link.empty()) return true;
    common::logf("GenericFileSystem: cannot %s %s: %s is a link, and the game writes through none", what,
                 printable(name).c_str(), printable(link).c_str());
    return false;
}

bool GenericFileSystem::save(const std::string& filename, std::string_view text) {
    const auto path = resolve(false, filename);
    if (!path || !writableThrough(filename, false, "save")) return false;
    std::error_code ec;
    // The data folder itself is made here, on the first save.
    fs::create_directories(fs::path(*path).parent_path(), ec);
    if (ec) {
        common::logf("GenericFileSystem: cannot save %s: %s", filename.c_str(), ec.message().c_str());
        return false;
    }
    return common::FileWriter::shared().write(*path, text, "GenericFileSystem: cannot save " + filename);
}

std::string GenericFileSystem::load(bool streaming, const std::string& filename) {
    const auto path = resolve(streaming, filename);
    if (!path) return {};
    if (!streaming)
        if (auto text = common::FileWriter::shared().pending(*path)) return std::move(*text); // on its way to the disk
    // The callers take a file that gives no text for a missing one and may save over it: a
    // data-folder file that cannot be read, or is far too large to be one of the game's, is
    // moved aside so that it survives. What is not a file at all (a FIFO, a device) counts as
    // missing; the next save replaces it.
    auto file = common::DataFile::read(*path, MAX_FILE_BYTES);
    switch (file.status) {
    case common::DataFile::Status::Ok: return std::move(file.text);
    case common::DataFile::Status::Missing: return {};
    case common::DataFile::Status::NotRegular:
        common::logf("GenericFileSystem: %s is not a regular file; read as missing", printable(filename).c_str());
        return {};
    case common::DataFile::Status::TooLarge:
        common::logf("GenericFileSystem: %s is too large to read (over %ju bytes)", printable(filename).c_str(),
                     MAX_FILE_BYTES);
        if (!streaming) keepAside(filename, "is too large");
        return {};
    case common::DataFile::Status::Unreadable: break;
    }
    common::logf("GenericFileSystem: cannot read %s: %s", printable(filename).c_str(), file.error.c_str());
    if (!streaming) keepAside(filename, "cannot be read");
    return {};
}

bool GenericFileSystem::exists(bool streaming, const std::string& filename) const {
    const auto path = resolve(streaming, filename);
    if (!path) return false;
    if (!streaming && common::FileWriter::shared().pending(*path)) return true;
    std::error_code ec;
    return fs::exists(*path, ec);
}

bool GenericFileSystem::createFolder(const std::string& name) {
    const auto path = resolve(false, name);
    if (!path || !writableThrough(name, true, "create folder")) return false;
    std::error_code ec;
    fs::create_directories(*path, ec);
    if (ec) common::logf("GenericFileSystem: cannot create folder %s: %s", name.c_str(), ec.message().c_str());
    return fs::is_directory(*path, ec);
}

bool GenericFileSystem::removeFolder(const std::string& name) {
    // A link in the name's place is removed itself, never what it points to.
    const auto path = resolve(false, name);
    if (!path || !writableThrough(name, false, "delete folder")) return false;
    common::FileWriter::shared().drain(); // nothing queued may land in it afterwards
    std::error_code ec;
    fs::remove_all(*path, ec);
    if (ec) common::logf("GenericFileSystem: cannot delete folder %s: %s", name.c_str(), ec.message().c_str());
    return !fs::exists(*path, ec);
}

std::string GenericFileSystem::keepAside(const std::string& filename, std::string_view reason) {
    const auto path = resolve(false, filename);
    if (!path || !writableThrough(filename, false, "keep aside")) return {};
    common::FileWriter::shared().drain(); // what is moved aside is what was saved last
    std::error_code ec;
    if (!fs::exists(*path, ec)) return {};
    const std::string base = filename + ".corrupt-" + stamp();
    std::string aside = base;
    for (int n = 2; exists(false, aside); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(*path, mDataFolder + "/" + aside, ec);
    if (ec) {
        common::logf("GenericFileSystem: cannot keep %s aside: %s", filename.c_str(), ec.message().c_str());
        return {};
    }
    common::logf("GenericFileSystem: %s %.*s; kept aside as %s", filename.c_str(), static_cast<int>(reason.size()),
                 reason.data(), aside.c_str());
    return aside;
}

} // namespace core
