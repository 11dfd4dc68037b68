#include <gtest/gtest.h>

#include <filesystem>

#include "common/AtomicFile.h"
#include "common/TextResources.h"

using namespace common;
namespace fs = std::filesystem;

namespace {
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() /
               ("atomic-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};
} // namespace

TEST(AtomicFile, ReplacesWholeFile) {
    TempDir dir;
    const std::string file = (dir.path / "data").string();
    ASSERT_TRUE(AtomicFile::write(file, "old"));
    ASSERT_TRUE(AtomicFile::write(file, "new contents"));
    EXPECT_EQ(readWholeFile(file), "new contents");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator{}), 1);
}

TEST(AtomicFile, AnyFailureLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string file = (dir.path / "data").string();
    ASSERT_TRUE(AtomicFile::write(file, "old"));
    for (auto fp : {AtomicFile::FailPoint::Open, AtomicFile::FailPoint::Write, AtomicFile::FailPoint::BeforeRename}) {
        AtomicFile::setFailPoint(fp);
        std::string error;
        EXPECT_FALSE(AtomicFile::write(file, "a much longer new text", &error));
        EXPECT_FALSE(error.empty());
        AtomicFile::setFailPoint(AtomicFile::FailPoint::None);
        EXPECT_EQ(readWholeFile(file), "old");
    }
}

TEST(AtomicFile, MissingFolderIsAnError) {
    std::string error;
    EXPECT_FALSE(AtomicFile::write("/nonexistent-folder-for-test/x", "a", &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos);
}
