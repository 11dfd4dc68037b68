/*
 * Tests ProfileMgr, which keeps the player profiles in one XML file named "data" and names each
 * profile's saved game with a running counter. Most tests write a list by hand or build one
 * through the manager, then load it into a second ProfileMgr, which can know only what reached the
 * disk. They cover the limit of four profiles, the defaults for settings, the packed best results,
 * and what happens to lists that are damaged, foreign or name files outside the data folder.
 * Creating, selecting and removing profiles save the list at once, while set() changes memory only
 * until the next save.
 */
#include <climits>

#include <pugixml.hpp>

#include "StorageFixture.h"
#include "common/PlatformInfo.h"
#include "game/core/ProfileMgr.h"

using common::Log;
using core::ProfileMgr;

namespace {

// Stands for a phone. With it active, the defaults of autozoom and customcursor swap: 1 and 0
// instead of 0 and 1.
class Handheld : public common::PlatformInfo {
public:
    DeviceKind deviceKind() const override { return DeviceKind::Handheld; }
    bool isSmallScreen() const override { return true; }
};

// The attributes and the body are pasted in unescaped, so that tests can also build lists the game
// would not write.
std::string profileList(const std::string& rootAttrs, const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<data " + rootAttrs + ">" + body + "</data>\n";
}

// The name and file name are not escaped either. The body takes param and bestresult elements.
std::string profile(const std::string& name, const std::string& file, const std::string& body = "") {
    return "<profile name=\"" + name + "\" filename=\"" + file + "\">" + body + "</profile>";
}

} // namespace

using ProfileMgrTest = StorageFixture;

TEST_F(ProfileMgrTest, CountersNameTheFilesAndPassOverLeftoverSavedGames) {
    ProfileMgr mgr;
    ProfileMgr::ProfileData* anna = mgr.createProfile("Anna");
    ASSERT_NE(anna, nullptr);
    // With no list loaded, the counter starts so that the first profile gets 102, padded with
    // zeros to seven digits.
    EXPECT_EQ(anna->FileName, "0000102");
    EXPECT_EQ(mgr.CurrentProfileFileName(), "0000102");
    EXPECT_EQ(mgr.CurrentProfileName(), "Anna");
    writeData("0000102", "<game/>"); // Anna's saved game stays when she is removed
    ASSERT_TRUE(mgr.removeSelectedProfile());
    EXPECT_EQ(mgr.CurrentProfile, "");
    writeData("0000103", "<game/>"); // left by a profile list that was lost
    // The counter stands at 102, so 0000103 would be next. A saved game of that name lies on disk,
    // and taking it would hand Bob somebody else's game, so the counter moves on to 104.
    ASSERT_NE(mgr.createProfile("Bob"), nullptr);
    EXPECT_EQ(mgr.CurrentProfile, "0000104");
    EXPECT_EQ(mgr.ProfileCounter, 104);

    ProfileMgr reloaded;
    ASSERT_TRUE(reloaded.load());
    EXPECT_EQ(reloaded.ProfileCounter, 104);
    EXPECT_EQ(reloaded.CurrentProfileName(), "Bob");
}

TEST_F(ProfileMgrTest, AtMostFourProfilesAndNoEmptyName) {
    ProfileMgr mgr;
    EXPECT_EQ(mgr.createProfile(""), nullptr);
    for (const char* name : {"A", "B", "C", "D"}) EXPECT_NE(mgr.createProfile(name), nullptr);
    EXPECT_EQ(mgr.createProfile("E"), nullptr);
    EXPECT_EQ(mgr.getProfileCount(), 4);
    EXPECT_EQ(mgr.getProfile(3)->Name, "D");
    EXPECT_EQ(mgr.getProfile(4), nullptr);
    EXPECT_EQ(mgr.getProfile(-1), nullptr);

    // Removing selects the last of the list; selecting out of range selects none, saved.
    ASSERT_NE(mgr.selectProfile(1), nullptr);
    ASSERT_TRUE(mgr.removeSelectedProfile());
    EXPECT_EQ(mgr.CurrentProfileName(), "D");
    // An index out of range clears the selection instead of keeping the old one, so the removal
    // and the renaming after it have nothing to act on.
    EXPECT_EQ(mgr.selectProfile(7), nullptr);
    EXPECT_FALSE(mgr.removeSelectedProfile());
    EXPECT_FALSE(mgr.renameSelectedProfile("X"));
    ProfileMgr reloaded;
    ASSERT_TRUE(reloaded.load());
    EXPECT_EQ(reloaded.getProfileCount(), 3);
    EXPECT_EQ(reloaded.CurrentProfile, "");
}

