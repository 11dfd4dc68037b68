/*
 * Drives the game's storage against real folders on disk: a writable data folder and a content
 * folder that is only read. Calls go through FileSystem::Impl(), the active storage, which the
 * fixture supplies and some tests replace; the first argument of load and exists picks the content
 * folder when true. Results are checked both through the storage and directly on disk, and the
 * captured log is compared as well. The fail point, the shared writer and the active storage are
 * process-wide, so tests that change them have to mind the order of steps.
 */
#include <functional>
#include <iterator>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "StorageFixture.h"
#include "common/FileWriter.h"
#include "game/core/NoneFileSystem.h"

using common::Log;
using core::FileSystem;

using FileSystemTest = StorageFixture;

TEST_F(FileSystemTest, RefusesNamesThatLeaveTheFolder) {
    writeFile(root / "outside", "secret");
    // "a/../../outside" steps into a folder and then climbs two levels, so looking only at how a
    // name begins would not catch it. The last name needs its explicit length of 5, because a
    // plain literal would end at the zero byte and become "da".
    const std::string names[] = {
        "",   "/etc/passwd",           (root / "outside").string(), "../outside", "a/../../outside",
        "..", std::string("da\0ta", 5)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Log::clearCapture();
        EXPECT_FALSE(FileSystem::Impl().save(name, std::string_view("x")));
        EXPECT_EQ(FileSystem::Impl().load(false, name), "");
        EXPECT_EQ(FileSystem::Impl().load(true, name), "");
        EXPECT_FALSE(FileSystem::Impl().exists(false, name));
        EXPECT_TRUE(Log::containsPrefix("GenericFileSystem: refused file name"));
    }
    // This file was the target of several of the refused saves, so its unchanged text shows that
    // they were stopped before writing and not just reported as failed.
    EXPECT_EQ(common::readWholeFile((root / "outside").string()), "secret");
}

TEST_F(FileSystemTest, GameRelativePathsWork) {
    writeContent("loc/en.xml", "<loc name=\"en\"/>");
    writeContent("splash/splash1.png", "png bytes");
    EXPECT_EQ(FileSystem::Impl().load(true, "loc/en.xml"), "<loc name=\"en\"/>");
    EXPECT_EQ(FileSystem::Impl().load(true, "splash/splash1.png"), "png bytes");
    // A folder counts as existing too, also when the name ends in a slash.
    EXPECT_TRUE(FileSystem::Impl().exists(true, "splash/"));
    EXPECT_EQ(FileSystem::Impl().load(false, "loc/en.xml"), ""); // the data folder has none

    // The data folder does not exist yet: the first save makes it, and sub-folders.
    ASSERT_FALSE(std::filesystem::exists(dataDir));
    const std::string digest = ".promocache/0123456789abcdef0123456789abcdef";
    // The length of 9 counts the zero byte and the four letters behind it. Content has to be
    // handled by length, since treating it as a C string would drop "data" at the end.
    EXPECT_TRUE(FileSystem::Impl().save(digest, std::string_view("\x89PNG\0data", 9)));
    EXPECT_EQ(FileSystem::Impl().load(false, digest), std::string("\x89PNG\0data", 9));
    EXPECT_TRUE(FileSystem::Impl().removeFolder(".promocache"));
    EXPECT_FALSE(FileSystem::Impl().exists(false, ".promocache"));
    EXPECT_TRUE(FileSystem::Impl().createFolder(".promocache"));
    EXPECT_TRUE(FileSystem::Impl().exists(false, ".promocache"));
}

TEST_F(FileSystemTest, StreamIsSavedFromItsStart) {
    std::istringstream in("whole text");
    // Both words are read first, which leaves the stream at its end. Saving from the current
    // position would write an empty file.
    std::string skipped;
    in >> skipped >> skipped;
    EXPECT_TRUE(FileSystem::Impl().save("data", in));
    EXPECT_EQ(readData("data"), "whole text");
}

