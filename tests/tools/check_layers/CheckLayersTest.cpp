/*
 * Runs the layer check script on a temporary copy of the code and judges it by exit status and
 * printed text. The copy is made once and shared by the tests, so a planted file has to be gone
 * again before the next run. One test plants forbidden includes, the other first runs the
 * untouched copy and then plants allowed ones.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Plant {
    const char* file;    // planted into a copy of the tree
    const char* include; // the one line it holds
    const char* rule;    // what the check must report, or nullptr when the include is allowed
};

// A copy of the code folders, so that a planted file never touches the real tree.
class CheckLayersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // mkdtemp writes the chosen name over the six X in this string, so the string must be
        // writable and is only used as the path afterwards.
        std::string pattern = (fs::temp_directory_path() / "layers-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        sTree = pattern;
        for (const char* folder : {"common", "engine", "game"})
            fs::copy(fs::path(SOURCE_ROOT) / folder, sTree / folder, fs::copy_options::recursive);
    }
    static void TearDownTestSuite() { fs::remove_all(sTree); }

    struct Result {
        int status = -1;
        std::string output;
    };
    // Error output is merged into the pipe so that a failed expectation can show it. A status of
    // -1 means that the script could not be started or did not exit normally; it matches neither
    // the 0 nor the 1 the tests expect.
    static Result check() {
        Result r;
        const std::string command = std::string("'") + LAYER_CHECK_SCRIPT + "' '" + sTree.string() + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return r;
        std::array<char, 4096> buffer{};
        while (fgets(buffer.data(), int(buffer.size()), pipe)) r.output += buffer.data();
        // pclose returns a wait status, not the exit code, so it has to be unpacked: on Linux an
        // exit code of 1 arrives as 256.
        const int status = pclose(pipe);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
    static Result checkWith(const Plant& p) {
        const fs::path file = sTree / p.file;
        // The unnamed stream is destroyed at the end of this statement, which writes and closes
        // the file before the script reads it. It creates no folders, so the plant's folder must
        // exist in the copy.
        std::ofstream(file) << p.include << "\n";
        Result r = check();
        fs::remove(file);
        return r;
    }

    static inline fs::path sTree;
};

} // namespace

TEST_F(CheckLayersTest, OneForbiddenIncludePerRuleFailsTheCheck) {
    const Plant plants[] = {
        {"common/Planted.h", "#include \"engine/core/Engine.h\"", "common/ must include nothing of ours"},
        {"game/model/Planted.cpp", "#include \"game/proc/Processor.h\"", "game/model includes only common/"},
        {"game/model/Planted.h", "#include <SDL.h>", "game/model includes only common/"},
        {"engine/ui/Planted.cpp", "#include \"game/core/GameScript.h\"", "engine/ never includes game code"},
        {"engine/core/Planted.cpp", "#include \"engine/ui/EventSystem.h\"", "engine/core and engine/scene include"},
        {"engine/scene/Planted.h", "#include \"engine/platform/WebClient.h\"", "engine/core and engine/scene include"},
        {"game/core/Planted.cpp", "#include \"../ui/UIWindow.h\"", "the game root (game/core) includes none"},
        {"game/core/Planted.h", "#include \"game/audio/SoundManager.h\"", "the game root (game/core) includes none"},
        {"game/ui/Planted.cpp", "  #  include \"game/app/GameComponents.h\"", "only game/app includes game/app"},
    };
    // The rule texts are searched for as parts of the output, so a plant caught by the wrong rule
    // fails here too.
    for (const Plant& p : plants) {
        SCOPED_TRACE(std::string(p.file) + ": " + p.include);
        const Result r = checkWith(p);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(std::string("layer order broken: ") + p.rule), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(p.file), std::string::npos) << r.output;
    }
}

TEST_F(CheckLayersTest, TheTreeAndTheAllowedDirectionsPass) {
    // If the untouched copy already broke a rule, the allowed plants below would fail for a reason
    // not their own.
    const Result clean = check();
    EXPECT_EQ(clean.status, 0) << clean.output;
    EXPECT_NE(clean.output.find("layer order holds"), std::string::npos) << clean.output;
    const Plant allowed[] = {
        {"game/audio/Planted.cpp", "#include \"game/core/ProfileMgr.h\"", nullptr}, // the music reads the profile
        {"game/app/Planted.cpp", "#include \"../ui/UIWindow.h\"", nullptr},
        {"game/model/Planted.cpp", "#include \"Layout.h\"", nullptr},
        {"engine/present/Planted.cpp", "#include \"engine/ui/Canvas.h\"", nullptr},
    };
    for (const Plant& p : allowed) {
        SCOPED_TRACE(std::string(p.file) + ": " + p.include);
        const Result r = checkWith(p);
        EXPECT_EQ(r.status, 0) << r.output;
    }
}
