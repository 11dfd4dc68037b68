/*
 * Makes a folder named after the process id, so targets running side by side do not overwrite each
 * other's input, and removes it again on destruction.
 */
#include "fuzz/support/ScratchFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fuzzing {

ScratchFile::ScratchFile(std::string_view name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path(ec);
    base /= "mossbrook-fuzz-" + std::to_string(::getpid());
    fs::create_directories(base, ec);
    if (ec) {
        std::fprintf(stderr, "cannot make the scratch folder %s: %s\n", base.c_str(), ec.message().c_str());
        std::abort();
    }
    mFolder = base.string();
    mPath = (base / name).string();
}

ScratchFile::~ScratchFile() {
    // With an error code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(mFolder, ec);
}

void ScratchFile::write(std::string_view bytes) const {
    std::ofstream out(mPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close, because buffered bytes may only reach the file then.
    if (!out) {
        std::fprintf(stderr, "cannot write the scratch file %s\n", mPath.c_str());
        std::abort();
    }
}

} // namespace fuzzing
