/*
 * Tests the small services around the engine: digests, device kinds, locale and screen facts, the
 * stored device id and opening a web address. The first ones are plain tables of input and
 * expected value. The device id and browser tests work on real files in a temporary folder, and
 * judge the code by what it leaves on disk, logs or passes to a launcher script.
 */
#include "engine/core/PlatformServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <thread>

#include "../TempFolder.h"
#include "common/DeviceKind.h"
#include "common/Log.h"
#include "engine/platform/DeviceId.h"
#include "engine/platform/Md5.h"
#include "engine/platform/SystemBrowser.h"

namespace ep = engine::platform;

namespace {

TEST(Md5, KnownDigests) {
    struct Case {
        std::string input;
        const char* digest;
    };
    // The last input is built with an explicit length of 3. From the bare literal the string would
    // end at the zero byte and only "a" would be hashed.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const Case& c : cases) EXPECT_EQ(ep::Md5::hex(c.input), c.digest) << c.input;
}

TEST(DeviceKind, ParsesTheCommandLineNames) {
    struct Case {
        const char* name;
        std::optional<common::DeviceKind> kind;
    };
    // Upper and lower case do not matter, and an unknown or empty name gives no value rather than
    // a default.
    const Case cases[] = {{"handheld", common::DeviceKind::Handheld},
                          {"Console", common::DeviceKind::Console},
                          {"DESKTOP", common::DeviceKind::Desktop},
                          {"phone", std::nullopt},
                          {"", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(common::parseDeviceKind(c.name), c.kind) << c.name;
    // Pins the number behind the enum value, so reordering the enum fails here.
    EXPECT_EQ(int(common::DeviceKind::Desktop), 3);
    EXPECT_EQ(ep::PlatformServices().deviceKind(), common::DeviceKind::Desktop);
}

TEST(PlatformServices, LanguageOfLocale) {
    struct Case {
        const char* locale;
        const char* code;
    };
    // Region, encoding and modifier are cut off: "es_ES@euro" gives "es". C and POSIX name no
    // language and give an empty code, even with an encoding attached.
    const Case cases[] = {{"ru_RU.UTF-8", "ru"}, {"de", "de"},    {"fr_CA", "fr"}, {"C", ""},
                          {"POSIX", ""},         {"C.UTF-8", ""}, {"", ""},        {"es_ES@euro", "es"}};
    for (const Case& c : cases) EXPECT_EQ(ep::PlatformServices::languageOfLocale(c.locale), c.code) << c.locale;
}

TEST(PlatformServices, ScreenDpiOrientationAndSafeArea) {
    ep::PlatformServices s;
    s.setScreen(1080, 1920, 0.0f); // the platform knows no dpi
    EXPECT_EQ(s.dpi(), ep::PlatformServices::FALLBACK_DPI);
    EXPECT_EQ(s.orientation(), ep::PlatformServices::Orientation::Portrait);
    s.setScreen(3840, 2160, 163.0f);
    EXPECT_EQ(s.dpi(), 163.0f);
    EXPECT_EQ(s.orientation(), ep::PlatformServices::Orientation::LandscapeLeft);
    EXPECT_EQ(s.safeArea(), (ep::PlatformServices::Rect{0, 0, 3840, 2160}));
}

TEST(DeviceId, MadeOnceAndKept) {
    enginetest::TempFolder folder("deviceid");
    // This subfolder is not created here: loadOrCreate has to make it, and the write of the
    // garbage below relies on that.
    const auto dir = folder.path() / "data";
    // Two differently seeded generators: if the second call drew a new id instead of reading the
    // file, it would not match the first.
    common::Random r1(1), r2(2);
    const std::string first = ep::DeviceId::loadOrCreate(dir.string(), r1);
    EXPECT_TRUE(ep::DeviceId::isValid(first));
    EXPECT_EQ(ep::DeviceId::loadOrCreate(dir.string(), r2), first); // kept, not drawn again
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next load.
    std::ofstream(dir / ep::DeviceId::FILE_NAME) << "garbage";
    const std::string second = ep::DeviceId::loadOrCreate(dir.string(), r2);
    EXPECT_TRUE(ep::DeviceId::isValid(second));
    EXPECT_NE(second, first);
}

TEST(DeviceId, OnlyARegularFileOfASensibleSizeIsRead) {
    enginetest::TempFolder folder("deviceid");
    const auto file = folder.path() / ep::DeviceId::FILE_NAME;
    // Starts with a well-formed id, followed by 1024 spaces, 1056 bytes in all. Code that read the
    // beginning or trimmed the blanks would accept it, so only the size can be the reason to
    // refuse it.
    const std::string padded = "0123456789abcdef0123456789abcdef" + std::string(ep::DeviceId::MAX_FILE_BYTES, ' ');
    struct Case {
        const char* name;
        std::function<void()> plant;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"too large", [&] { std::ofstream(file) << padded; },
         "DeviceId: .deviceid is larger than 1024 bytes; a new id replaces it"},
        {"a link to a device", [&] { std::filesystem::create_symlink("/dev/null", file); },
         "DeviceId: .deviceid is not a regular file; a new id replaces it"},
        // Opening a FIFO to read waits for a writer: the start would hang.
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "DeviceId: .deviceid is not a regular file; a new id replaces it"},
    };
    common::Random random(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left. On a symbolic link this removes the link, not its
        // target.
        std::filesystem::remove(file);
        c.plant();
        common::Log::startCapture();
        const std::string id = ep::DeviceId::loadOrCreate(folder.path().string(), random);
        EXPECT_TRUE(common::Log::contains(c.line));
        common::Log::stopCapture();
        // Two cases expect the same line, so a capture that was not cleared could let the later
        // one pass on the earlier one's message.
        common::Log::clearCapture();
        EXPECT_TRUE(ep::DeviceId::isValid(id));
        EXPECT_NE(id, "0123456789abcdef0123456789abcdef");
        // symlink_status does not follow links, so this shows that the link or FIFO itself was
        // replaced, not written through.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
        // A second load must return the same id, which shows that the replacement was really
        // stored.
        EXPECT_EQ(ep::DeviceId::loadOrCreate(folder.path().string(), random), id);
    }
}

TEST(SystemBrowser, HandsOnlyWebAddressesToTheLauncherAsOneArgument) {
    enginetest::TempFolder folder("browser");
    const auto& dir = folder.path();
    const auto script = dir / "launcher.sh";
    const auto record = dir / "argv.txt";
    // The script writes its argument count and each argument, with a bar after each, to a side
    // file and then renames it. The record thus appears under its final name only when complete,
    // and the wait below cannot read half of it.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" << record.string() << ".tmp\"\nmv \""
                          << record.string() << ".tmp\" \"" << record.string() << "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // The launcher is shared by the whole process, so the old one is kept and put back at the end.
    const std::string old = ep::SystemBrowser::launcher();
    ep::SystemBrowser::setLauncher(script.string());

    EXPECT_FALSE(ep::SystemBrowser::open("file:///etc/passwd"));
    EXPECT_FALSE(ep::SystemBrowser::open("javascript:alert(1)"));
    // Contains characters a shell would act on: ; and & end a command, $(id) runs one. The address
    // has to arrive unchanged as a single argument.
    const std::string url = "https://example.org/?a=1;touch%20x&b=$(id)";
    ASSERT_TRUE(ep::SystemBrowser::open(url));
    // The launcher runs detached; wait (bounded) for its record.
    for (int i = 0; i < 400 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // If the wait of 400 times 5 ms, two seconds, ran out, there is no file to read, got stays
    // empty and the comparison fails.
    std::ifstream in(record);
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, "1|" + url + "|");
    ep::SystemBrowser::setLauncher(old);
}

} // namespace