TEST_F(ProfileMgrTest, LoadingKeepsFourProfilesTheFirstParamAndTheLastBestResult) {
    std::string body;
    // Makes P0 to P5 with files 0000100 to 0000105, two more than are kept. The doubled entries
    // are treated differently: the first sound, 10, counts, but the last best result, 3.
    for (int i = 0; i < 6; ++i)
        body += profile("P" + std::to_string(i), "000010" + std::to_string(i),
                        "<param name=\"sound\" value=\"10\"/><param name=\"sound\" value=\"90\"/>"
                        "<bestresult level=\"1\" results=\"1\"/><bestresult level=\"1\" results=\"3\"/>");
    writeData("data", profileList("language=\"ru\" counter=\"105\" current=\"0000101\"", body));
    ProfileMgr mgr;
    ASSERT_TRUE(mgr.load());
    EXPECT_EQ(mgr.getProfileCount(), 4);
    EXPECT_EQ(mgr.getProfile(3)->Name, "P3");
    EXPECT_EQ(mgr.LocLanguage, "ru");
    EXPECT_EQ(mgr.ProfileCounter, 105);
    EXPECT_EQ(mgr.CurrentProfileName(), "P1");
    EXPECT_EQ(mgr.getInt("sound"), 10);
    EXPECT_EQ(mgr.CurrentProfileData()->BestResults.at(1), 3);
}

TEST_F(ProfileMgrTest, ProfilesBeyondTheFourKeptSurviveEverySave) {
    std::string body;
    for (int i = 0; i < 4; ++i) body += profile("P" + std::to_string(i), "000010" + std::to_string(i));
    // P5 has the music param twice on purpose. A list that was read and rebuilt would keep just
    // one of them, so finding both later proves that the element is written back as it was.
    const std::string extras =
        profile("P4", "0000104", "<param name=\"sound\" value=\"10\"/><bestresult level=\"2\" results=\"7\"/>") +
        profile("P5", "0000105", "<param name=\"music\" value=\"1\"/><param name=\"music\" value=\"2\"/>");
    writeData("data", profileList("language=\"en\" counter=\"103\" current=\"0000101\"", body + extras));
    ProfileMgr mgr;
    ASSERT_TRUE(mgr.load());
    EXPECT_EQ(mgr.getProfileCount(), 4);
    EXPECT_TRUE(
        Log::contains("ProfileMgr: the list holds 2 profiles beyond the 4 kept; they are written back unchanged"));
    // Removes P1. That leaves three kept profiles, so a new one can be created although the file
    // still lists two more.
    ASSERT_TRUE(mgr.removeSelectedProfile());
    ProfileMgr::ProfileData* added = mgr.createProfile("New");
    ASSERT_NE(added, nullptr);
    // The counter was 103 and the two carried profiles own 0000104 and 0000105, so 0000106 is the
    // first free name.
    EXPECT_EQ(added->FileName, "0000106") << "the carried profiles' file names stay theirs";

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(readData("data").c_str()));
    std::vector<std::string> names;
    for (const pugi::xml_node p : doc.child("data").children("profile"))
        names.emplace_back(p.attribute("name").value());
    // A new profile goes behind the kept ones but ahead of the carried ones.
    EXPECT_EQ(names, (std::vector<std::string>{"P0", "P2", "P3", "New", "P4", "P5"}));
    const pugi::xml_node p4 = doc.child("data").find_child_by_attribute("profile", "name", "P4");
    EXPECT_STREQ(p4.child("bestresult").attribute("results").value(), "7");
    const pugi::xml_node p5 = doc.child("data").find_child_by_attribute("profile", "name", "P5");
    EXPECT_EQ(std::distance(p5.children("param").begin(), p5.children("param").end()), 2);

    // Once a kept profile goes, the next start loads the first carried one.
    ProfileMgr reloaded;
    ASSERT_TRUE(reloaded.load());
    // Selects P0 by its file name. After its removal the file lists P2, P3, New, P4 and P5, so the
    // next load takes P4 as the fourth.
    reloaded.CurrentProfile = "0000100";
    ASSERT_TRUE(reloaded.removeSelectedProfile());
    ProfileMgr third;
    ASSERT_TRUE(third.load());
    ASSERT_EQ(third.getProfileCount(), 4);
    EXPECT_EQ(third.getProfile(3)->Name, "P4");
    EXPECT_EQ(third.getProfile(3)->BestResults.at(2), 7);
}

