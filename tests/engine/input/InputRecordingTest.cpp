/*
 * Checks that the input and frame times of a run, written to a text file as an Engine steps, take
 * a second Engine through the same frames. RecordingPlatform wraps the platform that supplies
 * clock and events, InputRecording turns the file into a header and lines, and ReplayPlatform
 * feeds these to a fresh engine until the recorded quit. The other tests take the format by
 * itself: lines and headers read back as written, malformed ones refused with a reason, and whole
 * files refused when a single line is out of place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/headless/ReplayPlatform.h"
#include "engine/input/InputRecording.h"
#include "engine/input/RecordingPlatform.h"
#include "tests/engine/TempFolder.h"

using namespace engine;
using Line = InputRecording::Line;

namespace {

InputRecording::Header header() {
    InputRecording::Header h;
    // The largest unsigned 64-bit number, which would not come back intact through a signed or a
    // floating-point type.
    h.seed = 18446744073709551615u;
    h.device = "desktop";
    h.width = 1920;
    h.height = 1080;
    h.dpi = 96;
    h.language = "en";
    h.scene = "init";
    h.content = "0.1.0-0123456789abcdef";
    return h;
}

// Binary mode keeps line ends just as given. The temporary stream closes at the end of the
// statement, so the file is complete when the caller reads it.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A wall clock that never gives the same frame time twice running.
class JitteryPlatform : public HeadlessPlatform {
public:
    // Hands out six uneven times in turn, from 0.0003 to 0.05 s. Both lines use the same index and
    // only the return moves it on, so the sum grows by the very time that is returned.
    double frameSeconds() override {
        static constexpr double kTimes[] = {0.0161, 0.0172, 0.0166, 0.05, 0.0169, 0.0003};
        realSeconds += kTimes[mNext % 6];
        return kTimes[mNext++ % 6];
    }
    double realSeconds = 0;

private:
    size_t mNext = 0;
};

// What the game can read of the input and the clock in one frame.
std::string seenThisFrame(Engine& e) {
    // One string per frame lets two whole runs be compared as vectors of text. Held, down and up
    // are written separately, since an event that arrives a frame late may differ in nothing else.
    // std::to_string writes six decimals, so smaller differences do not show.
    const Input& in = e.input();
    std::string s = std::to_string(e.time().frameCount()) + " dt " + std::to_string(e.time().deltaTime()) + " mouse " +
                    std::to_string(in.mousePosition().x) + "," + std::to_string(in.mousePosition().y);
    for (int b = 0; b < Input::kMouseButtons; ++b)
        s += " b" + std::to_string(b) + std::to_string(in.mouseButton(b)) + std::to_string(in.mouseButtonDown(b)) +
             std::to_string(in.mouseButtonUp(b));
    for (const Touch& t : in.touches())
        s += " t" + std::to_string(t.fingerId) + ":" + std::to_string(int(t.phase)) + "@" +
             std::to_string(t.position.x) + "," + std::to_string(t.position.y);
    // The script presses A and leaves the other two alone, so those must stay up in both runs.
    for (Key k : {Key::A, Key::Escape, Key::F11})
        s += " k" + std::to_string(in.key(k)) + std::to_string(in.keyDown(k)) + std::to_string(in.keyUp(k));
    s += " wheel " + std::to_string(in.axis(Input::kScrollWheel)) + " stick " + std::to_string(in.axis("Stick")) +
         " text [" + in.inputString() + "] screen " + std::to_string(e.screen().width) + "x" +
         std::to_string(e.screen().height);
    return s;
}

} // namespace

TEST(InputRecordingTest, ARecordedRunReplaysFrameForFrame) {
    enginetest::TempFolder dir("input-recording");
    const std::string file = dir.file("run.txt");
    constexpr int kFrames = 40;
    std::vector<std::string> recorded;
    double realSeconds = 0;
    {
        auto jittery = std::make_unique<JitteryPlatform>();
        // Taken before the move, because the platform passes to the recorder and the recorder to
        // the engine. Both references, clock and rec, hold only as long as e lives.
        JitteryPlatform& clock = *jittery;
        std::string error;
        auto recorder = RecordingPlatform::create(std::move(jittery), file, error);
        ASSERT_TRUE(recorder) << error;
        RecordingPlatform& rec = *recorder;
        Engine e(EngineConfig{}, std::move(recorder));
        // Comes after the engine is built, because it takes one, and before the first step, so
        // that frame 1 is recorded too.
        rec.begin(e, header());
        using Feed = std::function<void(Engine&)>;
        // The key is the frame before whose step the feeds are queued, in the order listed. The
        // text fed in frame 8 has a space, a percent sign and a letter beyond ASCII: the format
        // separates fields by spaces and escapes with a percent sign, so each of these must be
        // escaped or carried through with care.
        const std::map<int, std::vector<Feed>> script = {
            {3,
             {[](Engine& e) {
                  e.input().mouseMoved({100.25f, 200.5f});
              },
              [](Engine& e) { e.input().mousePressed(0); },
              // down and up between two frames: the up waits a frame, and is recorded once
              [](Engine& e) { e.input().mouseReleased(0); }}},
            {6,
             {[](Engine& e) {
                  e.input().touchBegan(4, {10, 20});
              },
              [](Engine& e) { e.input().touchEnded(4); },
              [](Engine& e) {
                  e.input().touchBegan(5, {30, 40});
              }}},
            {8,
             {[](Engine& e) {
                  e.input().touchMoved(5, {33, 44});
              },
              [](Engine& e) { e.input().keyPressed(Key::A); }, [](Engine& e) { e.input().textEntered("zé %1"); },
              [](Engine& e) { e.input().wheel(-1.5f); }, [](Engine& e) { e.input().setAxis("Stick", 0.75f); }}},
            {12, {[](Engine& e) { e.services().setScreen(1024, 768, 96); }}},
            {14, {[](Engine& e) { e.input().mousePressed(1); }, [](Engine& e) { e.input().releaseAll(); }}},
            {15, {[](Engine& e) {
                 e.input().touchEnded(5, {50, 60});
             }}},
        };
        // Frames count from 1, as in the recording, where the parser refuses frame 0.
        for (int f = 1; f <= kFrames; ++f) {
            if (auto it = script.find(f); it != script.end())
                for (const Feed& feed : it->second) clock.queue(feed);
            e.step();
            recorded.push_back(seenThisFrame(e));
        }
        // Must come before the file is read: the checks below expect a quit at frame 40 as the
        // last line.
        rec.finish();
        // Copied out, since the clock is destroyed with the engine at the end of this scope.
        realSeconds = clock.realSeconds;
    }

    std::string error;
    auto recording = InputRecording::read(file, error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->header.seed, header().seed);
    EXPECT_EQ(recording->header.content, header().content);
    // The script lets go of button 0 once, in frame 3. Button 1 and key A are still down when
    // releaseAll comes in frame 14, so they must add no up lines of their own.
    int ups = 0, releases = 0, keyUps = 0;
    double gameSeconds = 0;
    for (const Line& l : recording->lines) {
        if (l.kind != Line::Kind::Input) continue;
        ups += l.event.kind == InputEvent::Kind::MouseUp;
        releases += l.event.kind == InputEvent::Kind::ReleaseAll;
        keyUps += l.event.kind == InputEvent::Kind::KeyUp;
    }
    EXPECT_EQ(ups, 1) << "an event that waited a frame is heard once";
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(keyUps, 0) << "releaseAll is one line, not a line per key";
    EXPECT_EQ(recording->lines.back().kind, Line::Kind::Quit);
    EXPECT_EQ(recording->lines.back().frame, uint64_t(kFrames));

    std::vector<std::string> replayed;
    {
        // This moves the recording away, so the checks on its header and lines have to come first.
        auto replay = std::make_unique<ReplayPlatform>(std::move(*recording));
        Engine e(EngineConfig{}, std::move(replay));
        // The replay has to ask for the quit by itself. The frame limit only keeps the loop from
        // running on if it does not.
        for (int f = 1; f <= kFrames && !e.quitRequested(); ++f) {
            e.step();
            replayed.push_back(seenThisFrame(e));
            const float dt = e.time().unscaledDeltaTime();
            // Recorded steps are whole multiples of STEP_QUANTUM and at least one of it, even for
            // the frame of 0.0003 s. The small tolerance covers the step being a float.
            const double quanta = double(dt) / RecordingPlatform::STEP_QUANTUM;
            EXPECT_NEAR(quanta, std::round(quanta), 1e-3) << "frame " << f;
            EXPECT_GE(quanta, 0.999);
            gameSeconds += dt;
        }
        EXPECT_TRUE(e.quitRequested()) << "the recorded end ends the replay";
    }
    // Covers the number of frames as well as what each one showed, since vectors of different
    // length are unequal.
    EXPECT_EQ(replayed, recorded);
    // The rounding is carried: the game's clock stays with the wall clock.
    EXPECT_NEAR(gameSeconds, realSeconds, RecordingPlatform::STEP_QUANTUM);
}

TEST(InputRecordingTest, EveryKindOfLineReadsBackAsWritten) {
    using K = InputEvent::Kind;
    using E = InputEvent;
    // The values are ones that text easily loses: a negative touch id, floats such as 1/60 and
    // -0.333 without an exact decimal form, a touch that ends with and without a position, and
    // text with a space, a percent sign, a line break and bytes beyond ASCII.
    const std::vector<Line> lines = {
        Line::of(1, 1.0f / 60, Line::Kind::Step),
        Line::input(2, 0.05f, E::at(K::TouchDown, -7, {1.5f, 2.25f})),
        Line::input(2, 0.05f, E::at(K::TouchMove, 3, {1919.9f, 0})),
        Line::input(3, 0.05f, E::of(K::TouchUp, 3)),
        Line::input(3, 0.05f, E::at(K::TouchUp, 4, {5, 6})),
        Line::input(3, 0.05f, E::of(K::TouchCancel, 5)),
        Line::input(4, 0.1f, E::at(K::MouseMove, 0, {-3, 1e5f})),
        Line::input(4, 0.1f, E::of(K::MouseDown, 2)),
        Line::input(4, 0.1f, E::of(K::MouseUp, 0)),
        Line::input(4, 0.1f, E::ofAmount(K::Wheel, -0.333f)),
        Line::input(4, 0.1f, E::ofAmount(K::Axis, 0.5f, "Horizontal")),
        Line::input(5, 0.1f, E::ofKey(K::KeyDown, Key::F11)),
        Line::input(5, 0.1f, E::ofKey(K::KeyUp, Key::GamepadRight)),
        Line::input(5, 0.1f, E::ofText("a b%c\n\xD0\x96")),
        Line::input(5, 0.1f, E::of(K::ReleaseAll)),
        Line::size(6, 0, 800, 1280),
        Line::of(900000, 10, Line::Kind::Quit),
    };
    for (const Line& l : lines) {
        const std::string text = InputRecording::formatLine(l);
        std::string error;
        const auto back = InputRecording::parseLine(text, error);
        ASSERT_TRUE(back) << text << ": " << error;
        // Writing the parsed line again must give the same text, which also covers what the field
        // checks below might pass over.
        EXPECT_EQ(InputRecording::formatLine(*back), text);
        EXPECT_EQ(back->frame, l.frame);
        // Compared exactly, not nearly: a step that came back slightly off would make the replayed
        // clock drift from the recorded one.
        EXPECT_EQ(back->step, l.step) << text;
        EXPECT_EQ(back->kind, l.kind);
        EXPECT_EQ(back->event.kind, l.event.kind) << text;
        EXPECT_EQ(back->event.id, l.event.id) << text;
        EXPECT_EQ(back->event.key, l.event.key) << text;
        EXPECT_EQ(back->event.position, l.event.position) << text;
        EXPECT_EQ(back->event.hasPosition, l.event.hasPosition) << text;
        EXPECT_EQ(back->event.amount, l.event.amount) << text;
        EXPECT_EQ(back->event.text, l.event.text) << text;
        EXPECT_EQ(back->width, l.width);
        EXPECT_EQ(back->height, l.height);
    }
    std::string error;
    const auto h = InputRecording::parseHeader(InputRecording::formatHeader(header()), error);
    ASSERT_TRUE(h) << error;
    EXPECT_EQ(h->seed, header().seed);
    EXPECT_EQ(h->device, "desktop");
    EXPECT_EQ(h->width, 1920);
    EXPECT_EQ(h->height, 1080);
    EXPECT_EQ(h->dpi, 96);
    EXPECT_EQ(h->language, "en");
    EXPECT_EQ(h->scene, "init");
    EXPECT_EQ(h->content, header().content);
}

TEST(InputRecordingTest, MalformedLinesAreRefusedWithAReason) {
    // Among the faults are missing, surplus and out-of-range values, unknown words, broken escapes
    // and stray spaces. Numbers must be plain decimals: 0x10, nan, inf and +1 are refused, though
    // strtod would read them all. Limits sit close to good values: mouse button 2 reads back in
    // the test above, while 3 is refused here.
    const std::vector<std::string> bad = {
        "",
        "1 0.016",
        "0 0.016 step",
        "-1 0.016 step",
        "1000000001 0.016 step",
        "1 -0.1 step",
        "1 nan step",
        "1 inf step",
        "1 11 step",
        "1 0.016 step extra",
        "1 0.016 jump",
        "1 0.016 touch-down 1 2",
        "1 0.016 touch-down x 1 2",
        "1 0.016 touch-down 99999999999 1 2",
        "1 0.016 touch-move 1 2 nan",
        "1 0.016 touch-up 1 2",
        "1 0.016 touch-cancel 1 2 3",
        "1 0.016 mouse-move 1e9 0",
        "1 0.016 mouse-move 1",
        "1 0.016 mouse-down 3",
        "1 0.016 mouse-up -1",
        "1 0.016 wheel 1e7",
        "1 0.016 axis 0.5",
        "1 0.016 axis bad/name 0.5",
        "1 0.016 key-down Count",
        "1 0.016 key-down esc",
        "1 0.016 text",
        "1 0.016 text %G1",
        "1 0.016 text ab%4",
        "1 0.016 text a b",
        "1 0.016 text " + std::string(300, 'x'),
        "1 0.016 size 0 100",
        "1 0.016 size 100 16385",
        "1 0.016 size 100",
        "1 0.016 release-all now",
        "1  0.016 step",
        "1 0.016 step ",
        "1 0.016 mouse-move 1 2" + std::string(1100, ' '),
        "1 0x10 step",
        "1 0.016 mouse-down +1",
    };
    for (const std::string& text : bad) {
        std::string error;
        EXPECT_FALSE(InputRecording::parseLine(text, error)) << text;
        // The reason is required as well as the refusal, because read() reports it behind the line
        // number, as the next test shows.
        EXPECT_FALSE(error.empty()) << text;
    }
    // A header needs its leading word, version 1 and its fields. A field given twice is refused
    // rather than the last one winning, and so is an unknown one such as colour.
    const std::vector<std::string> badHeaders = {
        "",
        "input-recording",
        "recording 1 seed=1 device=desktop size=1x1 dpi=96 lang=en scene=init content=x",
        "input-recording 2 seed=1 device=desktop size=1x1 dpi=96 lang=en scene=init content=x",
        "input-recording 1 device=desktop size=1x1 dpi=96 lang=en scene=init content=x",
        "input-recording 1 seed=1 seed=2 device=desktop size=1x1 dpi=96 lang=en scene=init content=x",
        "input-recording 1 seed=-1 device=desktop size=1x1 dpi=96 lang=en scene=init content=x",
        "input-recording 1 seed=1 device=desk/top size=1x1 dpi=96 lang=en scene=init content=x",
        "input-recording 1 seed=1 device=desktop size=1920 dpi=96 lang=en scene=init content=x",
        "input-recording 1 seed=1 device=desktop size=0x1080 dpi=96 lang=en scene=init content=x",
        "input-recording 1 seed=1 device=desktop size=1x1 dpi=0 lang=en scene=init content=x",
        "input-recording 1 seed=1 device=desktop size=1x1 dpi=96 lang=en scene=init content=x colour=red",
        "input-recording 1 seed=1 device=desktop size=1x1 dpi=96 lang=en content=",
    };
    for (const std::string& text : badHeaders) {
        std::string error;
        EXPECT_FALSE(InputRecording::parseHeader(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(InputRecordingTest, AFileIsRefusedWholeWhenALineIsOutOfPlace) {
    enginetest::TempFolder dir("input-recording-files");
    const std::string head = InputRecording::formatHeader(header()) + "\n";
    // Frame numbers may repeat but not fall, the lines of one frame share one time step, and
    // nothing may follow the quit. A replay gives each frame a single step, so two different ones
    // for frame 5 would leave it without an answer.
    const struct {
        std::string body;
        std::string reason; // the start of the error
    } cases[] = {
        {"", "is empty"},
        {"input-recording 1\n", "line 1: "},
        {head + "5 0.1 step\n4 0.1 step\n", "line 3: the frame goes back"},
        {head + "5 0.1 step\n5 0.2 mouse-down 0\n", "line 3: one frame has two time steps"},
        {head + "5 0.1 quit\n6 0.1 step\n", "line 3: a line follows the quit"},
        {head + "5 0.1 step\n\n6 0.1 step\n", "line 3: "},
        {head + "5 0.1 step\n6 0.1 mouse-down 9\n", "line 3: \"mouse-down\" has wrong values"},
    };
    for (const auto& c : cases) {
        // One name serves all the cases, because opening the stream for writing empties the file
        // first.
        const std::string file = dir.file("case.txt");
        writeFile(file, c.body);
        std::string error;
        EXPECT_FALSE(InputRecording::read(file, error)) << c.body;
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
    }
    std::string error;
    // Shows what is allowed: a carriage return before the line end, several lines for one frame,
    // and a gap in the numbers, here from 5 to 9.
    writeFile(dir.file("ok.txt"), head + "5 0.1 step\r\n5 0.1 mouse-down 0\n9 0.1 quit\n");
    const auto ok = InputRecording::read(dir.file("ok.txt"), error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->lines.size(), 3u);
    EXPECT_FALSE(InputRecording::read(dir.file("missing.txt"), error));
    const std::string big = dir.file("big.txt");
    writeFile(big, head);
    // Growing the file fills it with zero bytes, which would be a bad line as well. The check for
    // "larger than" shows that the size was the reason for the refusal.
    std::filesystem::resize_file(big, InputRecording::MAX_FILE_BYTES + 1);
    EXPECT_FALSE(InputRecording::read(big, error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}
