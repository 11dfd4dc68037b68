// The synth on small scores of its own: a faulty score is refused with the line and the reason,
// loops come out exactly their form's length and join end to start, one-shots start silent,
// and written-note patterns keep their pitches (shifted when asked).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/Random.h"
#include "tests/tools/synth/SoundAnalysis.h"
#include "tools/synth/Arranger.h"
#include "tools/synth/Loudness.h"
#include "tools/synth/Renderer.h"
#include "tools/synth/Score.h"

namespace {

// One bad score: what labels the failure output, text is the whole score, and error need only
// occur somewhere in the message.
struct Refused {
    const char* what;
    const char* text;
    const char* error; // part of the message
};

const Refused kRefused[] = {
    {"zero tempo", "tempo 0\n", "line 1: tempo must be above 0"},
    {"no beats to a bar", "meter 0\n", "line 1: meter must be at least 1"},
    {"not a number", "tempo fast\n", "line 1: not a number: fast"},
    {"unknown setting", "tempi 80\n", "line 1: unknown setting tempi"},
    {"bar line off the bar", "voice v piano\nsection a\n  v: c4:3 |\nend\n", "line 3: bar line after 3"},
    {"section left open", "voice v piano\nsection a\n  v: c4:4\n", "section a has no 'end'"},
    {"unknown voice", "voice v piano\nsection a\n  w: c4:4\nend\n", "unknown voice w"},
    {"unknown pattern", "voice v piano\nsection a\n  v = nothing\nend\n", "line 3: unknown pattern nothing"},
    {"unknown chord", "voice v piano\nsection a\n  chords | Cxyz |\nend\n", "line 3: unknown chord Cxyz"},
    {"form names a missing section", "voice v piano\nsection a\n  v: c4:4\nend\nform a b\n", "unknown section b"},
    {"bad duration", "voice v piano\nsection a\n  v: c4:0\nend\n", "line 3: bad duration"},
    {"tie with nothing before", "voice v piano\nsection a\n  v: -:4\nend\n", "a tie needs a note"},
};

// Scores that are well formed but name something the synth cannot play. Parsing must accept them,
// and the error comes from rendering.
const Refused kUnplayable[] = {
    {"unknown instrument", "voice v tuba\nsection a\n  v: c4:4\nend\n", "unknown instrument tuba"},
    {"misspelt instrument key", "voice v piano felts=200\nsection a\n  v: c4:4\nend\n", "has no setting 'felts'"},
    {"not a note", "voice v piano\nsection a\n  v: h4:4\nend\n", "cannot play 'h4'"},
    {"chord tone without chords", "voice v piano\npattern p 0:4\nsection a\n  bars 1\n  v = p\nend\n", "no chord here"},
};

} // namespace

