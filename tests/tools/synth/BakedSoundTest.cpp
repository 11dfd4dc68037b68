// Checks on every sound the game plays, as the bake wrote it: present, decodable, of a
// sensible length, unclipped, without dead air, loops seamless, levels matched, and the music
// tracks real, distinct pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "tests/tools/synth/SoundAnalysis.h"
#include "tools/synth/Loudness.h"

using soundcheck::Audio;
using soundcheck::MusicFeatures;
using soundcheck::SoundAnalysis;

namespace {

// The kind picks the length range a sound must meet and, through isLoop and isMusic, which of the
// other checks apply to it.
enum class Kind { Effect, Jingle, Voice, EffectLoop, Music, StoryLoop };

struct Expected {
    const char* name;
    Kind kind;
};

// Names are file names without the extension, so spaces and capitals must match the baked files.
// Any sound named in the dialog table has to be listed here too, or EveryDialogSoundIsBaked fails.
const Expected kSounds[] = {
    {"click", Kind::Effect},
    {"mahjongclick", Kind::Effect},
    {"mahjongdouble", Kind::Effect},
    {"mahjonghint", Kind::Effect},
    {"mahjongflyout", Kind::Effect},
    {"mahjongflyin", Kind::Effect},
    {"mahjongflyinshort", Kind::Effect},
    {"mahjongappear", Kind::Effect},
    {"fireworks", Kind::Effect},
    {"hogclick", Kind::Effect},
    {"hogdouble", Kind::Effect},
    {"hoghint", Kind::Effect},
    {"star", Kind::Effect},
    {"dialog_child", Kind::Effect},
    {"01_Intro_02", Kind::Effect},
    {"magicloop1", Kind::EffectLoop},
    {"QV_Mission Complete_02", Kind::Jingle},
    {"QV_Positive Stinger_02_2", Kind::Jingle},
    {"voice_01", Kind::Voice},
    {"voice_02", Kind::Voice},
    {"voice_03", Kind::Voice},
    {"voice_04", Kind::Voice},
    {"voice_05", Kind::Voice},
    {"voice_06", Kind::Voice},
    {"QV_Afternoon Tea - FULL_Loop", Kind::Music},
    {"QV_Happiness - FULL_Loop", Kind::Music},
    {"QV_Starry Night - FULL_Loop", Kind::Music},
    {"QV_Summer Love - FULL_Loop", Kind::Music},
    {"QV_Sweetheart - FULL_Loop", Kind::Music},
    {"01_Intro_01_loop", Kind::StoryLoop},
    {"01_Intro_03_loop", Kind::StoryLoop},
};

// EffectLoop is the one kind that loops without being music: it takes the seam checks, but its
// loudness is compared with the effects.
bool isLoop(Kind k) { return k == Kind::EffectLoop || k == Kind::Music || k == Kind::StoryLoop; }
bool isMusic(Kind k) { return k == Kind::Music || k == Kind::StoryLoop; }

std::string pathOf(const std::string& name) { return std::string(TEST_BAKED_DIR) + "/sfx/" + name + ".ogg"; }

// Decodes a sound on first use and keeps it for the tests that follow. The returned reference
// stays valid while more sounds are added, because std::map does not move its elements. A failed
// decode is cached like any other and not retried; the length test decodes for itself and asserts
// the result.
const Audio& audio(const std::string& name) {
    static std::map<std::string, Audio> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        Audio a;
        SoundAnalysis::decode(pathOf(name), a);
        it = cache.emplace(name, std::move(a)).first;
    }
    return it->second;
}

// Works like audio() and builds on it, so each track is analysed once however many pairs it is
// compared in. Callers may hold two of these references at once.
const MusicFeatures& features(const std::string& name) {
    static std::map<std::string, MusicFeatures> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, SoundAnalysis::music(audio(name))).first;
    return it->second;
}