TEST_F(FileSystemTest, FailedWriteKeepsTheOldFileAndIsLoggedWithNameAndReason) {
    ASSERT_TRUE(FileSystem::Impl().save("data", std::string_view("old")));
    // The fail point stays set until it is changed back, so it is reset below before the next
    // case; otherwise that save would fail for the simulated reason and not for the real one.
    common::AtomicFile::setFailPoint(common::AtomicFile::FailPoint::BeforeRename);
    EXPECT_FALSE(FileSystem::Impl().save("data", std::string_view("new")));
    EXPECT_TRUE(Log::containsPrefix("GenericFileSystem: cannot save data: simulated failure"));
    common::AtomicFile::setFailPoint(common::AtomicFile::FailPoint::None);
    EXPECT_EQ(FileSystem::Impl().load(false, "data"), "old");

    // A real error: the data folder's place is taken by a file.
    writeFile(root / "blocked", "");
    FileSystem::setImpl(std::make_unique<core::GenericFileSystem>((root / "blocked").string(), contentDir.string()));
    Log::clearCapture();
    EXPECT_FALSE(FileSystem::Impl().save("0000102", std::string_view("game")));
    EXPECT_TRUE(Log::containsPrefix("GenericFileSystem: cannot save 0000102: "));
}

TEST_F(FileSystemTest, KeepAsideMovesTheFileUnderAFreshName) {
    writeData("data", "damaged 1");
    const std::string first = FileSystem::Impl().keepAside("data", "is not well-formed");
    writeData("data", "damaged 2");
    const std::string second = FileSystem::Impl().keepAside("data", "is not well-formed");
    EXPECT_EQ(first.rfind("data.corrupt-", 0), 0u);
    // If both damaged files got the same name, the second move would overwrite the first and its
    // content would be lost.
    EXPECT_NE(first, second);
    EXPECT_EQ(readData(first), "damaged 1");
    EXPECT_EQ(readData(second), "damaged 2");
    EXPECT_FALSE(FileSystem::Impl().exists(false, "data"));
    EXPECT_TRUE(Log::contains("GenericFileSystem: data is not well-formed; kept aside as " + first));
    EXPECT_EQ(FileSystem::Impl().keepAside("data", "gone"), ""); // nothing left to move
}

TEST_F(FileSystemTest, ActiveStorageServesTheModelsSaves) {
    // Code that knows only FileStore reaches the same object as FileSystem::Impl(), and setImpl
    // has to keep the two in step. The results differ for a missing file: loadFile gives nullopt,
    // whereas load gives an empty string.
    ASSERT_EQ(common::FileStore::active(), &FileSystem::Impl());
    EXPECT_TRUE(common::FileStore::active()->saveFile("level", "<level/>"));
    EXPECT_EQ(common::FileStore::active()->loadFile("level"), "<level/>");
    EXPECT_EQ(common::FileStore::active()->loadFile("missing"), std::nullopt);
    EXPECT_EQ(FileSystem::Impl().getNickname(), "Player");
    EXPECT_FALSE(FileSystem::Impl().UserSelectionAvailable());

    FileSystem::setImpl(std::make_unique<core::NoneFileSystem>());
    EXPECT_EQ(common::FileStore::active(), &FileSystem::Impl());
    EXPECT_FALSE(FileSystem::Impl().save("data", std::string_view("x")));
    EXPECT_EQ(FileSystem::Impl().load(false, "level"), "");
    // After the storage is taken away, Impl() can still be called and its save returns false, so
    // callers need no null check. hasImpl tells the two situations apart.
    FileSystem::setImpl(nullptr);
    EXPECT_EQ(common::FileStore::active(), nullptr);
    EXPECT_FALSE(FileSystem::hasImpl());
    EXPECT_FALSE(FileSystem::Impl().save("data", std::string_view("x"))); // nothing persists
}

TEST_F(FileSystemTest, MountingAndUnmountingAreLoggedAndTheDataFolderComesWithTheFirstSave) {
    FileSystem::Impl().init();
    EXPECT_FALSE(std::filesystem::exists(dataDir));
    EXPECT_TRUE(FileSystem::Impl().save("data", std::string_view("<data/>")));
    EXPECT_TRUE(std::filesystem::is_directory(dataDir));
    FileSystem::Impl().release();
    // The whole log is compared, not just searched, so a successful save must not add a line
    // between mounting and unmounting.
    EXPECT_EQ(Log::captured(),
              (std::vector<std::string>{"GenericFileSystem: mounting", "GenericFileSystem: unmounting"}));

    // The storage that keeps nothing says nothing either.
    Log::clearCapture();
    core::NoneFileSystem none;
    none.init();
    none.release();
    EXPECT_TRUE(Log::captured().empty());
}