// A name outside ASCII cannot be written as the game writes its files (a character reference
// is no part of a name): carried as it was, such a profile made the list unreadable after the
// next save, and every profile was lost with it.
TEST_F(ProfileMgrTest, ACarriedProfileThatCannotBeWrittenBackIsLeftOutAndTheListStaysReadable) {
    std::string body;
    for (int i = 0; i < 4; ++i) body += profile("P" + std::to_string(i), "000010" + std::to_string(i));
    // The escaped bytes are the UTF-8 form of é, used here in an attribute name and not in a
    // value. P5 behind it is plain ASCII and must still be carried.
    body += "<profile name=\"P4\" filename=\"0000104\" \xC3\xA9t\xC3\xA9=\"1\"/>" + profile("P5", "0000105");
    writeData("data", profileList("counter=\"105\" current=\"0000101\"", body));
    ProfileMgr mgr;
    ASSERT_TRUE(mgr.load());
    EXPECT_TRUE(Log::contains("ProfileMgr: a profile beyond the 4 kept has a name outside ASCII; it is left out"));
    ASSERT_TRUE(mgr.save());

    ProfileMgr reloaded;
    // This load is the point of the test: the list written by the save above has to be
    // well-formed.
    ASSERT_TRUE(reloaded.load()) << readData("data");
    EXPECT_EQ(reloaded.getProfileCount(), 4);
    EXPECT_TRUE(
        Log::contains("ProfileMgr: the list holds 1 profiles beyond the 4 kept; they are written back unchanged"));
    // Frees a place among the four, so the next load shows which profile was carried. P4 is gone
    // and P5 moves up.
    reloaded.CurrentProfile = "0000100";
    ASSERT_TRUE(reloaded.removeSelectedProfile());
    ProfileMgr third;
    ASSERT_TRUE(third.load());
    EXPECT_EQ(third.getProfile(3)->Name, "P5");
}