// Takes a copy so that sorting leaves the caller's list in step with its list of names. The list
// must not be empty. With an even count the upper of the two middle values is returned: for 24
// values that is index 12, the thirteenth.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Makes a stereo test tone with the same samples on both sides, where level is the peak amplitude.
// It starts at phase zero, so its first sample is 0. A level of 0 gives silence of the wanted
// length, which serves as a blank buffer to fill.
Audio sine(double freq, double seconds, double level) {
    Audio a;
    a.rate = 44100;
    a.channels = 2;
    const size_t n = static_cast<size_t>(seconds * a.rate);
    for (size_t i = 0; i < n; ++i) {
        const float v = static_cast<float>(level * std::sin(2.0 * M_PI * freq * double(i) / a.rate));
        a.left.push_back(v);
        a.right.push_back(v);
    }
    return a;
}

} // namespace

TEST(BakedSounds, EveryNamedSoundDecodesWithASensibleLength) {
    for (const auto& s : kSounds) {
        SCOPED_TRACE(s.name);
        Audio a;
        // Decodes afresh instead of using audio(), because the success flag is needed here and the
        // cache does not keep it.
        ASSERT_TRUE(SoundAnalysis::decode(pathOf(s.name), a));
        EXPECT_EQ(a.rate, 44100);
        EXPECT_EQ(a.channels, 2);
        const double t = a.seconds();
        switch (s.kind) {
        case Kind::Effect: EXPECT_TRUE(t >= 0.05 && t <= 3.5) << t; break;
        case Kind::Jingle: EXPECT_TRUE(t >= 1.5 && t <= 8.0) << t; break;
        case Kind::Voice: EXPECT_TRUE(t >= 0.4 && t <= 2.5) << t; break;
        case Kind::EffectLoop: EXPECT_TRUE(t >= 2.0 && t <= 12.0) << t; break;
        case Kind::Music: EXPECT_TRUE(t >= 90.0 && t <= 180.0) << t; break;
        case Kind::StoryLoop: EXPECT_TRUE(t >= 30.0 && t <= 180.0) << t; break;
        }
    }
}

TEST(BakedSounds, PeaksStayBelowFullScaleAndNothingIsNearlySilent) {
    for (const auto& s : kSounds) {
        SCOPED_TRACE(s.name);
        const double p = SoundAnalysis::peak(audio(s.name));
        // The window runs from roughly 26 dB below full scale to just under it, with both limits
        // themselves excluded.
        EXPECT_LT(p, 0.98);
        EXPECT_GT(p, 0.05);
    }
}

TEST(BakedSounds, NoSilenceLongerThanASecond) {
    for (const auto& s : kSounds) {
        SCOPED_TRACE(s.name);
        EXPECT_LE(SoundAnalysis::longestSilence(audio(s.name), -55.0), 1.0);
    }
}

TEST(BakedSounds, OneShotsStartAndEndWithoutAClick) {
    for (const auto& s : kSounds) {
        if (isLoop(s.kind)) continue;
        SCOPED_TRACE(s.name);
        const Audio& a = audio(s.name);
        // 64 samples are about 1.5 ms at 44100 Hz.
        const size_t n = a.left.size(), edge = 64;
        // Twice the edge keeps the start and end windows apart and keeps n - 1 - i from wrapping
        // below zero.
        ASSERT_GE(n, 2 * edge);
        for (size_t i = 0; i < edge; ++i) {
            ASSERT_LT(std::fabs(a.left[i]), 0.02f) << "start, sample " << i;
            ASSERT_LT(std::fabs(a.left[n - 1 - i]), 0.02f) << "end, sample " << i;
        }
    }
}

TEST(BakedSounds, LoopsJoinEndToStartWithoutAJump) {
    for (const auto& s : kSounds) {
        if (!isLoop(s.kind)) continue;
        SCOPED_TRACE(s.name);
        const Audio& a = audio(s.name);
        // The two seam checks catch different faults: the first a step in the waveform, the second
        // a loop whose end and start differ in level though the samples meet. The level may change
        // in either direction, hence the absolute value.
        EXPECT_LT(SoundAnalysis::seamJump(a), 1.2);
        EXPECT_LT(std::fabs(SoundAnalysis::seamLevelChange(a)), 9.0);
        // The first play starts from silence: no step there either.
        EXPECT_LT(std::max(std::fabs(a.left[0]), std::fabs(a.right[0])), 0.02f);
    }
}

