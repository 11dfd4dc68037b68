/*
 * Checks how a KeyValueStore keeps typed values in one file: what survives a save and a load, and
 * what happens when the file or its folder cannot be used. A second store built on the same path
 * stands in for a restart, since the two share nothing but the file. A file that cannot be read
 * leaves the store empty with a line in the log, and the next save puts a good file in its place.
 * Tests that look for log lines capture the log around the calls, and temporary folders keep the
 * runs apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

#include "common/Log.h"
#include "engine/core/KeyValueStore.h"
#include "tests/engine/Probe.h"
#include "tests/engine/TempFolder.h"

using namespace engine;

TEST(KeyValueStore, ValuesSurviveARestartThroughTheDataFolder) {
    std::string folder;
    {
        engine::Harness h(enginetest::fixtureConfig());
        folder = h.dataDir();
        KeyValueStore& kv = h.engine().prefs();
        kv.setInt("level", 12);
        kv.setFloat("volume", 0.25f);
        // Ampersand, angle brackets and quotes have a meaning in XML, so this value comes back
        // whole only if they are escaped on the way out.
        kv.setString("name", "Ada <&> \"Lovelace\"");
        kv.setInt("gone", 1);
        kv.deleteKey("gone");
        h.runFrames(1); // saved at the end of the frame
        KeyValueStore again(kv.filePath());
        again.load();
        EXPECT_EQ(again.getInt("level"), 12);
        EXPECT_FLOAT_EQ(again.getFloat("volume"), 0.25f);
        EXPECT_EQ(again.getString("name"), "Ada <&> \"Lovelace\"");
        EXPECT_FALSE(again.hasKey("gone"));
        // A key read as another type than it was written answers the fallback.
        EXPECT_EQ(again.getInt("name", -1), -1);
        EXPECT_EQ(again.getString("level", "x"), "x");
        EXPECT_FLOAT_EQ(again.getFloat("missing", 2.5f), 2.5f);
    }
    EXPECT_FALSE(std::filesystem::exists(folder)) << "the harness removes its data folder";
}

TEST(KeyValueStore, ADamagedFileReadsAsEmptyAndIsReplacedWhole) {
    enginetest::TempFolder dir("kvstore-test");
    const std::string file = dir.file("prefs.xml");
    // The text breaks off inside the second element, after a complete entry for "a". That "a" is
    // missing below shows that entries read before the damage are dropped too.
    std::ofstream(file) << "<prefs><int key=\"a\" value=\"1\"/><int key=";
    common::Log::startCapture();
    KeyValueStore kv(file);
    kv.load();
    EXPECT_FALSE(kv.hasKey("a"));
    EXPECT_TRUE(common::Log::containsPrefix(file));
    kv.setInt("b", 2);
    ASSERT_TRUE(kv.save());
    KeyValueStore again(file);
    again.load();
    EXPECT_EQ(again.getInt("b"), 2);
    common::Log::stopCapture();
}

TEST(KeyValueStore, OnlyARegularFileOfASensibleSizeIsRead) {
    enginetest::TempFolder dir("kvstore-test");
    const std::string file = dir.file("prefs.xml");
    struct Case {
        const char* name;
        std::function<void()> plant;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"too large",
         [&] {
             // The value alone has MAX_FILE_BYTES characters, so the markup around it takes the
             // file over the limit.
             std::ofstream(file) << "<prefs><string key=\"a\" value=\""
                                 << std::string(KeyValueStore::MAX_FILE_BYTES, 'x') << "\"/></prefs>";
         },
         "KeyValueStore: " + file + " is larger than 1048576 bytes; read as empty"},
        {"a link to a device", [&] { std::filesystem::create_symlink("/dev/null", file); },
         "KeyValueStore: " + file + " is not a regular file; read as empty"},
        // Opening a FIFO to read waits for a writer: the start would hang.
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "KeyValueStore: " + file + " is not a regular file; read as empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case ends with a saved file in place, and create_symlink and mkfifo both fail on a
        // path that exists.
        std::filesystem::remove(file);
        c.plant();
        common::Log::startCapture();
        KeyValueStore kv(file);
        kv.load();
        EXPECT_FALSE(kv.hasKey("a"));
        EXPECT_TRUE(common::Log::contains(c.line));
        common::Log::stopCapture();
        // The link and the FIFO expect the same line, so one left over from the case before would
        // hide a missing one.
        common::Log::clearCapture();
        kv.setInt("b", 2);
        ASSERT_TRUE(kv.save());
        // symlink_status does not follow links, so this fails if the save wrote through the link
        // instead of replacing it.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
    }
}

TEST(KeyValueStore, AFailingSaveIsRetriedEveryFrameAndLoggedOnce) {
    enginetest::TempFolder dir("kvstore-test");
    const std::string blocker = dir.file("not-a-folder");
    std::ofstream(blocker) << "a file where the data folder should be";
    common::Log::startCapture();
    KeyValueStore kv(blocker + "/prefs.xml");
    kv.setInt("b", 2);
    for (int frame = 0; frame < 3; ++frame) kv.saveIfChanged();
    int logged = 0;
    for (const std::string& line : common::Log::captured()) logged += line.rfind("KeyValueStore: cannot save", 0) == 0;
    EXPECT_EQ(logged, 1);
    EXPECT_FALSE(kv.save()) << "still failing, still reported to the caller";
    common::Log::stopCapture();
}
