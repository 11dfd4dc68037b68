/*
 * Checks that a write through AtomicFile either replaces the whole file or leaves the old one,
 * with no temporary file left behind. Failures are forced by a fail point and name clashes by
 * queued random parts. Both are set on the class, not on an object, so a test must clear a fail
 * point before it writes normally again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "common/AtomicFile.h"
#include "common/TextResources.h"

using namespace common;
namespace fs = std::filesystem;

namespace {
// A folder of its own for each object, removed with it: the process id separates test runs and the
// object's address separates two folders alive in one test.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() /
               ("atomic-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    // Counts direct entries only, so a folder counts as one whatever it holds.
    size_t entries() const { return size_t(std::distance(fs::directory_iterator(path), fs::directory_iterator{})); }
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

TEST(AtomicFile, AnyFailureLeavesTheOldFileWholeAndNoTemporaryFile) {
    TempDir dir;
    const std::string file = (dir.path / "data").string();
    ASSERT_TRUE(AtomicFile::write(file, "old"));
    // Each round relies on the one before having left "old" in place.
    for (auto fp : {AtomicFile::FailPoint::Open, AtomicFile::FailPoint::Write, AtomicFile::FailPoint::BeforeRename}) {
        SCOPED_TRACE(int(fp));
        AtomicFile::setFailPoint(fp);
        std::string error;
        EXPECT_FALSE(AtomicFile::write(file, "a much longer new text", &error));
        EXPECT_FALSE(error.empty());
        // Cleared inside the loop, so the last round leaves no fail point set for the writes that
        // follow.
        AtomicFile::setFailPoint(AtomicFile::FailPoint::None);
        EXPECT_EQ(readWholeFile(file), "old");
        EXPECT_EQ(dir.entries(), 1u);
    }
    // A real failure: the name is taken by a folder that cannot be replaced.
    fs::create_directories(dir.path / "folder" / "inside");
    std::string error;
    EXPECT_FALSE(AtomicFile::write((dir.path / "folder").string(), "text", &error));
    // The message shows that the write got as far as its last step, the rename, before failing.
    EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
    // "data" and "folder"; a temporary file left over would make three.
    EXPECT_EQ(dir.entries(), 2u);
}

TEST(AtomicFile, NothingPlantedUnderATemporaryNameIsWrittenThroughOrReplaced) {
    TempDir dir;
    TempDir outside;
    const std::string file = (dir.path / "0000102").string();
    const fs::path victim = outside.path / "victim";
    ASSERT_TRUE(AtomicFile::write(victim.string(), "untouched"));
    // The name earlier versions used is known to anyone who knows the process id.
    const std::string pid = std::to_string(::getpid());
    fs::create_symlink(victim, dir.path / ("0000102.tmp-" + pid));
    ASSERT_TRUE(AtomicFile::write(file, "saved game"));
    EXPECT_EQ(readWholeFile(victim.string()), "untouched");
    // Had the link itself been renamed into place, the saved file would now be a link.
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(readWholeFile(file), "saved game");

    // Should the random name be guessed: a link there is not followed, a file there is not
    // replaced, and the next name is drawn.
    fs::create_symlink(victim, dir.path / ("0000102.tmp-" + pid + "-aaaa"));
    // Planted before the random parts are queued, as this write draws a temporary name too and
    // would use up the first of them.
    ASSERT_TRUE(AtomicFile::write((dir.path / ("0000102.tmp-" + pid + "-bbbb")).string(), "planted"));
    // "aaaa" meets the link and "bbbb" the file, so the write succeeds with "cccc", which is gone
    // afterwards because it was renamed to the target.
    AtomicFile::queueRandomParts({"aaaa", "bbbb", "cccc"});
    ASSERT_TRUE(AtomicFile::write(file, "saved again"));
    EXPECT_EQ(readWholeFile(file), "saved again");
    EXPECT_EQ(readWholeFile(victim.string()), "untouched");
    EXPECT_EQ(readWholeFile((dir.path / ("0000102.tmp-" + pid + "-bbbb")).string()), "planted");
    EXPECT_FALSE(fs::exists(dir.path / ("0000102.tmp-" + pid + "-cccc")));
}

TEST(AtomicFile, TemporaryNamesTellTheirWriter) {
    const std::string pid = std::to_string(::getpid());
    struct Case {
        std::string name;
        std::optional<pid_t> writer;
    };
    // The process id may stand alone or be followed by a random part; no number, letters in its
    // place, a suffix like XYZ or a number of ten digits gives no writer.
    for (const Case& c :
         {Case{"data.tmp-" + pid + "-0f3a9c", ::getpid()}, Case{"0000102.tmp-4711", 4711}, Case{"data", std::nullopt},
          Case{"notes.tmp-x1", std::nullopt}, Case{"data.tmp-12-XYZ", std::nullopt}, Case{"data.tmp-", std::nullopt},
          Case{"data.tmp-1234567890", std::nullopt}}) {
        EXPECT_EQ(AtomicFile::writerOf(c.name), c.writer) << c.name;
    }
    // What a write leaves beside the file while it runs is such a name.
    TempDir dir;
    AtomicFile::setFailPoint(AtomicFile::FailPoint::Open);
    std::string error;
    EXPECT_FALSE(AtomicFile::write((dir.path / "data").string(), "x", &error));
    AtomicFile::setFailPoint(AtomicFile::FailPoint::None);
    // The error text ends with the temporary file's path, so what follows the last space gives the
    // name to check.
    const std::string tmp = fs::path(error.substr(error.rfind(' ') + 1)).filename();
    EXPECT_EQ(AtomicFile::writerOf(tmp), ::getpid()) << tmp;
}

TEST(AtomicFile, MissingFolderIsAnError) {
    std::string error;
    EXPECT_FALSE(AtomicFile::write("/nonexistent-folder-for-test/x", "a", &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos);
}