TEST(SoundChecks, SeamCheckTellsACutLoopFromAWholeOne) {
    // 440 Hz fills one second with whole periods; 443.25 Hz stops a quarter wave short, at its crest.
    EXPECT_LT(SoundAnalysis::seamJump(sine(440.0, 1.0, 0.5)), 1.2);
    // The last sample sits near 0.5 and the loop restarts at 0, while neighbouring samples inside
    // the tone differ by about 0.03 at most.
    EXPECT_GT(SoundAnalysis::seamJump(sine(443.25, 1.0, 0.5)), 1.2);
    Audio faded = sine(440.0, 1.0, 0.5);
    // A fade-in over the first 0.1 s leaves the start much quieter than the end. Sample 0 was
    // already zero, so the join has no step and it is the level check that has to notice.
    for (size_t i = 0; i < 4410; ++i) faded.left[i] = faded.right[i] = faded.left[i] * float(i) / 4410.0f;
    EXPECT_GT(std::fabs(SoundAnalysis::seamLevelChange(faded)), 9.0);
}

TEST(BakedSounds, LoudnessIsMatchedWithinEachGroup) {
    std::vector<double> effects, music;
    std::vector<std::string> effectNames, musicNames;
    for (const auto& s : kSounds) {
        const Audio& a = audio(s.name);
        if (isMusic(s.kind)) {
            music.push_back(synth::Loudness::integrated(a.left, a.right));
            musicNames.push_back(s.name);
        } else {
            // A one-shot is judged by its loudest moment, so that a long fading tail does not make
            // it count as quiet. A looping effect sounds continuously and is measured as a whole,
            // yet still joins the effects group.
            effects.push_back(s.kind == Kind::EffectLoop ? synth::Loudness::integrated(a.left, a.right)
                                                         : synth::Loudness::loudestMoment(a.left, a.right, 0.2));
            effectNames.push_back(s.name);
        }
    }
    // The median is the reference because one sound far off the rest hardly moves it, so that
    // sound fails and not its neighbours.
    const double me = median(effects), mm = median(music);
    for (size_t i = 0; i < effects.size(); ++i) {
        std::printf("  %-28s %6.1f LUFS\n", effectNames[i].c_str(), effects[i]);
        // The tolerance is around the median, so two effects may still lie up to 4 apart, and two
        // music tracks up to 3.
        EXPECT_NEAR(effects[i], me, 2.0) << effectNames[i];
    }
    for (size_t i = 0; i < music.size(); ++i) {
        std::printf("  %-28s %6.1f LUFS\n", musicNames[i].c_str(), music[i]);
        EXPECT_NEAR(music[i], mm, 1.5) << musicNames[i];
    }
}

TEST(BakedSounds, MusicTracksAreDistinctPieces) {
    std::vector<std::string> names;
    for (const auto& s : kSounds)
        if (isMusic(s.kind)) names.push_back(s.name);
    // Prints the figures for each track before any comparison, so a failing pair can be read
    // against them.
    for (const auto& n : names) {
        const auto& f = features(n);
        std::printf("  %-30s tempo %5.1f  onsets/s %4.1f  motion %.3f  leading classes %d\n", n.c_str(), f.tempo,
                    f.onsetsPerSecond, f.harmonicMotion, f.dominantClasses);
    }
    for (size_t i = 0; i < names.size(); ++i) {
        // Starting at i + 1 compares each pair once and no track with itself: 21 pairs for the
        // seven tracks.
        for (size_t j = i + 1; j < names.size(); ++j) {
            const auto &a = features(names[i]), &b = features(names[j]);
            std::printf("  %-30s ~ %-30s pitch %.3f  tempo %5.1f / %5.1f\n", names[i].c_str(), names[j].c_str(),
                        SoundAnalysis::cosine(a.pitchProfile, b.pitchProfile), a.tempo, b.tempo);
            EXPECT_FALSE(SoundAnalysis::nearCopies(a, b)) << names[i] << " and " << names[j];
        }
    }
}