TEST_F(FileSystemTest, AFileTooLargeToBeTheGamesIsNotReadAndADataFileIsKeptAside) {
    // One byte more than the limit is enough to have a file refused.
    const uintmax_t huge = core::GenericFileSystem::MAX_FILE_BYTES + 1;
    writeData("0000102", "x");
    std::filesystem::resize_file(dataDir / "0000102", huge); // sparse: costs no disk
    writeContent("loc/en.xml", "x");
    std::filesystem::resize_file(contentDir / "loc/en.xml", huge);

    EXPECT_EQ(FileSystem::Impl().load(false, "0000102"), "");
    const std::vector<std::string> files = dataFiles();
    // Exactly one file remains, so the large file was renamed and not copied. An empty result from
    // load thus does not leave the original name in place for a later save to overwrite.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].rfind("0000102.corrupt-", 0), 0u);
    EXPECT_EQ(std::filesystem::file_size(dataDir / files[0]), huge);
    EXPECT_TRUE(Log::contains("GenericFileSystem: 0000102 is too large; kept aside as " + files[0]));
    // So the next save cannot replace it.
    EXPECT_TRUE(FileSystem::Impl().save("0000102", std::string_view("<game/>")));
    EXPECT_EQ(std::filesystem::file_size(dataDir / files[0]), huge);

    // The content folder is read only: its file is refused and left where it is.
    EXPECT_EQ(FileSystem::Impl().load(true, "loc/en.xml"), "");
    EXPECT_EQ(std::filesystem::file_size(contentDir / "loc/en.xml"), huge);
}

TEST_F(FileSystemTest, MountingRemovesWhatSavesCutOffByAnEndedProcessLeftBehind) {
    // A child that ends at once provides the id of a process that no longer runs. _exit skips the
    // exit handlers and output buffers copied from the test process, and waitpid is needed because
    // an ended child keeps its id until it is collected.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_GT(ended, 0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const std::string gone = std::to_string(ended);
    const std::string mine = std::to_string(::getpid());
    writeData("data", "<data/>");
    // The number after ".tmp-" names the process that was writing, and it decides what happens.
    // Files with the ended id are removed, with or without a further part after it. Those of this
    // process and of process 1, which is running, stay, since a save may still be using them. In
    // "notes.tmp-x1" no number follows, so the file is not taken for a temporary one.
    writeData("0000102.tmp-" + gone + "-9f2c41d07be3a685", "cut off");
    writeData(".promocache/0123.tmp-" + gone, "cut off by an earlier version of the game");
    writeData("0000103.tmp-" + mine + "-77aa", "still saving"); // this process is writing it
    writeData("0000104.tmp-1-0b1e", "another copy of the game is writing it");
    writeData("notes.tmp-x1", "not ours");

    FileSystem::Impl().init();
    // This list covers only the top level of the data folder, where .promocache appears as one
    // entry. The temporary file inside it needs its own check below, which shows that the clean-up
    // also enters sub-folders.
    EXPECT_EQ(dataFiles(), (std::vector<std::string>{".promocache", "0000103.tmp-" + mine + "-77aa",
                                                     "0000104.tmp-1-0b1e", "data", "notes.tmp-x1"}));
    EXPECT_FALSE(std::filesystem::exists(dataDir / ".promocache" / ("0123.tmp-" + gone)));
    EXPECT_TRUE(Log::contains("GenericFileSystem: removed 0000102.tmp-" + gone +
                              "-9f2c41d07be3a685, left by a save that did not finish"));
    EXPECT_EQ(readData("data"), "<data/>");
}

