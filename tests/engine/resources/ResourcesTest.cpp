/*
 * Checks how Resources turns a path without extension into a file under one of three root folders,
 * caches the answer and logs what is missing. The fixture writes small files below a temporary
 * folder; its pictures hold the name of their root, so the text read back tells which root won.
 * Log capture spans each test, which lets a test count the lines written. The last test hands the
 * same roots to a Harness and reads them through common::TextResources.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/Log.h"
#include "common/TextResources.h"
#include "engine/resources/Resources.h"
#include "tests/engine/Probe.h"
#include "tests/engine/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() : folder("resources-test"), base(folder.path()) {
        for (const char* d : {"override", "baked", "content"}) fs::create_directories(base / d / "gfx");
        put("override/gfx/both.png", "override");
        put("baked/gfx/both.png", "baked");
        put("baked/gfx/baked.png", "baked");
        put("content/gfx/both.png", "content");
        put("content/gfx/plain.jpg", "content");
        put("content/levels.txt", "levels");
        put("content/secret.xml", "secret");
        roots = {(base / "override").string(), (base / "baked").string(), (base / "content").string()};
        common::Log::startCapture();
    }
    ~ResourcesTest() override { common::Log::stopCapture(); }
    // The parent folder must exist already, as ofstream creates none. The temporary stream closes
    // at the end of the statement, so the text is on disk when a test reads it.
    void put(const std::string& rel, const std::string& text) { std::ofstream(base / rel) << text; }
    std::string read(const std::string& file) { return common::readWholeFile(file).value_or(""); }
    // Must stay declared before base: members are initialised in declaration order, and base reads
    // folder.path().
    enginetest::TempFolder folder;
    fs::path base;
    ResourceRoots roots;
};
} // namespace

TEST_F(ResourcesTest, SearchOrderIsOverrideThenBakedThenContent) {
    Resources r(roots);
    struct Case {
        const char* path;
        const char* from;
    };
    for (const Case& c : {Case{"gfx/both", "override"}, Case{"gfx/baked", "baked"}, Case{"gfx/plain", "content"}}) {
        EXPECT_EQ(read(r.locate(ResourceKind::Picture, c.path)), c.from) << c.path;
    }
    EXPECT_EQ(r.text("levels"), "levels");
    EXPECT_FALSE(r.exists(ResourceKind::Sound, "gfx/both")) << "a picture is not a sound";
    // Answers are cached: a file removed later is still "there" until clear().
    fs::remove(base / "content/gfx/plain.jpg");
    EXPECT_TRUE(r.exists(ResourceKind::Picture, "gfx/plain"));
    r.clear();
    EXPECT_FALSE(r.exists(ResourceKind::Picture, "gfx/plain"));
}

TEST_F(ResourcesTest, MissingAndUnsafePathsAreEmptyAndLoggedOnce) {
    Resources r(roots);
    EXPECT_FALSE(r.exists(ResourceKind::Text, "nothing"));
    EXPECT_TRUE(common::Log::captured().empty()) << "asking whether it exists logs nothing";
    EXPECT_FALSE(r.text("nothing"));
    EXPECT_FALSE(r.text("nothing"));
    EXPECT_EQ(common::Log::count("Resources: missing text 'nothing'"), 1);
    // Several of these would reach an existing file if simply joined to a root: content plus
    // "../content/secret" leads back to content/secret.xml.
    for (const char* bad : {"../content/secret", "/etc/passwd", "gfx/../secret", "gfx//both", "./secret", ""}) {
        EXPECT_EQ(r.locate(ResourceKind::Text, bad), "") << bad;
    }
    int loads = 0;
    auto loader = [&](const std::string& file) {
        ++loads;
        return std::make_shared<std::string>(read(file));
    };
    auto a = r.load<std::string>(ResourceKind::Picture, "gfx/both", loader);
    auto b = r.load<std::string>(ResourceKind::Picture, "gfx/both", loader);
    EXPECT_EQ(*a, "override");
    // Compares the pointers, not the texts: the second load must hand out the same object.
    EXPECT_EQ(a, b);
    EXPECT_EQ(loads, 1) << "loaded on first use, then cached";
}

TEST_F(ResourcesTest, TheEngineBacksTheTextResourcesOfTheModel) {
    HarnessConfig cfg = enginetest::fixtureConfig();
    cfg.roots = roots;
    Harness h(cfg);
    EXPECT_EQ(common::TextResources::load("levels"), "levels");
    EXPECT_FALSE(common::TextResources::load("../content/levels"));
}