TEST(BakedSounds, NoMusicTrackIsADrone) {
    for (const auto& s : kSounds) {
        if (!isMusic(s.kind)) continue;
        SCOPED_TRACE(s.name);
        // Tracks can all differ from one another and still be lifeless, which the comparison of
        // pairs would not show.
        EXPECT_FALSE(SoundAnalysis::isDrone(features(s.name)));
    }
}

TEST(SoundChecks, CopiesAndDronesAreCaught) {
    // A track against a quieter copy of itself missing its first seconds is a near-copy.
    const Audio& a = audio("QV_Happiness - FULL_Loop");
    Audio b;
    b.rate = a.rate;
    b.channels = 2;
    // Starts 3 s in, at sample 132300 for a rate of 44100, and scales by 0.7, about 3 dB down. The
    // check therefore has to see past both a shift in time and a change in level.
    for (size_t i = size_t(a.rate) * 3; i < a.left.size(); ++i) {
        b.left.push_back(a.left[i] * 0.7f);
        b.right.push_back(a.right[i] * 0.7f);
    }
    // The altered copy is analysed directly, since features() can only look up baked sounds by
    // name.
    EXPECT_TRUE(SoundAnalysis::nearCopies(features("QV_Happiness - FULL_Loop"), SoundAnalysis::music(b)));
    // Held tones with a slow swell: no rhythm, no harmony moving.
    Audio drone = sine(130.81, 40.0, 0.2);
    // Adds a fifth and an octave above the held 130.81 Hz tone. Their swell moves between 0.6 and
    // 1.0 once every 5 s, so the level changes but no note starts. The sum peaks at no more than
    // 0.5, so the tones do not clip.
    for (size_t i = 0; i < drone.left.size(); ++i) {
        const double t = double(i) / drone.rate;
        const float v =
            static_cast<float>((0.2 * std::sin(2 * M_PI * 196.0 * t) + 0.1 * std::sin(2 * M_PI * 261.63 * t)) *
                               (0.8 + 0.2 * std::sin(2 * M_PI * 0.2 * t)));
        drone.left[i] += v;
        drone.right[i] += v;
    }
    EXPECT_TRUE(SoundAnalysis::isDrone(SoundAnalysis::music(drone)));
}