TEST_F(ProfileMgrTest, DefaultsWithoutProfileOrNumber) {
    struct Case {
        const char* key;
        // The default expected on a desktop and on a handheld. Only customcursor and autozoom
        // differ.
        int32_t desktop, handheld;
    };
    const Case cases[] = {{"sound", 85, 85},        {"music", 75, 75},       {"fullscreen", 1, 1},
                          {"customcursor", 1, 0},   {"autozoom", 0, 1},      {"maxlevel", 0, 0},
                          {"completed", 0, 0},      {"hardmode", 0, 0},      {"hintused", 0, 0},
                          {"shuffleused", 0, 0},    {"hintused_once", 0, 0}, {"shuffleused_once", 0, 0},
                          {"mahjongstarted", 0, 0}, {"mapshown", 0, 0},      {"no-such-key", 0, 0}};
    ProfileMgr none;
    const Handheld handheld;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(none.getInt(c.key), c.desktop);
        common::PlatformInfo::setActive(&handheld);
        EXPECT_EQ(none.getInt(c.key), c.handheld);
        // Undone in each round, so that the next one starts on the desktop defaults and no pointer
        // to the local object is left behind.
        common::PlatformInfo::setActive(nullptr);
    }
    // A default other than 0 also comes back as text, while a key whose default is 0 gives an
    // empty string.
    EXPECT_EQ(none.getStr("sound"), "85");
    EXPECT_EQ(none.getStr("completed"), "");
    none.set("sound", 3); // no profile: nothing happens
    EXPECT_EQ(none.getInt("sound"), 85);

    ProfileMgr mgr;
    mgr.createProfile("Anna");
    // Text that is no number is stored as given: getStr() returns it, whereas getInt() falls back
    // to the default 85. Blanks around a number, as in the next line, do no harm.
    mgr.set("sound", "loud");
    mgr.set("music", " 12 ");
    EXPECT_EQ(mgr.getInt("sound"), 85);
    EXPECT_EQ(mgr.getStr("sound"), "loud");
    EXPECT_EQ(mgr.getInt("music"), 12);
    mgr.set("hardmode", true);
    EXPECT_TRUE(mgr.getBool("hardmode"));
    EXPECT_EQ(mgr.getStr("hardmode"), "1");
}

TEST_F(ProfileMgrTest, NewProfileTakesOverTheFiveSettings) {
    ProfileMgr mgr;
    mgr.createProfile("Anna");
    mgr.set("sound", 40);
    mgr.set("music", 0);
    mgr.set("fullscreen", false);
    mgr.set("customcursor", 7); // any non-zero number is carried as the flag "1"
    mgr.set("autozoom", true);
    // Not among the settings taken over, so it must be missing from Bob's map.
    mgr.set("maxlevel", 9);
    const ProfileMgr::ProfileData* bob = mgr.createProfile("Bob");
    ASSERT_NE(bob, nullptr);
    const std::map<std::string, std::string> expected = {
        {"autozoom", "1"}, {"customcursor", "1"}, {"fullscreen", "0"}, {"music", "0"}, {"sound", "40"}};
    // The flags come out as "0" or "1", so customcursor turns from 7 into "1", while sound and
    // music keep their numbers.
    EXPECT_EQ(bob->Map, expected);

    // Without a selection the defaults are taken.
    mgr.selectProfile(-1);
    EXPECT_EQ(mgr.createProfile("Cleo")->Map.at("sound"), "85");
}

TEST_F(ProfileMgrTest, BestResultsArePackedTwoBitsASlot) {
    ProfileMgr mgr;
    EXPECT_FALSE(mgr.addBestResult(2, 1, 3)); // no profile
    mgr.createProfile("Anna");
    // Layouts count modulo 16, so 17 uses slot 1. Slot n takes bits 2n and 2n+1, which makes the
    // stored number 3 << 2, or 12.
    EXPECT_TRUE(mgr.addBestResult(2, 17, 3)); // slot of layout 1
    EXPECT_EQ(mgr.getBestResult(2, 1), 3);
    EXPECT_EQ(mgr.getBestResult(2, 0), 0);
    EXPECT_EQ(mgr.CurrentProfileData()->BestResults.at(2), 3 << 2);
    EXPECT_FALSE(mgr.addBestResult(2, 1, 2)); // lower than stored
    EXPECT_FALSE(mgr.addBestResult(2, 1, 3)); // equal
    EXPECT_TRUE(mgr.addBestResult(2, 0, 1));
    // Slot 15 takes bits 30 and 31, and a result of 2 sets bit 31, so the stored number turns
    // negative. The next line checks that 3 is still seen as higher than 2 there.
    EXPECT_TRUE(mgr.addBestResult(2, 15, 2)); // the top slot holds the sign bit
    EXPECT_TRUE(mgr.addBestResult(2, 15, 3));
    // Slot 1 gives 3, slot 0 gives 1 and slot 15 gives 3, so the total is 7. It adds up the slots
    // and not the packed numbers.
    EXPECT_EQ(mgr.getTotalBestResult(2), 7);
    EXPECT_EQ(mgr.getTotalBestResult(3), 0);
    ASSERT_TRUE(mgr.save());

    ProfileMgr reloaded;
    ASSERT_TRUE(reloaded.load());
    EXPECT_EQ(reloaded.getBestResult(2, 15), 3);
    EXPECT_EQ(reloaded.getBestResult(2, 1), 3);
    EXPECT_EQ(reloaded.getTotalBestResult(2), 7);
}

