// Runs the real executable headless on a prepared data folder and reads what it wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sys/wait.h>
#include <tuple>
#include <vector>

#include "common/AtomicFile.h"
#include "common/TextResources.h"
#include "engine/platform/PictureCodec.h"

namespace {

// A status of -1 stands for a command that could not be started or did not exit normally, so
// comparing with 0, 1 or 2 also catches those cases.
struct GameRun {
    int status = -1;
    std::string output; // standard output and standard error
};

// Runs a command through the shell and reads its output to the end before closing the pipe, so a
// talkative game cannot stall on a full pipe. Only standard output comes through; a command that
// wants its errors read too must redirect them itself.
GameRun runShell(const std::string& cmd) {
    GameRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    const int st = ::pclose(p);
    // The exit code is meaningful only after a normal exit. A game ended by a signal may show up
    // as -1 or as the shell's 128 plus the signal number, depending on whether the shell stays
    // between them; neither passes for success.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The arguments go into the shell command as they stand, so callers put single quotes around their
// paths. The redirection at the end joins both streams in one text, and the tests can search it
// without knowing which stream a message was written to.
GameRun runGame(const std::string& args) {
    return runShell(std::string("'") + GAME_EXECUTABLE + "' " + args + " 2>&1");
}

// Counts places where the text occurs, anywhere in a line and without overlaps. The searched text
// must not be empty: the search would then find the same place again and the loop would not end.
size_t count(const std::string& text, const std::string& line) {
    size_t c = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size())) ++c;
    return c;
}

// Gives each test a new folder of its own, so saved games, device ids and recordings of one test
// cannot change the start of another.
class ExecutableTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X characters, so it needs a string that can
        // be changed; the path is taken from it afterwards.
        std::string tmpl = (std::filesystem::temp_directory_path() / "mossbrook-exe-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

} // namespace

TEST_F(ExecutableTest, AHeadlessRunKeepsTheRunsObjectsAcrossTwoSceneLoads) {
    // A game on its way: the first scene hands over to the map, whose menu button leads to the
    // main menu.
    ASSERT_TRUE(common::AtomicFile::write(
        (dir / "data").string(),
        "<?xml version=\"1.0\"?>\n<data counter=\"102\" current=\"0000102\"><profile name=\"Anna\" "
        "filename=\"0000102\"><param name=\"maxlevel\" value=\"1\"/><param name=\"mapshown\" value=\"1\"/>"
        "</profile></data>\n"));
    const std::string script = (dir / "script.txt").string();
    // A short run made only for the first line of its recording, which a replay compares with the
    // running game. It gets a data folder of its own, because the profile prepared above must
    // still be untouched when the real run starts.
    const GameRun probe = runGame("--headless --frames 2 --seed 7 --record '" + script + "' --data-dir '" +
                                  (dir / "probe").string() + "'");
    ASSERT_EQ(probe.status, 0) << probe.output;
    const std::string probed = common::readWholeFile(script).value_or("");
    const std::string header = probed.substr(0, probed.find('\n'));
    // Each line is a frame, that frame's seconds, an event and its values. The pointer moves to
    // the button and presses in frame 60, releases in frame 61, and the run ends at frame 200. The
    // move stands before the press so that the press lands on the button, and frame numbers may
    // not go back.
    ASSERT_TRUE(
        common::AtomicFile::write(script, header + "\n60 0.016666668 mouse-move 1806 978\n60 0.016666668 mouse-down 0\n"
                                                   "61 0.016666668 mouse-up 0\n200 0.016666668 quit\n"));
    // No frame limit is given; the quit event of the script ends the run.
    const GameRun r = runGame("--replay '" + script + "' --data-dir '" + dir.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::vector<std::string> order = {
        "GameScript: start-up: storage",
        "GenericFileSystem: mounting",
        "STARTING NEW GAME...",
        "GameScript: start-up: done",
        "InitScript: loading map",
        "Analytics map_shown",
        "map: going on to mainmenu",
        "Quit after 200 frames in the scene mainmenu; kept alive: promo, game, music, CanvasTop"};
    size_t at = 0;
    // Each search starts where the previous one matched, so a message that exists but comes too
    // early counts as missing. The position stays at the start of the match, which means two equal
    // entries in a row would both be satisfied by one message.
    for (const std::string& line : order) {
        at = r.output.find(line, at);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n" << r.output;
    }
    // Three scenes run: the first, the map and the main menu. The two later ones each bring a copy
    // of the kept objects, which makes two removals, while the start-up itself is done only once.
    EXPECT_EQ(count(r.output, "GameScript: the game root already runs; this scene's copy removes itself"), 2u);
    EXPECT_EQ(count(r.output, "MusicScript: the music player already runs; this scene's copy removes itself"), 2u);
    EXPECT_EQ(count(r.output, "GameScript: start-up: done"), 1u);
}

TEST_F(ExecutableTest, TheStartSceneAndTheSystemLanguageComeFromTheCommandLine) {
    const GameRun r =
        runGame("--headless --frames 3 --scene map --lang de --device handheld --data-dir '" + dir.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Device: handheld, system language de"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Analytics map_shown"), std::string::npos);
    // Starting directly in the map passes over the first scene, whose script writes this prefix
    // when it chooses where to go.
    EXPECT_EQ(r.output.find("InitScript:"), std::string::npos);
    EXPECT_NE(r.output.find("Quit after 3 frames in the scene map"), std::string::npos);
}

