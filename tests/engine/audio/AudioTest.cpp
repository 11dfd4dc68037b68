#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "../TempFolder.h"
#include "../TestWav.h"
#include "common/Log.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundLibrary.h"

namespace ea = engine::audio;
namespace fs = std::filesystem;

namespace {

using enginetest::writeWav;

class AudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<enginetest::TempFolder>("audiotest");
        root = folder->path();
        fs::create_directories(root / "sfx");
        writeWav(root / "sfx/beep.wav", 22050, 0.5);
        writeWav(root / "sfx/tune.wav", 44100, 2.0);
        ea::AudioDevice::open();
    }
    static void TearDownTestSuite() {
        ea::AudioDevice::close();
        folder.reset();
    }
    static std::unique_ptr<enginetest::TempFolder> folder;
    static fs::path root;
};
std::unique_ptr<enginetest::TempFolder> AudioTest::folder;
fs::path AudioTest::root;

TEST_F(AudioTest, DummyDeviceOpens) {
    EXPECT_EQ(ea::AudioDevice::state(), ea::AudioDevice::State::Dummy); // the tests run on SDL's dummy driver
    EXPECT_EQ(ea::AudioDevice::driver(), "dummy");
}

TEST_F(AudioTest, OutputsPlayStopAndOverlap) {
    ea::SoundLibrary library({root.string()});
    auto beep = library.get("sfx/beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(library.get("sfx/beep"), beep); // loaded once
    EXPECT_NEAR(beep->lengthSeconds(), 0.5, 0.01);

    ea::AudioOutput a, b;
    a.setClip(beep);
    b.setClip(beep);
    a.setLoop(true);
    b.setLoop(true);
    EXPECT_FALSE(a.isPlaying());
    a.play();
    b.play();
    EXPECT_TRUE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying()); // effects overlap instead of cutting each other off
    a.stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    b.setVolume(0.25f);
    EXPECT_FLOAT_EQ(b.volume(), 0.25f);
    EXPECT_DOUBLE_EQ(b.clipLength(), beep->lengthSeconds());
}

TEST_F(AudioTest, StreamedMusicAndMissingSounds) {
    auto tune = ea::SoundClip::load((root / "sfx/tune.wav").string(), ea::SoundClip::Mode::Streamed);
    ASSERT_NE(tune, nullptr);
    EXPECT_NEAR(tune->lengthSeconds(), 2.0, 0.01);
    ea::AudioOutput music;
    music.setClip(tune);
    music.setLoop(true);
    music.play();
    EXPECT_TRUE(music.isPlaying());
    ea::AudioOutput other;
    other.setClip(tune);
    other.play(); // takes the one music track over
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(other.isPlaying());
    other.stop();
    EXPECT_FALSE(other.isPlaying());

    ea::SoundLibrary library({root.string()});
    common::Log::startCapture();
    EXPECT_EQ(library.get("sfx/none"), nullptr);
    EXPECT_EQ(library.get("../audiotest/sfx/beep"), nullptr);
    common::Log::stopCapture();
    EXPECT_TRUE(common::Log::contains("SoundLibrary: no sound \"sfx/none\""));
}

} // namespace
