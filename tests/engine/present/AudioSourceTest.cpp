/*
 * Writes a small content folder with one sound and one scene, loads it through the harness and
 * checks two audio sources, one with a clip and one whose clip is missing. The files must exist
 * before the scene is loaded.
 */
#include "engine/present/AudioSource.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../TempFolder.h"
#include "../TestWav.h"
#include "common/Log.h"
#include "engine/headless/Harness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using enginetest::writeWav;

TEST(AudioSourceTest, APlayOnAwakeSourcePlaysItsClipFromTheResourcesAndStopsWhenDisabled) {
    enginetest::TempFolder folder("audiosource");
    fs::create_directories(folder.path() / "sfx");
    fs::create_directories(folder.path() / "scenes");
    writeWav(folder.path() / "sfx/beep.wav", 22050, 2.0);
    // The temporary stream closes at the end of this statement, so the scene is completely on disk
    // before loadScene reads it.
    std::ofstream(folder.path() / "scenes/sound.xml")
        << R"(<scene><object name="speaker"><component type="AudioSource" clip="sfx/beep" volume="0.5" loop="true" playOnAwake="true"/></object>
              <object name="mute"><component type="AudioSource" clip="sfx/nothing"/></object></scene>)";
    HarnessConfig cfg;
    cfg.roots = ResourceRoots::contentOnly(folder.path().string());
    Harness h(cfg);
    ASSERT_TRUE(h.loadScene("sound"));
    h.runFrames(2);
    auto* speaker = h.find("speaker")->getComponent<AudioSource>();
    ASSERT_NE(speaker->clip(), nullptr);
    EXPECT_NEAR(speaker->clipLength(), 2.0, 0.01);
    EXPECT_EQ(speaker->volume(), 0.5f);
    EXPECT_TRUE(speaker->loop());
    EXPECT_TRUE(speaker->isPlaying());
    // No frame runs before the next check, so deactivating has to stop the sound at once.
    h.find("speaker")->setActive(false);
    EXPECT_FALSE(speaker->isPlaying());

    auto* mute = h.find("mute")->getComponent<AudioSource>();
    EXPECT_EQ(mute->clip(), nullptr);
    // Playing without a clip is harmless and leaves the source stopped.
    mute->play();
    EXPECT_FALSE(mute->isPlaying());
    EXPECT_TRUE(common::Log::contains("Resources: missing sound 'sfx/nothing'"));
}

} // namespace
