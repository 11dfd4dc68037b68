/*
 * Drives the music player and the sound effects through a headless engine and checks track choice,
 * timing and volume. Each test gets its own temporary folder of silent WAV files and a profile
 * with music at 50, which is why 0.5 is the full volume in most checks. A test calls start() to
 * build the world, picks a group, lets simulated time run and then reads the player's state. Files
 * a test wants changed must be changed before start(), and `music` is usable only after it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "common/AtomicFile.h"
#include "common/Log.h"
#include "common/Random.h"
#include "engine/audio/AudioDevice.h"
#include "engine/headless/Harness.h"
#include "game/app/GameComponents.h"
#include "game/audio/MusicScript.h"
#include "game/audio/SimpleSoundScript.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameScript.h"
#include "game/services/Analytics.h"

using audio::MusicScript;
using audio::SoundManager;

namespace {

// A silent mono 16-bit WAV of the given length.
void writeWav(const std::filesystem::path& file, float seconds) {
    // Track names can hold subfolders, as "sfx/click" does, so the parent is made for each file.
    std::filesystem::create_directories(file.parent_path());
    const uint32_t rate = 8000;
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    // Two bytes per sample: 2 s at 8000 Hz gives 16000 samples and 32000 bytes of data.
    const uint32_t data = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // The bytes go out in the host's order, which matches the little-endian fields of a WAV on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36. The 2 s file writes 32036 here.
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes: PCM (1), one channel, sample rate, bytes per second, bytes per
    // sample frame (2), bits per sample (16).
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data);
    const std::vector<char> zeros(data, 0);
    out.write(zeros.data(), data);
}

constexpr float kTrackSeconds = 2.0f;
constexpr float kFrame = 1.0f / 60.0f;

class MusicScriptTest : public ::testing::Test {
protected:
    std::filesystem::path root;
    std::unique_ptr<engine::Harness> h;
    // Owned by the world inside `h`, so it dangles once `h` is reset.
    MusicScript* music = nullptr;

    void SetUp() override {
        ASSERT_TRUE(engine::audio::AudioDevice::open() == engine::audio::AudioDevice::State::Playing ||
                    engine::audio::AudioDevice::isOpen());
        services::Analytics::resetForTesting();
        std::string tmpl = (std::filesystem::temp_directory_path() / "mossbrook-music-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the real folder name can be read from tmpl only
        // after this call.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        // The existence check writes a name that turns up more than once a single time.
        for (const auto& [group, names] : MusicScript::groups())
            for (const std::string& name : names)
                if (!std::filesystem::exists(root / "sounds" / (name + ".wav")))
                    writeWav(root / "sounds" / (name + ".wav"), kTrackSeconds);
        writeWav(root / "sounds/sfx/click.wav", 0.25f);
        std::filesystem::create_directories(root / "data");
        ASSERT_TRUE(common::AtomicFile::write((root / "data/data").string(),
                                              "<data current=\"0000102\"><profile name=\"A\" filename=\"0000102\">"
                                              "<param name=\"music\" value=\"50\"/></profile></data>"));
        // A fixed seed makes draws from the global generator repeat from run to run.
        common::Random::global().seed(11);
    }
    void TearDown() override {
        // The engine goes first, while the clips and files its objects may use still exist; the
        // folder goes last.
        h.reset();
        SoundManager::releaseClips();
        services::Analytics::resetForTesting();
        std::filesystem::remove_all(root);
    }
    // The harness with a root and a music player, after their first frame.
    void start() {
        engine::HarnessConfig c;
        c.dataDir = (root / "data").string();
        c.roots = engine::ResourceRoots{(root / "sounds").string(), "", TEST_CONTENT_DIR};
        c.registerComponents = game::registerComponents;
        h = std::make_unique<engine::Harness>(c);
        h->world().createObject("game").addComponent<core::GameScript>();
        music = &h->world().createObject("music").addComponent<MusicScript>();
        h->runFrames(1);
    }
    void frames(float seconds) { h->runFor(seconds); }
    // Finds the name by comparing the output's clip with the loaded tracks. Tracks without a clip
    // are skipped, so an empty output gives "" and not the name of a missing track.
    std::string playing() const {
        const auto& clip = music->Output.clip();
        for (const auto& [group, tracks] : music->Tracks)
            for (const auto& t : tracks)
                if (t.Clip && t.Clip == clip) return t.Name;
        return "";
    }
};

} // namespace

TEST_F(MusicScriptTest, VolumeIsTheProfileValueTimesFadesAndSilenceWhilePaused) {
    start();
    music->selectGroup("positive"); // one looping track: no end-of-track fade
    EXPECT_FLOAT_EQ(music->LoopedFade, 1.0f);
    EXPECT_FLOAT_EQ(music->Output.volume(), 0.5f);
    // The argument is one more factor: 0.5 from the profile times 0.5 gives 0.25.
    EXPECT_FLOAT_EQ(music->volumeFor(0.5f), 0.25f);
    h->engine().notifyPause(true);
    EXPECT_FLOAT_EQ(music->Output.volume(), 0.0f);
    h->engine().notifyPause(false);
    EXPECT_FLOAT_EQ(music->Output.volume(), 0.5f);
    h->engine().notifyFocus(false);
    EXPECT_FLOAT_EQ(music->Output.volume(), 0.0f);
    h->engine().notifyFocus(true);
    core::GameScript::find()->ProfileMgr.set("music", int32_t{100});
    // Applies the new profile value to the output, with a factor of 1.
    music->updateVolume(1);
    EXPECT_FLOAT_EQ(music->Output.volume(), 1.0f);
}

TEST_F(MusicScriptTest, APlaylistStartsAtTheChosenTrackAndGoesOnInOrder) {
    start();
    const std::vector<std::string>& menu = MusicScript::groups()[0].second;
    music->selectGroup("menu", menu[3]);
    EXPECT_EQ(music->CurrentTrack, 3);
    EXPECT_EQ(playing(), menu[3]);
    EXPECT_TRUE(music->Output.isPlaying());
    EXPECT_TRUE(music->Output.loop()); // "Loop" in the name
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) {
        // Read afresh on each pass, since the duration belongs to the current track. It lies
        // between one and three lengths of the file, here 2 to 6 s.
        const float d = music->TrackDuration();
        EXPECT_GE(d, kTrackSeconds * 1.0f - 1e-3f);
        EXPECT_LT(d, kTrackSeconds * 3.0f + 1e-3f);
        const int before = music->CurrentTrack;
        const double begin = h->time().time();
        ASSERT_TRUE(h->runUntil([&] { return music->CurrentTrack != before; }, d + 1.0f));
        // The change is seen only on a frame boundary, hence a slack of two and a half frames,
        // about 0.04 s.
        EXPECT_NEAR(h->time().time() - begin, d, 2.5 * kFrame); // the track plays for its duration
        order.push_back(music->CurrentTrack);
    }
    // From track 3 the list runs to its end at 4 and wraps to 0.
    EXPECT_EQ(order, (std::vector<int>{4, 0, 1}));
    EXPECT_EQ(playing(), menu[1]);
}

// On a still screen the loop sleeps through frames; the next frame takes the whole gap, so the
// playlist keeps real time.
TEST_F(MusicScriptTest, ThePlaylistKeepsTimeAcrossAStillStretch) {
    start();
    music->selectGroup("menu", MusicScript::groups()[0].second[2]);
    const float d = music->TrackDuration();
    h->runFrames(1);
    // The gap ends just short of the track's end, so the track must still be the same; the 0.2 s
    // that follow carry it over.
    h->platform().sleepBeforeNextFrame(d - 0.1);
    h->runFrames(1);
    EXPECT_EQ(music->CurrentTrack, 2);
    h->runFor(0.2f);
    EXPECT_EQ(music->CurrentTrack, 3);
}

TEST_F(MusicScriptTest, ALoopedTrackFadesOutOverItsLastFiveSeconds) {
    start();
    music->selectGroup("game", MusicScript::groups()[1].second[0]);
    const float d = music->TrackDuration();
    ASSERT_GT(d, 0.0f);
    frames(d * 0.5f);
    const float fadeStart = d - 5.0f; // the whole track lies within the last 5 s
    const float t = d * 0.5f;
    // With d = 4, fadeStart is -1 and t is 2, so 3 of the 5 seconds are gone and the fade is 0.4.
    // The tolerance of 0.02 equals 0.1 s of this slope.
    EXPECT_NEAR(music->LoopedFade, 1.0f - std::min(1.0f, (t - fadeStart) / 5.0f), 0.02f);
    EXPECT_NEAR(music->Output.volume(), 0.5f * music->LoopedFade, 1e-4);
}

TEST_F(MusicScriptTest, OneTrackGroupsLoopWithoutATimer) {
    start();
    for (const char* group : {"positive", "sadness"}) {
        SCOPED_TRACE(group);
        music->selectGroup(group);
        // The std::string makes this a comparison of text; two plain char pointers would compare
        // addresses.
        EXPECT_EQ(playing(), MusicScript::groups()[group == std::string("positive") ? 2 : 3].second[0]);
        EXPECT_TRUE(music->Output.loop());
        EXPECT_FALSE(music->PlayNextCoroutine.running());
        // 8 s is longer than the longest duration a playlist track gets here (6 s), so an
        // end-of-track fade would have shown.
        frames(kTrackSeconds * 4);
        EXPECT_EQ(music->CurrentTrack, 0);
        EXPECT_FLOAT_EQ(music->LoopedFade, 1.0f);
    }
}

TEST_F(MusicScriptTest, AOneTrackGroupChosenDuringAnEndFadePlaysAtFullVolume) {
    start();
    music->selectGroup("game");
    frames(music->TrackDuration() * 0.5f); // the whole track lies in its last 5 s: fading
    // Guards the premise: without a fade under way the checks below would pass for nothing.
    ASSERT_LT(music->LoopedFade, 0.9f);
    music->selectGroup("positive");
    EXPECT_FLOAT_EQ(music->LoopedFade, 1.0f);
    EXPECT_FLOAT_EQ(music->Output.volume(), 0.5f);
    frames(kTrackSeconds * 2);
    EXPECT_FLOAT_EQ(music->Output.volume(), 0.5f);
}

TEST_F(MusicScriptTest, SelectingThePlayingGroupChangesNothingUnlessMuffled) {
    start();
    music->selectGroup("game");
    const int track = music->CurrentTrack;
    // A copy of the handle, so the test can tell whether the same timer is still in place and
    // later whether it was stopped.
    const engine::SequenceHandle timer = music->PlayNextCoroutine;
    frames(0.5f);
    music->selectGroup("game");
    EXPECT_EQ(music->CurrentTrack, track);
    EXPECT_EQ(music->PlayNextCoroutine, timer);
    EXPECT_TRUE(timer.running());

    music->muffleDown();
    EXPECT_FALSE(timer.running()); // the playlist stops
    EXPECT_TRUE(music->Muffling);
    frames(0.7f); // two thirds of a second to silence
    EXPECT_FLOAT_EQ(music->Output.volume(), 0.0f);
    EXPECT_FALSE(music->MuffleDownCoroutine.running());
    // Up to 6 s, the longest a track lasts, so a surviving timer would have moved the playlist on.
    frames(kTrackSeconds * 3);
    EXPECT_EQ(music->CurrentTrack, track); // no timer advanced it
    // The same call that changed nothing above now restarts the playlist, because the music is
    // muffled.
    music->selectGroup("game");
    EXPECT_FALSE(music->Muffling);
    EXPECT_TRUE(music->PlayNextCoroutine.running());
    EXPECT_GT(music->Output.volume(), 0.0f);
    EXPECT_FLOAT_EQ(music->Output.volume(), 0.5f * music->LoopedFade);
}

TEST_F(MusicScriptTest, AFadeInRisesOverOneSecondAndAnUnknownGroupOnlyUnmuffles) {
    start();
    music->selectGroup("menu", "", true);
    EXPECT_FLOAT_EQ(music->Output.volume(), 0.0f);
    frames(0.5f); // half-way up, on top of the end-of-track fade
    // Three factors: 0.5 from the profile, 0.5 for half of the one-second rise, and the
    // end-of-track fade.
    EXPECT_NEAR(music->Output.volume(), 0.5f * 0.5f * music->LoopedFade, 0.01f);
    // 1.1 s in all, past the end of the rise, so only the profile and the end-of-track fade
    // remain.
    frames(0.6f);
    EXPECT_FLOAT_EQ(music->Output.volume(), 0.5f * music->LoopedFade);
    music->muffleDown();
    frames(1.0f);
    const std::string group = music->CurrentGroup;
    music->selectGroup("nosuchgroup");
    EXPECT_FALSE(music->Muffling);
    EXPECT_EQ(music->CurrentGroup, group);
}

TEST_F(MusicScriptTest, AMissingTrackIsAnEmptyPlaceAndTheTimerMovesOn) {
    const std::string missing = MusicScript::groups()[1].second[2];
    // Removed before start(), so the player finds no file for this place. The list keeps its five
    // entries, and the later tracks keep their indices.
    std::filesystem::remove(root / "sounds" / (missing + ".wav"));
    start();
    ASSERT_EQ(music->Tracks["game"].size(), 5u);
    EXPECT_EQ(music->Tracks["game"][2].Clip, nullptr);
    music->selectGroup("game", missing);
    EXPECT_EQ(music->CurrentTrack, 2);
    EXPECT_FALSE(music->Output.isPlaying());
    // A few frames are enough: the timer does not wait out a track's usual length for an empty
    // place.
    frames(3 * kFrame);
    EXPECT_EQ(music->CurrentTrack, 3);
    EXPECT_TRUE(music->Output.isPlaying());
}

TEST_F(MusicScriptTest, EffectsPlayOnObjectsOfTheirOwnAndAreCached) {
    start();
    // A sound that isn't found returns false and leaves neither a cache entry nor an object
    // behind.
    EXPECT_FALSE(SoundManager::playSound("nosuchsound"));
    EXPECT_EQ(SoundManager::Clips().count("nosuchsound"), 0u);
    EXPECT_EQ(h->world().findRoot("simple_sound"), nullptr);
    // Static, so it outlives this test; the last line puts it back to 1 for the others.
    SoundManager::Volume = 0.3f;
    ASSERT_TRUE(SoundManager::playSound("click"));
    ASSERT_TRUE(SoundManager::playSoundCustomVolume("click", 0.9f));
    // Two plays of one sound share one cached clip. The count relies on TearDown having emptied
    // the cache after earlier tests.
    EXPECT_EQ(SoundManager::Clips().size(), 1u);
    h->runFrames(1); // they start on the next frame
    std::vector<float> volumes;
    for (engine::GameObject* o : h->world().roots())
        if (auto* s = o->getComponent<audio::SimpleSoundScript>()) {
            EXPECT_TRUE(s->Output.isPlaying());
            volumes.push_back(s->Output.volume());
        }
    // Sorted so the check doesn't depend on the order of the root objects. The custom volume comes
    // out as 0.9, not multiplied by the 0.3.
    std::sort(volumes.begin(), volumes.end());
    EXPECT_EQ(volumes, (std::vector<float>{0.3f, 0.9f}));
    frames(0.4f); // longer than the clip: both objects are gone
    EXPECT_EQ(h->world().findRoot("simple_sound"), nullptr);
    SoundManager::Volume = 1.0f;
}

TEST_F(MusicScriptTest, FadesDoNotFightEachOther) {
    start();
    // A fade-down that starts during a fade-in silences the music for good.
    music->selectGroup("positive", "", true);
    frames(0.2f);
    music->muffleDown();
    // Long enough for both the one-second rise and the fade-down to have ended, so a rise still
    // running would have lifted the volume again.
    frames(1.5f);
    EXPECT_FLOAT_EQ(music->Output.volume(), 0.0f);
    // Two fade-downs in a row: choosing a group afterwards brings the music back, and no fade
    // left running takes it down again.
    music->selectGroup("sadness");
    music->muffleDown();
    frames(0.1f);
    // The first fade-down, two thirds of a second long, is still running when the second begins.
    music->muffleDown();
    frames(0.1f);
    music->selectGroup("positive");
    // Longer than a whole fade-down, so one left running would have reached silence by now.
    frames(1.0f);
    EXPECT_FALSE(music->Muffling);
    EXPECT_FLOAT_EQ(music->Output.volume(), 0.5f);
}