TEST(Synth, FaultyScoresAreRefusedWithTheReason) {
    // EXPECT lets the remaining cases run after one fails, and the trace tells which case it was.
    for (const auto& c : kRefused) {
        SCOPED_TRACE(c.what);
        synth::Score score;
        std::string error;
        EXPECT_FALSE(score.parse(c.text, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    for (const auto& c : kUnplayable) {
        SCOPED_TRACE(c.what);
        synth::Score score;
        std::string error;
        // If parsing failed here, a refusal by render would prove nothing about render, so the
        // test stops.
        ASSERT_TRUE(score.parse(c.text, error)) << error;
        synth::Renderer::Result out;
        EXPECT_FALSE(synth::Renderer::render(score, out, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(Synth, ALoopIsExactlyItsFormAndJoinsEndToStart) {
    // Two bars at 120 beats a minute: 4 s, with a held chord ringing over the end.
    const std::string text =
        "tempo 120\nloop\nlevel -20 integrated\n"
        "voice keys piano\nvoice pad pad attack=0.2 release=1.5\n"
        "section a\n  chords | C | G |\n  keys: e5:1 g5:1 c6:2 | b5:2 d5:2 |\n  pad: c4+e4+g4:4 | b3+d4+g4:4 |\nend\n";
    synth::Score score;
    std::string error;
    ASSERT_TRUE(score.parse(text, error)) << error;
    synth::Renderer::Result out;
    ASSERT_TRUE(synth::Renderer::render(score, out, error)) << error;
    // Two bars of four beats at half a second each make 176400 samples. The count is exact because
    // one sample too many or too few would shift the beat at every repeat; the pad's 1.5 s release
    // must not lengthen the file.
    EXPECT_EQ(out.left.size(), size_t(4 * 44100));
    // Filled in member order: rate, channels, left, right. Both tests of the seam need this form.
    soundcheck::Audio a{44100, 2, out.left, out.right};
    // The step across the join may be at most a fifth larger than the largest step close to it.
    EXPECT_LT(soundcheck::SoundAnalysis::seamJump(a), 1.2);
    // Wide on purpose of the music: a struck chord at the start and a ringing one at the end
    // differ in level even when the loop is good.
    EXPECT_LT(std::fabs(soundcheck::SoundAnalysis::seamLevelChange(a)), 9.0);
    EXPECT_LT(std::max(std::fabs(out.left[0]), std::fabs(out.right[0])), 0.01f) << "a loop starts at a quiet point";
    // The loudness is measured again from the samples, so the requested -20 is checked against the
    // actual output and not only against what the renderer reports.
    EXPECT_NEAR(synth::Loudness::integrated(out.left, out.right), -20.0, 0.2);
    // Reaching the loudness target must not push peaks over the ceiling; 0.01 dB allows for
    // rounding.
    EXPECT_LE(out.peakDb, synth::Renderer::kCeilingDb + 0.01);
}

TEST(Synth, AOneShotStartsSilentAndRingsOutItsTail) {
    const std::string text = "tempo 60\ntail 0.5\nlead 0.01\nlevel -19 peak\nvoice tap wood\n"
                             "section a\n  tap: g5:1/4 c6:1/4\nend\n";
    synth::Score score;
    std::string error;
    ASSERT_TRUE(score.parse(text, error)) << error;
    synth::Renderer::Result out;
    ASSERT_TRUE(synth::Renderer::render(score, out, error)) << error;
    // Lead, the two quarter-second notes, then the tail.
    EXPECT_NEAR(double(out.left.size()) / 44100.0, 0.01 + 0.5 + 0.5, 0.002);
    // The score's lead of 0.01 s at 44100 Hz.
    const size_t lead = 441;
    // Compared with exact zero, since even a faint sound here would mean a note began early.
    EXPECT_TRUE(std::all_of(out.left.begin(), out.left.begin() + lead, [](float v) { return v == 0.0f; }));
    // Without this an entirely silent render would pass the check above.
    EXPECT_GT(*std::max_element(out.left.begin() + lead, out.left.end()), 0.05f);
    // The score asks for its level by peak, so the reported loudness is expected to be that -19.
    EXPECT_NEAR(out.loudness, -19.0, 0.2);
}

TEST(Synth, WrittenNotePatternsKeepTheirPitchesAndShiftWhenAsked) {
    const std::string text = "tempo 60\nvoice lead piano\nvoice arp piano low=c4\n"
                             "pattern tune c5:1 e5:1 g5>a5:2\npattern up 0:1 1:1 2:1 3:1\n"
                             "section a\n  chords | F |\n  lead = tune +12\n  arp = up\nend\n"
                             "section b\n  chords | C |\n  lead = tune\nend\n";
    synth::Score score;
    std::string error;
    ASSERT_TRUE(score.parse(text, error)) << error;
    // A fixed seed makes the run repeatable.
    common::Random rng(1);
    // One list of notes per voice, in the order the score declares them: 0 is lead, 1 is arp.
    std::vector<std::vector<synth::Note>> notes;
    double length = 0;
    ASSERT_TRUE(synth::Arranger::arrange(score, rng, notes, length, error)) << error;
    // Each section is one bar of four beats at a second a beat. The score has no form line, and
    // the two sections play once each in written order.
    EXPECT_DOUBLE_EQ(length, 8.0);
    struct Want {
        double start, pitch, pitchEnd;
    };
    // The tune an octave up over F, then as written over C; the chord tones of F from c4 up.
    const Want lead[] = {{0, 84, 84}, {1, 88, 88}, {2, 91, 93}, {4, 72, 72}, {5, 76, 76}, {6, 79, 81}};
    // The pattern's numbers step through the chord's tones upwards from low=c4. For F these are
    // c4, f4, a4 and c5, or 60, 65, 69 and 72. Section b gives arp nothing to play, so no more
    // notes follow.
    const Want arp[] = {{0, 60, 60}, {1, 65, 65}, {2, 69, 69}, {3, 72, 72}};
    // The sizes must agree before the loop indexes both lists; ASSERT stops the test if they do
    // not.
    ASSERT_EQ(notes[0].size(), std::size(lead));
    for (size_t i = 0; i < std::size(lead); ++i) {
        EXPECT_DOUBLE_EQ(notes[0][i].start, lead[i].start) << i;
        EXPECT_DOUBLE_EQ(notes[0][i].pitch, lead[i].pitch) << i;
        // Differs from the start pitch only for the glide g5>a5, which runs 79 to 81 as written
        // and 91 to 93 with +12.
        EXPECT_DOUBLE_EQ(notes[0][i].pitchEnd, lead[i].pitchEnd) << i;
    }
    ASSERT_EQ(notes[1].size(), std::size(arp));
    for (size_t i = 0; i < std::size(arp); ++i) {
        EXPECT_DOUBLE_EQ(notes[1][i].start, arp[i].start) << i;
        EXPECT_DOUBLE_EQ(notes[1][i].pitch, arp[i].pitch) << i;
    }
}
