#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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
    EXPECT_TRUE(ea::AudioDevice::mixing()); // asked for, it mixes as a sound card would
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

// Loading reads the headers only: a start-up that loads every track decodes none of them.
TEST_F(AudioTest, ClipsKnowTheirLengthBeforeTheyAreDecoded) {
    const std::string baked = std::string(TEST_BAKED_DIR) + "/sfx/";
    for (const std::string& file : {(root / "sfx/beep.wav").string(), baked + "click.ogg", baked + "star.ogg"}) {
        SCOPED_TRACE(file);
        auto clip = ea::SoundClip::load(file, ea::SoundClip::Mode::Decoded);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->ready());
        Mix_Chunk* chunk = clip->chunk(); // decoded now
        ASSERT_NE(chunk, nullptr);
        EXPECT_TRUE(clip->ready());
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
        const double decoded = double(chunk->alen) / (frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8));
        EXPECT_NEAR(clip->lengthSeconds(), decoded, 0.005);
    }
    EXPECT_EQ(ea::SoundClip::load((root / "sfx").string(), ea::SoundClip::Mode::Decoded), nullptr);
}

// Nothing to hear (no effect, the music stopped or at volume 0): the device sleeps.
TEST_F(AudioTest, TheDevicePausesWhileNothingCanBeHeard) {
    auto tune = ea::SoundClip::load((root / "sfx/tune.wav").string(), ea::SoundClip::Mode::Streamed);
    ASSERT_NE(tune, nullptr);
    ea::AudioOutput music;
    music.setClip(tune);
    music.setLoop(true);
    music.setVolume(0);
    music.play();
    ea::AudioDevice::poll();
    EXPECT_FALSE(ea::AudioDevice::mixing());
    music.setVolume(0.5f);
    ea::AudioDevice::poll();
    EXPECT_TRUE(ea::AudioDevice::mixing());
    music.stop();
    ea::AudioDevice::poll();
    EXPECT_FALSE(ea::AudioDevice::mixing());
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

// No sound device: nothing of SDL's audio stays open, and outputs keep time on a clock the test
// drives.
class SilentAudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<enginetest::TempFolder>("silentaudiotest");
        root = folder->path();
        fs::create_directories(root / "sfx");
        writeWav(root / "sfx/beep.wav", 22050, 0.5);
        writeWav(root / "sfx/tune.wav", 44100, 2.0);
        ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1); // stands for a machine without a sound card
        common::Log::startCapture();
        ea::AudioDevice::open();
        common::Log::stopCapture();
        openLog = common::Log::captured();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    static void TearDownTestSuite() {
        ea::AudioDevice::close();
        folder.reset();
    }
    void SetUp() override {
        ea::AudioDevice::setClock([this] { return now; });
    }
    double now = 100;
    static std::unique_ptr<enginetest::TempFolder> folder;
    static fs::path root;
    static std::vector<std::string> openLog;
};
std::unique_ptr<enginetest::TempFolder> SilentAudioTest::folder;
fs::path SilentAudioTest::root;
std::vector<std::string> SilentAudioTest::openLog;

TEST_F(SilentAudioTest, KeepsNothingOpenAndSaysSo) {
    EXPECT_EQ(ea::AudioDevice::state(), ea::AudioDevice::State::Silent);
    EXPECT_TRUE(ea::AudioDevice::isOpen());
    EXPECT_FALSE(ea::AudioDevice::mixing());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u); // no device thread wakes for nobody
    EXPECT_EQ(ea::AudioDevice::driver(), "");
    ASSERT_EQ(openLog.size(), 1u); // one line says what the game fell back to
    const std::string& line = openLog[0];
    EXPECT_EQ(line.rfind("Audio: no sound device (", 0), 0u) << line;
    EXPECT_TRUE(line.ends_with("); the game stays silent")) << line;
}

TEST_F(SilentAudioTest, EffectsPlayForTheirLength) {
    ea::SoundLibrary library({root.string()});
    auto beep = library.get("sfx/beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_NEAR(beep->lengthSeconds(), 0.5, 0.01);

    ea::AudioOutput once, looping, stopped;
    for (ea::AudioOutput* o : {&once, &looping, &stopped}) o->setClip(beep);
    looping.setLoop(true);
    for (ea::AudioOutput* o : {&once, &looping, &stopped}) o->play();
    for (ea::AudioOutput* o : {&once, &looping, &stopped}) EXPECT_TRUE(o->isPlaying());
    stopped.stop();
    EXPECT_FALSE(stopped.isPlaying());
    now += 0.4;
    EXPECT_TRUE(once.isPlaying());
    now += 0.2;
    EXPECT_FALSE(once.isPlaying());
    now += 60;
    EXPECT_TRUE(looping.isPlaying());
    looping.setLoop(false); // the sound already playing keeps its looping
    EXPECT_TRUE(looping.isPlaying());
    looping.stop();
    EXPECT_FALSE(looping.isPlaying());
    once.play(); // starts again from the beginning
    EXPECT_TRUE(once.isPlaying());
    EXPECT_FALSE(ea::AudioDevice::mixing());
}

TEST_F(SilentAudioTest, NewestMusicTakesTheTrack) {
    auto tune = ea::SoundClip::load((root / "sfx/tune.wav").string(), ea::SoundClip::Mode::Streamed);
    ASSERT_NE(tune, nullptr);
    EXPECT_NEAR(tune->lengthSeconds(), 2.0, 0.01);
    ea::AudioOutput first, second;
    first.setClip(tune);
    first.setLoop(true);
    second.setClip(tune);
    first.play();
    EXPECT_TRUE(first.isPlaying());
    second.play();
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    now += 2.5;
    EXPECT_FALSE(second.isPlaying()); // it did not loop
    EXPECT_FALSE(first.isPlaying());  // and the track is not handed back
    EXPECT_FALSE(ea::AudioDevice::mixing());
}

// The game opens the device off the frame path: a sound asked for meanwhile waits, counts as
// playing, and starts once the device is open.
TEST(AudioOpening, ASoundAskedForWhileTheDeviceOpensStartsWhenItIs) {
    enginetest::TempFolder folder("audioopening");
    writeWav(folder.path() / "tune.wav", 44100, 2.0);
    auto tune = ea::SoundClip::load(folder.file("tune.wav"), ea::SoundClip::Mode::Streamed);
    ASSERT_NE(tune, nullptr); // no device needed to load
    ea::AudioDevice::openInBackground();
    ea::AudioOutput music, replaced;
    replaced.setClip(tune);
    replaced.play();
    music.setClip(tune);
    music.setLoop(true);
    music.play(); // the newest music takes the track, opening or not
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(replaced.isPlaying());
    while (ea::AudioDevice::state() == ea::AudioDevice::State::Opening) {
        ea::AudioDevice::poll();
        SDL_Delay(1);
    }
    EXPECT_EQ(ea::AudioDevice::state(), ea::AudioDevice::State::Dummy);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(replaced.isPlaying());
    EXPECT_NE(Mix_PlayingMusic(), 0);
    music.setClip(nullptr); // clips go before the device
    replaced.setClip(nullptr);
    tune.reset();
    ea::AudioDevice::close();
}