TEST_F(FileSystemTest, NothingIsWrittenThroughALinkInsideTheDataFolder) {
    // A folder of the data folder that is a link to a folder elsewhere, which holds files of
    // someone else's.
    const std::filesystem::path outside = root / "outside";
    writeFile(outside / "theirs.png", "theirs");
    writeFile(outside / "sub" / "kept.txt", "theirs too");
    std::filesystem::create_directories(dataDir);
    std::filesystem::create_directory_symlink(outside, dataDir / ".promocache");
    FileSystem& fs = FileSystem::Impl();
    struct Case {
        const char* what;
        std::function<bool()> act;
    };
    // The actions are written to return true when the storage did what it must refuse, so one
    // expectation fits them. keepAside returns a name instead of a bool, hence the test for a
    // non-empty one. The two saves differ in that one would overwrite an existing file and the
    // other would add a new one.
    const Case cases[] = {
        {"save", [&] { return fs.save(".promocache/theirs.png", std::string_view("ours")); }},
        {"save", [&] { return fs.save(".promocache/new.png", std::string_view("ours")); }},
        {"create folder", [&] { return fs.createFolder(".promocache"); }},
        {"create folder", [&] { return fs.createFolder(".promocache/deeper"); }},
        {"delete folder", [&] { return fs.removeFolder(".promocache/sub"); }},
        {"keep aside", [&] { return !fs.keepAside(".promocache/theirs.png", "is damaged").empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::clearCapture();
        EXPECT_FALSE(c.act());
        EXPECT_TRUE(Log::containsPrefix(std::string("GenericFileSystem: cannot ") + c.what + " .promocache"));
    }
    EXPECT_EQ(common::readWholeFile((outside / "theirs.png").string()), "theirs");
    EXPECT_EQ(common::readWholeFile((outside / "sub" / "kept.txt").string()), "theirs too");
    // A default-made iterator marks the end, so the distance is the number of direct entries:
    // theirs.png and sub. A new.png or deeper created through the link would make it 3.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside), {}), 2) << "nothing added there";
    // Removing the linked folder removes the link alone; a link in a file's own place is
    // replaced by the save, and the file it pointed to stays as it was.
    EXPECT_TRUE(fs.removeFolder(".promocache"));
    EXPECT_FALSE(std::filesystem::is_symlink(dataDir / ".promocache"));
    EXPECT_EQ(common::readWholeFile((outside / "theirs.png").string()), "theirs");
    std::filesystem::create_symlink(outside / "theirs.png", dataDir / "data");
    EXPECT_EQ(fs.load(false, "data"), "theirs") << "a player's own link is read";
    EXPECT_TRUE(fs.save("data", std::string_view("ours")));
    EXPECT_FALSE(std::filesystem::is_symlink(dataDir / "data"));
    EXPECT_EQ(readData("data"), "ours");
    EXPECT_EQ(common::readWholeFile((outside / "theirs.png").string()), "theirs");
}

TEST_F(FileSystemTest, WithTheWriterRunningASaveIsReadBackBeforeItReachesTheDisk) {
    common::FileWriter& writer = common::FileWriter::shared();
    writer.start();
    // The destructor stops the shared writer even if an ASSERT leaves the test early. A writer
    // left running would affect other tests, which look at the disk straight after a save.
    struct Stop {
        ~Stop() { common::FileWriter::shared().stop(); }
    } stop;
    ASSERT_TRUE(FileSystem::Impl().save("data", std::string_view("old list")));
    // Draining puts "old list" on disk, and pausing then holds later saves in the queue. The next
    // checks depend on this order: the disk still shows the old text while load and exists answer
    // from what is queued.
    writer.drain();
    writer.pause();
    EXPECT_TRUE(FileSystem::Impl().save("data", std::string_view("new list")));
    EXPECT_TRUE(FileSystem::Impl().save("0000102", std::string_view("saved game")));
    EXPECT_EQ(readData("data"), "old list");
    EXPECT_EQ(readData("0000102"), "<missing>");
    EXPECT_EQ(FileSystem::Impl().load(false, "data"), "new list");
    EXPECT_EQ(FileSystem::Impl().loadFile("0000102"), "saved game");
    EXPECT_TRUE(FileSystem::Impl().exists(false, "0000102"));
    // Moving a file aside moves what was saved last.
    const std::string aside = FileSystem::Impl().keepAside("0000102", "is damaged");
    EXPECT_EQ(readData(aside), "saved game");
    EXPECT_FALSE(FileSystem::Impl().exists(false, "0000102"));
    // A failed queued write is logged with the file's name and keeps the old file.
    writer.pause();
    // A queued save returns before its write is tried, so its result cannot report this failure;
    // the log line is where it shows.
    FileSystem::Impl().save("data", std::string_view("newest list"));
    common::AtomicFile::setFailPoint(common::AtomicFile::FailPoint::BeforeRename);
    writer.drain();
    common::AtomicFile::setFailPoint(common::AtomicFile::FailPoint::None);
    EXPECT_TRUE(Log::containsPrefix("GenericFileSystem: cannot save data: simulated failure"));
    EXPECT_EQ(readData("data"), "new list");
    // Leaving waits for the queue.
    writer.pause();
    FileSystem::Impl().save("data", std::string_view("last list"));
    FileSystem::Impl().release();
    EXPECT_EQ(readData("data"), "last list");
}