TEST_F(ProfileMgrTest, FreePlayerNameFillsTheFirstGap) {
    ProfileMgr mgr;
    EXPECT_EQ(mgr.getFreePlayerName(), "Player1");
    mgr.createProfile("Player1");
    mgr.createProfile("Player3");
    // 1 and 3 are taken, so the gap at 2 is filled before 4 is considered.
    EXPECT_EQ(mgr.getFreePlayerName(), "Player2");
    EXPECT_EQ(mgr.getProfileByName("Player3")->FileName, "0000103");
    // Profile names are compared with regard to letter case.
    EXPECT_EQ(mgr.getProfileByName("player3"), nullptr);
}

TEST_F(ProfileMgrTest, RoundTripKeepsNamesOutsideAscii) {
    ProfileMgr mgr;
    mgr.LocLanguage = "ru";
    mgr.createProfile("Алёна");
    mgr.set("mapshown", true);
    mgr.addBestResult(0, 3, 2);
    mgr.createProfile("Zoë & <Co>");
    mgr.set("note", "\"quoted\" ü");
    // Selecting saves the list, which also puts the note set just before on disk.
    mgr.selectProfile(0);
    // Read as unsigned char, because a signed char would turn bytes above 127 negative and let
    // them pass.
    for (unsigned char c : readData("data")) ASSERT_LT(c, 128u); // written as ASCII

    ProfileMgr reloaded;
    ASSERT_TRUE(reloaded.load());
    ASSERT_EQ(reloaded.getProfileCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // Both managers hold the same two profiles in the same order, so comparing them index by
        // index covers names, files, settings and results.
        EXPECT_EQ(reloaded.getProfile(i)->Name, mgr.getProfile(i)->Name);
        EXPECT_EQ(reloaded.getProfile(i)->FileName, mgr.getProfile(i)->FileName);
        EXPECT_EQ(reloaded.getProfile(i)->Map, mgr.getProfile(i)->Map);
        EXPECT_EQ(reloaded.getProfile(i)->BestResults, mgr.getProfile(i)->BestResults);
    }
    EXPECT_EQ(reloaded.LocLanguage, "ru");
    EXPECT_EQ(reloaded.CurrentProfileName(), "Алёна");
    EXPECT_EQ(reloaded.getProfileByName("Zoë & <Co>")->Map.at("note"), "\"quoted\" ü");
}

TEST_F(ProfileMgrTest, InterruptedSaveLeavesTheOldListLoadable) {
    ProfileMgr mgr;
    mgr.createProfile("Anna");
    // Makes the save stop before the new file takes the place of the old one. Bob's creation runs
    // into this.
    common::AtomicFile::setFailPoint(common::AtomicFile::FailPoint::BeforeRename);
    EXPECT_NE(mgr.createProfile("Bob"), nullptr); // kept in memory, not on disk
    EXPECT_TRUE(Log::containsPrefix("GenericFileSystem: cannot save data: "));
    // The fail point stays set until it is taken back, so it must be cleared before anything else
    // is to be saved.
    common::AtomicFile::setFailPoint(common::AtomicFile::FailPoint::None);

    ProfileMgr reloaded;
    ASSERT_TRUE(reloaded.load());
    EXPECT_EQ(reloaded.getProfileCount(), 1);
    EXPECT_EQ(reloaded.CurrentProfileName(), "Anna");
}

