/*
 * Checks the queue of FileWriter: the order of writes, the merging of writes to one file, the
 * reading of pending text, and what happens on stopping and on failure. Most tests pause the
 * writer first, so that everything is queued before anything reaches the disk, and then call
 * drain() or end the writer and look at the folder. Order cannot be seen in the finished files, so
 * it is read from the log lines of forced failures.
 */
#include "common/FileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/AtomicFile.h"
#include "common/Log.h"
#include "common/TextResources.h"

using namespace common;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder and a fresh log capture. The fail point and the capture belong
// to no object of the test, so TearDown resets them even after a failed assertion.
class FileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests running side by side out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("writer-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        Log::startCapture();
        Log::clearCapture();
    }
    void TearDown() override {
        AtomicFile::setFailPoint(AtomicFile::FailPoint::None);
        Log::stopCapture();
        fs::remove_all(folder);
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    std::string read(const std::string& name) const { return readWholeFile(path(name)).value_or("<missing>"); }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
        // A directory iterator promises no order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Whose writes failed, in the order their failure lines were logged ("save b: simulated
    // failure before renaming ..." gives "save b").
    static std::vector<std::string> failures() {
        // A line counts when it begins with "save" and holds the simulated failure; the part
        // before the first ": " is the label given to write().
        std::vector<std::string> lines;
        for (const std::string& line : Log::captured())
            if (line.rfind("save", 0) == 0 && line.find(": simulated failure") != std::string::npos)
                lines.push_back(line.substr(0, line.find(": ")));
        return lines;
    }

    fs::path folder;
};

TEST_F(FileWriterTest, WritesInTheOrderHandedOverKeepingOnlyTheNewestTextOfAFile) {
    FileWriter writer;
    writer.start();
    // Without the pause "a1" could reach the disk before "a2" is handed over, and there would be
    // nothing to merge.
    writer.pause();
    // "a" again after "b": its first text is dropped and it goes after "b".
    EXPECT_TRUE(writer.write(path("a"), "a1", "save a"));
    EXPECT_TRUE(writer.write(path("b"), "b1", "save b"));
    EXPECT_TRUE(writer.write(path("a"), "a2", "save a"));
    EXPECT_TRUE(writer.write(path("c"), "c1", "save c"));
    EXPECT_EQ(files(), std::vector<std::string>{}) << "nothing written while paused";
    // The order shows in the failures' log lines (each write fails once, at its rename).
    AtomicFile::setFailPoint(AtomicFile::FailPoint::BeforeRename);
    // Also ends the pause: the queued writes are carried out before it returns. The fail point has
    // to stay set until then.
    writer.drain();
    EXPECT_EQ(failures(), (std::vector<std::string>{"save b", "save a", "save c"}));
    AtomicFile::setFailPoint(AtomicFile::FailPoint::None);
    EXPECT_EQ(files(), std::vector<std::string>{}) << "a failed write leaves no temporary file";

    // The same order again without failures, to check the contents as well.
    writer.pause();
    writer.write(path("a"), "a1", "save a");
    writer.write(path("b"), "b1", "save b");
    writer.write(path("a"), "a2", "save a");
    writer.drain();
    EXPECT_EQ(read("a"), "a2");
    EXPECT_EQ(read("b"), "b1");
    // "c" is absent because its only write failed in the first round, and a failed write is not
    // tried again.
    EXPECT_EQ(files(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(FileWriterTest, AFileWithAWritePendingReadsAsItsNewestText) {
    ASSERT_TRUE(AtomicFile::write(path("game"), "old"));
    FileWriter writer;
    writer.start();
    writer.pause();
    // The file exists on disk, but pending() answers only for queued text.
    EXPECT_EQ(writer.pending(path("game")), std::nullopt);
    writer.write(path("game"), "first", "save game");
    writer.write(path("game"), "second", "save game");
    EXPECT_EQ(writer.pending(path("game")), "second");
    EXPECT_EQ(writer.pending(path("other")), std::nullopt);
    // Still the old text, so a reader who wants the newest must ask pending() first.
    EXPECT_EQ(read("game"), "old");
    writer.drain();
    EXPECT_EQ(writer.pending(path("game")), std::nullopt) << "written: the file itself is read again";
    EXPECT_EQ(read("game"), "second");
}

TEST_F(FileWriterTest, StoppingAndTheEndOfTheWriterWaitForEveryQueuedWrite) {
    // One round ends with stop(), the other with the destructor alone.
    for (const bool explicitStop : {true, false}) {
        SCOPED_TRACE(explicitStop);
        fs::remove_all(folder);
        fs::create_directories(folder);
        {
            FileWriter writer;
            writer.start();
            // Left paused on purpose: both ways of ending must write the queue out in spite of the
            // pause.
            writer.pause();
            for (int i = 0; i < 20; ++i)
                writer.write(path("file" + std::to_string(i)), "text " + std::to_string(i), "save");
            if (explicitStop) {
                writer.stop();
                EXPECT_FALSE(writer.started());
                // Checked while the writer still exists, so the files are owed to stop() and not
                // to the destructor.
                EXPECT_EQ(files().size(), 20u);
            }
        }
        ASSERT_EQ(files().size(), 20u);
        for (int i = 0; i < 20; ++i) EXPECT_EQ(read("file" + std::to_string(i)), "text " + std::to_string(i));
    }
}

TEST_F(FileWriterTest, AFailedWriteIsLoggedAndLeavesTheOldFileWhole) {
    ASSERT_TRUE(AtomicFile::write(path("data"), "old list"));
    // A writer that was never started writes at once in the caller's thread, so both ways are run
    // through the same failures.
    for (const bool started : {true, false}) {
        SCOPED_TRACE(started);
        Log::clearCapture();
        FileWriter writer;
        if (started) writer.start();
        for (auto point :
             {AtomicFile::FailPoint::Open, AtomicFile::FailPoint::Write, AtomicFile::FailPoint::BeforeRename}) {
            AtomicFile::setFailPoint(point);
            std::string error;
            // Queued, the write answers true at once; made at once, it answers the failure.
            EXPECT_EQ(writer.write(path("data"), "new list", "save data", &error), started);
            // Lets a queued write meet this round's fail point before the next one is set; a
            // writer that was not started has nothing waiting.
            writer.drain();
            // The error text is filled only for the write made at once; a queued one has already
            // answered and leaves it empty.
            EXPECT_EQ(error.rfind("simulated failure", 0) == 0, !started) << error;
        }
        AtomicFile::setFailPoint(AtomicFile::FailPoint::None);
        // One line for each of the three fail points, as the capture was cleared at the start of
        // the round.
        EXPECT_EQ(failures().size(), 3u);
        EXPECT_EQ(read("data"), "old list");
        EXPECT_EQ(files(), std::vector<std::string>{"data"});
        // No failure line asked for: nothing is logged.
        AtomicFile::setFailPoint(AtomicFile::FailPoint::BeforeRename);
        writer.write(path("data"), "new list", "");
        writer.drain();
        AtomicFile::setFailPoint(AtomicFile::FailPoint::None);
        EXPECT_EQ(failures().size(), 3u);
    }
}

} // namespace
