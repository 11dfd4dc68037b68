#pragma once
// A fresh folder for one test process (ctest runs the tests of a binary as parallel
// processes, so a fixed name would be shared), removed again at the end.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace enginetest {

class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : mPath(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
        std::filesystem::create_directories(mPath, ec);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return mPath; }
    std::string file(const std::string& name) const { return (mPath / name).string(); }

private:
    std::filesystem::path mPath;
};

} // namespace enginetest