TEST_F(ExecutableTest, ASavedGameInTheDataFolderLeadsToTheMap) {
    ASSERT_TRUE(common::AtomicFile::write(
        (dir / "data").string(),
        "<?xml version=\"1.0\"?>\n<data counter=\"102\" current=\"0000102\"><profile "
        "name=\"Anna\" filename=\"0000102\"><param name=\"maxlevel\" value=\"1\"/></profile></data>\n"));
    // No scene is named here, so the way to the map has to come from the saved profile.
    const GameRun r = runGame("--headless --frames 5 --data-dir '" + dir.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("InitScript: loading map"), std::string::npos) << r.output;
    // the new game of the profile was saved into the data folder
    const auto saved = common::readWholeFile((dir / "0000102").string());
    // The profile names the file 0000102 but the test did not create it, so finding it shows that
    // the run wrote it.
    ASSERT_TRUE(saved.has_value());
    EXPECT_NE(saved->find("<game state="), std::string::npos);
}

TEST_F(ExecutableTest, HelpListsTheOptionsAndBadOptionsFail) {
    const GameRun help = runGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--screenshot N:FILE.png"), std::string::npos);
    // The exit codes tell the stages apart: 2 for an argument the parser refuses, 1 for a
    // well-formed command line whose scene, content or files cannot be used, and 0 for help or a
    // completed run.
    const GameRun bad = runGame("--frames none");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("--frames needs a number"), std::string::npos);
    // The name is well formed and gets past the parser; the failure comes later, when the scene is
    // looked for.
    const GameRun missing = runGame("--headless --frames 2 --scene nowhere --data-dir '" + dir.string() + "'");
    EXPECT_EQ(missing.status, 1);
    const GameRun noContent = runGame("--headless --frames 2 --content-dir '" + (dir / "no-content").string() +
                                      "' --data-dir '" + dir.string() + "'");
    EXPECT_EQ(noContent.status, 1);
    EXPECT_NE(noContent.output.find("The content folder " + (dir / "no-content").string() + " cannot be found"),
              std::string::npos)
        << noContent.output;
}