TEST_F(ProfileMgrTest, DamagedListIsKeptAsideAndTheManagerStartsEmpty) {
    const std::string good = profile("Anna", "0000102", "<bestresult level=\"1\" results=\"3\"/>");
    // The first text ends after 60 characters, which is just behind the opening data tag, so that
    // element is never closed. The other two are well-formed, but their counters cannot be read:
    // one is a word, the other does not fit into 32 bits.
    const std::string damaged[] = {
        profileList("counter=\"102\" current=\"0000102\"", good).substr(0, 60), // cut short
        profileList("counter=\"many\"", good),
        profileList("counter=\"99999999999\"", good),
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        // Removes the files of the round before, as the checks below count what is in the folder.
        for (const std::string& f : dataFiles()) std::filesystem::remove(dataDir / f);
        writeData("data", text);
        Log::clearCapture();
        ProfileMgr mgr;
        // A value that no load would give, so the check below shows that a failed load also resets
        // the counter.
        mgr.ProfileCounter = 500;
        EXPECT_FALSE(mgr.load());
        EXPECT_EQ(mgr.getProfileCount(), 0);
        EXPECT_EQ(mgr.CurrentProfile, "");
        EXPECT_EQ(mgr.ProfileCounter, ProfileMgr::FIRSTCOUNTER);
        const auto files = dataFiles();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].rfind("data.corrupt-", 0), 0u);
        // The damaged text is kept byte for byte under its new name, and "data" itself is gone, as
        // the single file shows.
        EXPECT_EQ(readData(files[0]), text);
        EXPECT_TRUE(Log::containsPrefix("GenericFileSystem: data "));
        // The next save writes a new list beside the kept one.
        mgr.createProfile("Bob");
        EXPECT_EQ(dataFiles().size(), 2u);
    }
}

TEST_F(ProfileMgrTest, ADamagedBestResultCountsAsNoneAndTheProfilesStay) {
    // A level that is a word, a result with a fraction and an empty result. Unlike an unreadable
    // counter, these cost only the one entry and not the list.
    for (const char* bad : {"level=\"x\" results=\"3\"", "level=\"1\" results=\"3.5\"", "level=\"1\" results=\"\""}) {
        SCOPED_TRACE(bad);
        for (const std::string& f : dataFiles()) std::filesystem::remove(dataDir / f);
        writeData("data", profileList("counter=\"103\" current=\"0000102\"",
                                      profile("Anna", "0000102",
                                              std::string("<bestresult level=\"2\" results=\"12\"/><bestresult ") +
                                                  bad + "/>") +
                                          profile("Bob", "0000103", "")));
        Log::clearCapture();
        ProfileMgr mgr;
        ASSERT_TRUE(mgr.load());
        EXPECT_EQ(mgr.getProfileCount(), 2);
        EXPECT_EQ(mgr.CurrentProfileName(), "Anna");
        EXPECT_EQ(mgr.getBestResult(1, 0), 0);
        // 12 is 3 << 2, so slot 1 of level 2 holds 3.
        EXPECT_EQ(mgr.getBestResult(2, 1), 3); // the readable score next to it is kept
        EXPECT_TRUE(Log::containsPrefix("ProfileMgr: a best result of \"Anna\" is not a number"));
        EXPECT_EQ(dataFiles(), std::vector<std::string>{"data"}); // nothing kept aside
        ASSERT_TRUE(mgr.save());
        ProfileMgr reloaded;
        ASSERT_TRUE(reloaded.load());
        EXPECT_EQ(reloaded.getBestResult(2, 1), 3);
        EXPECT_EQ(reloaded.getProfileCount(), 2);
    }
}

TEST_F(ProfileMgrTest, MissingEmptyOrForeignListIsNotAList) {
    ProfileMgr mgr;
    EXPECT_FALSE(mgr.load());
    // An empty file and a well-formed file with another root element are both refused, but neither
    // is treated as damaged: they stay in place under their own name.
    for (const char* text : {"", "<?xml version=\"1.0\"?><profiles counter=\"3\"/>"}) {
        writeData("data", text);
        EXPECT_FALSE(mgr.load());
        EXPECT_EQ(mgr.getProfileCount(), 0);
        EXPECT_EQ(dataFiles(), std::vector<std::string>{"data"});
    }
}

