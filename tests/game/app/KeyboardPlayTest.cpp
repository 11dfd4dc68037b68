// Level "01" played with the keyboard alone through the real executable: recorded while the
// keyboard driver (--autoplay-keys) plays, then replayed with --replay and nothing else.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "common/AtomicFile.h"
#include "common/TextResources.h"

namespace {

struct GameOutput {
    int status = -1;
    std::string output;
};

GameOutput runGame(const std::string& args) {
    GameOutput r;
    FILE* p = ::popen((std::string("'") + GAME_EXECUTABLE + "' " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The stars each board of level "01" earned, as the board logs them ("" when it did not end).
std::string boardStars(const std::string& log) {
    std::string stars;
    for (int board = 0; board < 3; ++board) {
        const std::string mark = "MahjongScript: board " + std::to_string(board) + " of level \"01\": ";
        const size_t at = log.find(mark);
        if (at == std::string::npos) return stars;
        stars += log[at + mark.size()];
    }
    return stars;
}

// A profile that has played nothing yet: the board scene starts level "01" from its beginning.
void writeProfile(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(common::AtomicFile::write(
        (folder / "data").string(), "<?xml version=\"1.0\"?>\n<data language=\"en\" counter=\"102\" "
                                    "current=\"0000102\"><profile name=\"Player\" filename=\"0000102\"/></data>\n"));
}

} // namespace

TEST(KeyboardPlay, LevelOneIsPlayedThroughOnTheKeyboardAloneAndReplays) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "mossbrook-keys-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const std::filesystem::path dir = tmpl;
    writeProfile(dir / "a");
    writeProfile(dir / "b");
    const std::string recording = (dir / "level01.txt").string();

    const GameOutput played = runGame("--autoplay-keys --scene mahjong --seed 11 --frames 40000 --record '" +
                                      recording + "' --data-dir '" + (dir / "a").string() + "'");
    ASSERT_EQ(played.status, 0) << played.output;
    // Through the newspapers, the welcome, the instructions, three boards and the closing dialog
    // to the map, no hint and no shuffle: three stars a board.
    EXPECT_EQ(boardStars(played.output), "333") << played.output;
    EXPECT_NE(played.output.find("Autoplay: the keyboard played up to the map after board 01.2"), std::string::npos)
        << played.output;
    EXPECT_EQ(played.output.find("Autoplay: the arrows do not reach"), std::string::npos) << played.output;

    // The recording holds keys alone: arrows and Enter, each press a down and an up.
    const std::string text = common::readWholeFile(recording).value_or("");
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line); // the header
    int downs = 0, ups = 0, arrows = 0, enters = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string frame, step, kind, key;
        words >> frame >> step >> kind >> key;
        if (kind == "step" || kind == "quit") continue;
        ASSERT_TRUE(kind == "key-down" || kind == "key-up") << line;
        (kind == "key-down" ? downs : ups) += 1;
        if (kind == "key-down" && (key == "Left" || key == "Right" || key == "Up" || key == "Down")) ++arrows;
        if (kind == "key-down" && key == "Enter") ++enters;
    }
    EXPECT_EQ(downs, ups);
    EXPECT_GE(enters, 120) << "two for each of the 60 pairs, and the pages, lines and windows";
    EXPECT_GT(arrows, 0);

    // The recording alone plays the level again, to the same stars and the same saved game.
    const GameOutput replayed = runGame("--replay '" + recording + "' --data-dir '" + (dir / "b").string() + "'");
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(replayed.output.find("Autoplay:"), std::string::npos) << "the recording alone plays";
    EXPECT_EQ(boardStars(replayed.output), "333") << replayed.output;
    const size_t quit = replayed.output.find("Quit after ");
    ASSERT_NE(quit, std::string::npos);
    EXPECT_NE(replayed.output.find(" in the scene map;", quit), std::string::npos) << replayed.output.substr(quit);
    EXPECT_EQ(common::readWholeFile((dir / "b" / "0000102").string()),
              common::readWholeFile((dir / "a" / "0000102").string()));
    std::filesystem::remove_all(dir);
}