TEST_F(ExecutableTest, AScreenshotOfTheChosenFrameShowsTheScene) {
    const std::filesystem::path shot = dir / "frame.png";
    const GameRun r = runGame("--headless --frames 4 --scene map --screenshot 3:'" + shot.string() + "' --data-dir '" +
                              (dir / "data-folder").string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Screenshot of frame 3 written to"), std::string::npos) << r.output;
    // Decoding the file shows that a whole picture was written, which its mere existence would
    // not.
    const auto decoded = engine::platform::PictureCodec::decodeFile(shot.string());
    ASSERT_TRUE(decoded.picture.has_value()) << decoded.error;
    const engine::platform::Picture& p = *decoded.picture;
    EXPECT_EQ(p.width, 1920);
    // The town map fills the middle of the screen with more than one colour.
    const uint32_t background = p.pixel(5, 5);
    int differing = 0;
    // Looks at the 240 rows around the middle, 240 * 1920 = 460800 pixels, and counts those unlike
    // a pixel near the corner. The limit of 2000 is under half a percent of them: it tells a drawn
    // scene from a flat screen without tying the test to the artwork.
    for (int y = p.height / 2 - 120; y < p.height / 2 + 120; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.pixel(x, y) != background) ++differing;
    EXPECT_GT(differing, 2000);
}

TEST_F(ExecutableTest, TheBuildSettingsNameTheStartSceneAndTheCommandLineWins) {
    // A content folder with the game's scenes and a build that starts in the splash.
    const std::filesystem::path content = dir / "content";
    std::filesystem::create_directories(content);
    // Links spare a copy of the content, and only the build settings are a file of this test's
    // own. Removing the folder at the end deletes the links and leaves what they point to.
    for (const char* sub : {"scenes", "prefabs", "material"})
        std::filesystem::create_directory_symlink(std::filesystem::path(TEST_CONTENT_DIR) / sub, content / sub);
    ASSERT_TRUE(common::AtomicFile::write((content / "buildsettings.xml").string(),
                                          "<?xml version=\"1.0\"?>\n<settings startscene=\"splash\"/>\n"));
    const std::string common = " --headless --frames 3 --content-dir '" + content.string() + "' --data-dir '" +
                               (dir / "data-folder").string() + "'";
    const GameRun splash = runGame(common);
    ASSERT_EQ(splash.status, 0) << splash.output;
    EXPECT_NE(splash.output.find("Quit after 3 frames in the scene splash"), std::string::npos) << splash.output;
    // Only the scene option is added to the first command, so a different start scene can come
    // from nothing else.
    const GameRun chosen = runGame(common + " --scene map");
    ASSERT_EQ(chosen.status, 0) << chosen.output;
    EXPECT_NE(chosen.output.find("Quit after 3 frames in the scene map"), std::string::npos) << chosen.output;
}

TEST_F(ExecutableTest, EveryStartHasItsOwnSeedAndEveryDeviceItsOwnId) {
    // Returns the label with the number, such as "Random seed 7", up to the end of the line, or an
    // empty string when the message is absent. The emptiness check below keeps a missing message
    // from being taken for a seed.
    auto seedOf = [](const std::string& output) {
        const size_t at = output.find("Random seed ");
        return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
    };
    // The device id is kept in the data folder, so each run needs a folder of its own to count as
    // another device.
    const GameRun a = runGame("--headless --frames 2 --data-dir '" + (dir / "a").string() + "'");
    const GameRun b = runGame("--headless --frames 2 --data-dir '" + (dir / "b").string() + "'");
    ASSERT_EQ(a.status, 0) << a.output;
    ASSERT_EQ(b.status, 0) << b.output;
    ASSERT_NE(seedOf(a.output), "") << a.output;
    EXPECT_NE(seedOf(a.output), seedOf(b.output));

    // A fixed seed replays the run but does not make two devices share an id.
    const GameRun c = runGame("--headless --frames 2 --seed 7 --data-dir '" + (dir / "c").string() + "'");
    const GameRun d = runGame("--headless --frames 2 --seed 7 --data-dir '" + (dir / "d").string() + "'");
    EXPECT_EQ(seedOf(c.output), "Random seed 7");
    EXPECT_EQ(seedOf(d.output), "Random seed 7");
    const auto ids = {
        common::readWholeFile((dir / "a/.deviceid").string()), common::readWholeFile((dir / "b/.deviceid").string()),
        common::readWholeFile((dir / "c/.deviceid").string()), common::readWholeFile((dir / "d/.deviceid").string())};
    // Equal ids fall together in the set, so a size of four means that no two are alike, including
    // those of the two runs that share seed 7.
    std::set<std::string> distinct;
    for (const auto& id : ids) {
        ASSERT_TRUE(id.has_value());
        distinct.insert(*id);
    }
    EXPECT_EQ(distinct.size(), 4u);
}

TEST_F(ExecutableTest, AHeadlessRunWithSoundSourcesReachesNoSoundDevice) {
    // The sandbox's button has a click sound, which opens the audio device when it loads.
    const GameRun r = runGame("--headless --frames 3 --scene sandbox --data-dir '" + dir.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    // Both texts must be absent: the first is the game's own message, the second would come from
    // the system's sound library, which can write to standard error by itself.
    EXPECT_EQ(r.output.find("Audio: no sound device"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("ALSA"), std::string::npos) << r.output;
}

TEST_F(ExecutableTest, EveryScreenshotAskedForIsTakenOrReported) {
    const std::string a = (dir / "a.png").string();
    const std::string b = (dir / "b.png").string();
    // With four frames, the picture of frame 4 checks that the last frame still counts, while
    // frame 9 lies beyond the end. The late one is reported in the output and leaves the exit
    // status at 0.
    const GameRun r = runGame("--headless --frames 4 --scene map --screenshot 2:'" + a + "' --screenshot 4:'" + b +
                              "' --screenshot 9:'" + (dir / "late.png").string() + "' --data-dir '" +
                              (dir / "data-folder").string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(engine::platform::PictureCodec::decodeFile(a).picture.has_value()) << r.output;
    EXPECT_TRUE(engine::platform::PictureCodec::decodeFile(b).picture.has_value()) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "late.png"));
    EXPECT_NE(r.output.find("Screenshot of frame 9 not taken: the run ended before it"), std::string::npos) << r.output;
}

TEST_F(ExecutableTest, ARunWithoutAFrameLimitStopsCleanlyOnSigterm) {
    // The map plays music, so the sound device is open when the signal comes. timeout passes
    // the signal on, and ends a game that ignores it.
    const std::string log = (dir / "run.log").string();
    // The game runs in the background with its output in the log, and the shell looks there for
    // the map every 0.05 seconds, at most 400 times. That is about 20 seconds, less than the 30
    // after which timeout kills the game, so the signal goes out first. The final wait makes the
    // game's exit status that of the whole command, which is how it reaches r.status; r.output
    // holds nothing of the game.
    const GameRun r =
        runShell(std::string("timeout -s KILL 30 '") + GAME_EXECUTABLE + "' --headless --scene map --data-dir '" +
                 dir.string() + "' > '" + log + "' 2>&1 & pid=$!; n=0; until grep -q 'Analytics map_shown' '" + log +
                 "' || [ $n -ge 400 ]; do sleep 0.05; n=$((n+1)); done; kill -TERM $pid; wait $pid");
    const std::string output = common::readWholeFile(log).value_or("");
    EXPECT_EQ(r.status, 0) << output;
    EXPECT_NE(output.find("Stopping on signal 15"), std::string::npos) << output;
    EXPECT_NE(output.find("Quit after"), std::string::npos) << output;
}

TEST_F(ExecutableTest, TheScreenSizeComesFromTheCommandLineAndNonsenseIsRefused) {
    // One nearly square, one very wide and one upright screen, so exchanged width and height would
    // be noticed. The size is part of the file name, and a picture left by an earlier round cannot
    // pass for the present one.
    for (const auto& [size, width, height] : {std::tuple{"1024x768", 1024, 768}, std::tuple{"2560x1080", 2560, 1080},
                                              std::tuple{"1080x1920", 1080, 1920}}) {
        const std::string shot = (dir / (std::string(size) + ".png")).string();
        const GameRun r = runGame(std::string("--headless --frames 2 --scene map --size ") + size +
                                  " --screenshot 2:'" + shot + "' --data-dir '" + (dir / "data").string() + "'");
        ASSERT_EQ(r.status, 0) << r.output;
        const auto decoded = engine::platform::PictureCodec::decodeFile(shot);
        ASSERT_TRUE(decoded.picture.has_value()) << decoded.error;
        EXPECT_EQ(decoded.picture->width, width) << size;
        EXPECT_EQ(decoded.picture->height, height) << size;
    }
    // Near misses as well as nonsense: a third number, a minus sign, a capital X, a zero size.
    // Status 2 and a single message show that the option itself was refused, so these commands
    // need no data folder.
    for (const char* bad : {"10x10", "1920", "0x0", "axb", "99999x1080", "1920x1080x2", "-1920x1080", "1920X1080"}) {
        const GameRun r = runGame(std::string("--headless --frames 2 --size ") + bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_EQ(count(r.output, "--size needs WIDTHxHEIGHT"), 1u) << r.output;
    }
}

namespace {

// The first line of a recording made here, so that a hand-written script matches this build.
std::string recordedHeader(const std::filesystem::path& dir) {
    // The seed 7 and the scene map given here end up in the header, and the tests below quote
    // them. The run's status is not looked at: if no recording can be read, the returned header is
    // empty.
    const std::string file = (dir / "probe.txt").string();
    runGame("--headless --frames 2 --scene map --seed 7 --record '" + file + "' --data-dir '" +
            (dir / "probe").string() + "'");
    const std::string text = common::readWholeFile(file).value_or("");
    return text.substr(0, text.find('\n'));
}

// Keeps the order of the text, whatever the order of the marks. A line is added once for each mark
// it contains, so marks that can share a line would give it twice.
std::vector<std::string> linesWith(const std::string& text, const std::vector<std::string>& marks) {
    std::vector<std::string> found;
    size_t at = 0;
    while (at < text.size()) {
        // The last line may lack a line break; the search then finds nothing and the end of the
        // text is used. For "a\nb" the lines end at 1 and 3, and the next start, 4, is past the
        // end and stops the loop.
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        for (const std::string& m : marks)
            if (line.find(m) != std::string::npos) found.push_back(line);
        at = end + 1;
    }
    return found;
}

} // namespace

TEST_F(ExecutableTest, ARecordedRunReplaysToTheSameScenes) {
    const std::string header = recordedHeader(dir);
    // Finding the text at position 0 means that the header begins with it; what follows the size
    // is left open, since the content differs from build to build.
    ASSERT_EQ(header.rfind("input-recording 1 seed=7 device=desktop size=1920x1080 ", 0), 0u) << header;
    ASSERT_NE(header.find(" scene=map "), std::string::npos) << header;
    // The first visit's instructions close on a click beside them, and the play button plays
    // the current level: the board deals and flies in.
    const std::string script = (dir / "script.txt").string();
    // Frame 40 clicks near the top edge to close the instructions, and frame 80 clicks the play
    // button. The frames between and after leave time for the scene to react before the run quits
    // at 200.
    const std::string events = "40 0.016666668 mouse-move 960 40\n40 0.016666668 mouse-down 0\n"
                               "41 0.016666668 mouse-up 0\n80 0.016666668 mouse-move 1806 102\n"
                               "80 0.016666668 mouse-down 0\n81 0.016666668 mouse-up 0\n200 0.016666668 quit\n";
    ASSERT_TRUE(common::AtomicFile::write(script, header + "\n" + events));
    const std::string recording = (dir / "again.txt").string();
    // Replaying and recording at once puts the script through both directions: what is read from
    // one file has to come out in the other.
    const GameRun first =
        runGame("--replay '" + script + "' --record '" + recording + "' --data-dir '" + (dir / "a").string() + "'");
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string again = common::readWholeFile(recording).value_or("");
    // The script says nothing about frame 1, and the recording gains a step line for it; the
    // events after that must be the same to the letter.
    EXPECT_EQ(again, header + "\n" + "1 0.016666668 step\n" + events) << "the replayed input is recorded as it was fed";

    // Starts from an empty data folder, as the first run did, so progress saved by that run cannot
    // alter this one.
    const GameRun second = runGame("--replay '" + recording + "' --data-dir '" + (dir / "b").string() + "'");
    ASSERT_EQ(second.status, 0) << second.output;
    const std::vector<std::string> marks = {"going on to", "Quit after"};
    const std::vector<std::string> scenes = linesWith(first.output, marks);
    EXPECT_EQ(scenes, (std::vector<std::string>{"map: going on to mahjong",
                                                "Quit after 200 frames in the scene mahjong; kept alive: game, music"}))
        << first.output;
    EXPECT_EQ(linesWith(second.output, marks), scenes) << second.output;
    // No seed is given on this command line; the 7 comes from the header of the recording.
    EXPECT_EQ(linesWith(second.output, {"Random seed"}), std::vector<std::string>{"Random seed 7"});
}

TEST_F(ExecutableTest, AReplayWhoseRecordingDoesNotMatchOrIsMalformedIsRefused) {
    const std::string header = recordedHeader(dir);
    const std::string file = (dir / "bad.txt").string();
    // Cuts the header where the content field begins and puts another content there, leaving the
    // fields before it valid so that the content is the reason for refusal.
    std::string otherContent = header.substr(0, header.find(" content=")) + " content=0.0.1-00000000";
    const struct {
        std::string text; // "" leaves the file out
        std::string args;
        std::string reason;
    } cases[] = {
        {otherContent + "\n5 0.1 quit\n", "", "was recorded on the content 0.0.1-00000000; this game's is "},
        {header + "\n5 0.1 quit\n", "--seed 8", "was recorded with the seed 7"},
        {header + "\n5 0.1 quit\n", "--device handheld", "was recorded with the device desktop"},
        {header + "\n5 0.1 quit\n", "--size 1024x768", "was recorded with the size 1920x1080"},
        {header + "\n5 0.1 quit\n", "--scene mainmenu", "was recorded with the start scene map"},
        {header + "\n30 0.016 mouse-down 7\n", "", "line 2: \"mouse-down\" has wrong values"},
        {header + "\n30 0.016 text " + std::string(5000, 'x') + "\n", "", "line 2: the line is too long"},
        {header + "\n30 0.016 step\n20 0.016 step\n", "", "line 3: the frame goes back"},
        {"\x7f"
         "ELF\n",
         "", "line 1: this is not an input recording"},
        {"", "", "cannot be found"},
    };
    for (const auto& c : cases) {
        // The file is removed before each case, or the last one, which expects no file at all,
        // would find what the case before it had left.
        std::filesystem::remove(file);
        if (!c.text.empty()) {
            ASSERT_TRUE(common::AtomicFile::write(file, c.text));
        }
        const GameRun r = runGame("--replay '" + file + "' " + c.args + " --data-dir '" + (dir / "d").string() + "'");
        EXPECT_EQ(r.status, 1) << c.reason << "\n" << r.output;
        // Exactly one message may name the file, so a refusal reports one reason and stops there.
        // The missing quit line below shows that no run took place.
        EXPECT_EQ(count(r.output, "Replay: " + file + " "), 1u) << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("Quit after"), std::string::npos) << r.output;
    }
    // The folder for the recording does not exist and is not created. The option is well formed,
    // so this ends with status 1 and not with the parser's 2.
    const GameRun cannotWrite =
        runGame("--headless --frames 2 --record '" + (dir / "no-folder" / "rec.txt").string() + "'");
    EXPECT_EQ(cannotWrite.status, 1);
    EXPECT_NE(cannotWrite.output.find("Recording: " + (dir / "no-folder" / "rec.txt").string() + " cannot be written"),
              std::string::npos)
        << cannotWrite.output;
}

namespace {

// The value of an attribute in the first element of that name ("" when there is none).
std::string attributeOf(const std::string& xml, const std::string& element, const std::string& attribute) {
    // Matches the start of a tag and takes the first one found. The element may therefore carry a
    // leading attribute to choose among several, as in bestresult level="0", but a short name also
    // matches longer names that begin with it.
    const size_t at = xml.find("<" + element);
    if (at == std::string::npos) return {};
    const size_t end = xml.find('>', at);
    const size_t a = xml.find(" " + attribute + "=\"", at);
    // An attribute found after the closing bracket belongs to a later element and counts as
    // missing. The space searched before the name keeps "results" from matching inside a longer
    // name.
    if (a == std::string::npos || a > end) return {};
    // The 3 skips the space, the equals sign and the opening quote. In <level currentlayout="1">
    // the space is at 6 and the name has 13 letters, so the value starts at 22.
    const size_t from = a + attribute.size() + 3;
    return xml.substr(from, xml.find('"', from) - from);
}

} // namespace

TEST_F(ExecutableTest, AnAutoplayedRunPlaysTheFirstLevelToTheMapAndKeepsItsResults) {
    // The frame limit has to reach past the first level and into the start of the second, which is
    // the last message looked for. Moving that message later may need more frames.
    const GameRun r = runGame("--autoplay --frames 15000 --seed 11 --data-dir '" + dir.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    // A fresh game: the intro (four and three lines), the newspapers and the welcome, tapped
    // through, then the boards.
    const std::vector<std::string> order = {"Autoplay: the campaign plays itself",
                                            "STARTING NEW GAME...",
                                            "Autoplay: level 01 of campaign 1 starts; resident ",
                                            "mainmenu: going on to intro",
                                            "Autoplay: click_to_continue at ",
                                            "Analytics intro_shown",
                                            "Autoplay: click_to_continue at ",
                                            "Autoplay: walkthrough_button at ",
                                            "MahjongScript: board 0 of level \"01\": ",
                                            "Autoplay: next_button at ",
                                            "MahjongScript: board 1 of level \"01\": ",
                                            "MahjongScript: board 2 of level \"01\": ",
                                            "Autoplay: level 02 of campaign 1 starts; resident ",
                                            "Autoplay: ok_button at ",
                                            "MahjongScript: the level is over; on to map",
                                            "map: going on to mahjong"};
    size_t at = 0;
    for (const std::string& line : order) {
        at = r.output.find(line, at);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n" << r.output;
    }
    // One tap for each line of the intro's two dialogs.
    const size_t introFrom = r.output.find("mainmenu: going on to intro");
    // The taps are counted only between these two messages, because the same button is tapped
    // again after the intro.
    const size_t introTo = r.output.find("Analytics intro_shown");
    EXPECT_EQ(count(r.output.substr(introFrom, introTo - introFrom), "Autoplay: click_to_continue at "), 7u);
    // The solver played every pair of the level's three boards (36, 40 and 44 tiles).
    const std::string level = r.output.substr(0, at);
    // The three boards have 36 + 40 + 44 = 120 tiles, and two go with each pair, which makes 60.
    // The text was cut at the last message found above, so pairs of the second level are not
    // counted.
    EXPECT_EQ(count(level, "EasySolver: pair "), 60u);
    // Each board's stars, as logged, are its best result in the profile (two bits a board).
    int results = 0;
    for (int board = 0; board < 3; ++board) {
        const std::string mark = "MahjongScript: board " + std::to_string(board) + " of level \"01\": ";
        const size_t line = level.find(mark);
        ASSERT_NE(line, std::string::npos);
        // The number follows the mark directly, and atoi stops at the first character that is not
        // a digit.
        const int stars = std::atoi(level.c_str() + line + mark.size());
        EXPECT_GE(stars, 1) << "the solver clears the board";
        // Board 0 takes the lowest two bits, board 1 the next two and board 2 the two after. Stars
        // of 3, 2 and 1 would give 3 + 8 + 16 = 27. This holds for at most three stars; a fourth
        // would spill into the next board's bits.
        results |= stars << (2 * board);
    }
    const std::string profiles = common::readWholeFile((dir / "data").string()).value_or("");
    // The profile counts levels from 0, so level "01" of the log is level 0 here.
    EXPECT_EQ(attributeOf(profiles, "bestresult level=\"0\"", "results"), std::to_string(results)) << profiles;
    EXPECT_NE(profiles.find("<param name=\"maxlevel\" value=\"1\""), std::string::npos) << profiles;
    EXPECT_EQ(r.output.find("Autoplay: nothing to do"), std::string::npos) << r.output;
    // The level lines carry the process's resident memory, which the soak script reads: a
    // running game holds at least a few megabytes.
    const std::string mark = "Autoplay: level 02 of campaign 1 starts; resident ";
    const size_t rss = r.output.find(mark);
    ASSERT_NE(rss, std::string::npos);
    // Where no number follows the mark, atol gives 0 and the check fails, so this also guards the
    // form of the line.
    EXPECT_GT(std::atol(r.output.c_str() + rss + mark.size()), 4096) << r.output.substr(rss, 80);
}

TEST_F(ExecutableTest, AnAutoplayedBoardRecordedAndReplayedLeavesTheSameSavedGame) {
    // Through the intro, the newspapers and the first dialog, past the first board's end and the
    // second board's first save point (16 tiles left).
    const std::string recording = (dir / "boards.txt").string();
    // The limit stops the run in the middle of the second board, after a save, so the saved game
    // compared below describes a board half played.
    const GameRun played = runGame("--autoplay --frames 5600 --seed 5 --record '" + recording + "' --data-dir '" +
                                   (dir / "a").string() + "'");
    ASSERT_EQ(played.status, 0) << played.output;
    const GameRun replayed = runGame("--replay '" + recording + "' --data-dir '" + (dir / "b").string() + "'");
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(replayed.output.find("Autoplay:"), std::string::npos) << "the recording alone plays";

    const std::vector<std::string> marks = {"EasySolver: pair ", " stars (best before ", "SAVING GAME", "Quit after"};
    const std::vector<std::string> events = linesWith(played.output, marks);
    // The first board gives 36 / 2 = 18 pairs; the second has 40 tiles, and reaching 16 left takes
    // 12 more. That makes 30 at the save point, so fewer would mean that it was not reached.
    EXPECT_GE(count(played.output, "EasySolver: pair "), 30u) << played.output;
    std::vector<std::string> replayedEvents = linesWith(replayed.output, marks);
    // back() and pop_back() below need at least one line.
    ASSERT_FALSE(replayedEvents.empty());
    // The quit line names the kept-alive objects, the driver among them only when it plays.
    EXPECT_EQ(replayedEvents.back(),
              "Quit after 5600 frames in the scene mahjong; kept alive: promo, game, music, CanvasTop");
    // The quit lines differ in the objects they name, so the last line is dropped on both sides
    // and the rest must agree in content and order.
    replayedEvents.pop_back();
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.end() - 1), replayedEvents);

    const auto game = common::readWholeFile((dir / "a" / "0000102").string());
    // Two missing files would compare as equal, so the first one must exist before it is compared
    // with the replay's.
    ASSERT_TRUE(game.has_value());
    // Layouts are counted from 0 as well: 1 is the second board.
    EXPECT_EQ(attributeOf(*game, "level", "currentlayout"), "1") << *game;
    EXPECT_EQ(game, common::readWholeFile((dir / "b" / "0000102").string()));
    EXPECT_EQ(common::readWholeFile((dir / "a" / "data").string()),
              common::readWholeFile((dir / "b" / "data").string()));
}