// File names from the list end up as paths in the data folder, so a profile whose file name is not
// a plain one is dropped while loading.
TEST_F(ProfileMgrTest, HostileListsCannotReachOutsideTheDataFolder) {
    struct Case {
        const char* what;
        std::string text;
        int profiles;
        std::string current;
        std::string nextFile; // file name of the next profile created
    };
    // In the third case only F has a plain file name of its own, so one profile of six remains.
    // Two profiles sharing a file keep the first. A counter of 2147483647 cannot be raised any
    // further, so the next name follows the highest one in the list: 0000102 gives 0000103. The
    // same rule gives 0000102 when the counter is absent and 0000101 is the only file.
    const Case cases[] = {
        {"current escapes", profileList("counter=\"102\" current=\"../../outside\"", profile("A", "0000102")), 1, "",
         "0000103"},
        // kept: that profile's saved game still opens
        {"current names none", profileList("counter=\"102\" current=\"0000999\"", profile("A", "0000102")), 1,
         "0000999", "0000103"},
        {"file names escape",
         profileList("counter=\"102\" current=\"../x\"", profile("A", "../x") + profile("B", "/tmp/x") +
                                                             profile("C", "a/b") + profile("D", "..") +
                                                             "<profile name=\"E\"/>" + profile("F", "0000102")),
         1, "", "0000103"},
        {"duplicates",
         profileList("counter=\"102\" current=\"0000102\"", profile("A", "0000102") + profile("B", "0000102")), 1,
         "0000102", "0000103"},
        {"huge counter", profileList("counter=\"2147483647\"", profile("A", "0000102")), 1, "", "0000103"},
        {"no attributes", profileList("", profile("A", "0000101")), 1, "", "0000102"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeData("data", c.text);
        ProfileMgr mgr;
        ASSERT_TRUE(mgr.load());
        EXPECT_EQ(mgr.getProfileCount(), c.profiles);
        EXPECT_EQ(mgr.CurrentProfile, c.current);
        // Holds for each profile that survived, whatever the list contained.
        for (const auto& p : mgr.Profiles) EXPECT_TRUE(ProfileMgr::isPlainName(p.FileName));
        ASSERT_NE(mgr.createProfile("New"), nullptr);
        // Creating a profile selects it, so CurrentProfile now holds the new file name.
        EXPECT_EQ(mgr.CurrentProfile, c.nextFile);
    }
}

TEST_F(ProfileMgrTest, TheListFileKeepsParamsBeforeBestResults) {
    ProfileMgr mgr;
    mgr.LocLanguage = "de";
    mgr.createProfile("Anna");
    // Added before maxlevel is set, and still written after the params.
    mgr.addBestResult(4, 1, 2);
    mgr.set("maxlevel", 4);
    ASSERT_TRUE(mgr.save());
    // The params come out in alphabetical order, with maxlevel between fullscreen and music
    // although it was set last. The result 2 in slot 1 is stored as 2 << 2, or 8. Any change to
    // indentation, attribute order or the blank before "/>" breaks this comparison.
    EXPECT_EQ(readData("data"), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                "<data language=\"de\" counter=\"102\" current=\"0000102\">\n"
                                "  <profile name=\"Anna\" filename=\"0000102\">\n"
                                "    <param name=\"autozoom\" value=\"0\" />\n"
                                "    <param name=\"customcursor\" value=\"1\" />\n"
                                "    <param name=\"fullscreen\" value=\"1\" />\n"
                                "    <param name=\"maxlevel\" value=\"4\" />\n"
                                "    <param name=\"music\" value=\"75\" />\n"
                                "    <param name=\"sound\" value=\"85\" />\n"
                                "    <bestresult level=\"4\" results=\"8\" />\n"
                                "  </profile>\n"
                                "</data>\n");
}