TEST(BakedSounds, EveryDialogSoundIsBaked) {
    std::ifstream in(std::string(TEST_CONTENT_DIR) + "/dialog.xml");
    ASSERT_TRUE(in) << "the dialog table";
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    // The raw string needs its own delimiter because the pattern contains a bracket followed by a
    // quote, which would end a plain one. Empty sound attributes do not match, since at least one
    // character is required.
    static const std::regex sound(R"re(\bsound="([^"]+)")re");
    std::set<std::string> named;
    for (auto it = std::sregex_iterator(all.begin(), all.end(), sound); it != std::sregex_iterator(); ++it)
        named.insert((*it)[1]);
    // Without this, a table in which the pattern found nothing would pass with no sound checked.
    EXPECT_FALSE(named.empty());
    for (const auto& name : named) {
        SCOPED_TRACE(name);
        // Finds the name in kSounds, because a sound missing there would escape the length,
        // loudness and silence checks even if its file were fine.
        const auto known =
            std::find_if(std::begin(kSounds), std::end(kSounds), [&](const Expected& e) { return name == e.name; });
        EXPECT_NE(known, std::end(kSounds)) << "a dialog names a sound the checks do not know";
        EXPECT_FALSE(audio(name).left.empty()) << "not baked or not decodable";
    }
}

TEST(BakedSounds, EveryCharacterHasAVoiceOfItsOwn) {
    struct Voice {
        std::string name;
        double pitch, bright;
    };
    std::vector<Voice> voices;
    for (const auto& s : kSounds) {
        if (s.kind != Kind::Voice) continue;
        voices.push_back({s.name, SoundAnalysis::voicePitch(audio(s.name)), SoundAnalysis::brightness(audio(s.name))});
        std::printf("  %-10s pitch %4.0f Hz  brightness %5.0f Hz\n", s.name, voices.back().pitch, voices.back().bright);
        // A pitch of 0 means that none was found, and the ratio below needs pitches above zero.
        EXPECT_GT(voices.back().pitch, 0.0) << s.name << " is not voiced";
    }
    // Two voices are told apart when they sit two semitones apart or one is a fifth brighter.
    for (size_t i = 0; i < voices.size(); ++i) {
        for (size_t j = i + 1; j < voices.size(); ++j) {
            // Twelve semitones make a doubling of pitch. For example, 200 Hz against 225 Hz is
            // about 2.04 semitones and passes, while 200 Hz against 220 Hz is about 1.65 and then
            // needs the brightness to differ. The absolute value makes the order of the two voices
            // irrelevant.
            const double semitones = std::fabs(12.0 * std::log2(voices[i].pitch / voices[j].pitch));
            const double bright =
                std::max(voices[i].bright, voices[j].bright) / std::min(voices[i].bright, voices[j].bright);
            EXPECT_TRUE(semitones >= 2.0 || bright >= 1.2) << voices[i].name << " and " << voices[j].name << ": "
                                                           << semitones << " semitones, brightness x" << bright;
        }
    }
}

TEST(SoundChecks, VoicePitchAndBrightnessReadAKnownTone) {
    // A 220 Hz tone with its first overtones, then the same with more and stronger overtones.
    auto tone = [](int overtones, double falloff) {
        // Level 0 gives an empty buffer of the right length and rate; the loop then writes the sum
        // of the overtones into it.
        Audio a = sine(220.0, 0.8, 0.0);
        for (size_t i = 0; i < a.left.size(); ++i) {
            double v = 0;
            for (int k = 1; k <= overtones; ++k)
                v += std::pow(falloff, k - 1) * std::sin(2 * M_PI * 220.0 * k * double(i) / a.rate);
            a.left[i] = a.right[i] = static_cast<float>(0.2 * v);
        }
        return a;
    };
    // The dull tone's parts fall off as 1, 0.3, 0.09. The bright one reaches up to 2200 Hz, and
    // its tenth part still has about 0.39 of the first one's strength. Both share the same 220 Hz
    // base, so the pitch must agree while the brightness does not.
    const Audio dull = tone(3, 0.3), bright = tone(10, 0.9);
    EXPECT_NEAR(SoundAnalysis::voicePitch(dull), 220.0, 4.0);
    EXPECT_NEAR(SoundAnalysis::voicePitch(bright), 220.0, 4.0);
    EXPECT_GT(SoundAnalysis::brightness(bright), 1.5 * SoundAnalysis::brightness(dull));
    // The voice test relies on this exact zero to recognise a sound without pitch.
    EXPECT_EQ(SoundAnalysis::voicePitch(sine(220.0, 0.8, 0.0)), 0.0) << "silence has no pitch";
}

TEST(BakedSounds, AllAudioFitsTheBudget) {
    std::uintmax_t total = 0;
    for (const auto& s : kSounds) {
        // This form of file_size throws when the file is missing, which ends the test as a failure
        // instead of counting the sound as zero bytes.
        const auto size = std::filesystem::file_size(pathOf(s.name));
        total += size;
        if (isMusic(s.kind)) {
            // The limit is per track, in units of 1024 * 1024 bytes. Seven tracks at the limit
            // would take 35 of the 60 allowed in total, leaving 25 for all the other sounds.
            EXPECT_LT(size, 5u * 1024 * 1024) << s.name;
        }
    }
    std::printf("  all sounds: %.1f MB\n", double(total) / (1024.0 * 1024.0));
    EXPECT_LT(total, 60u * 1024 * 1024);
}
