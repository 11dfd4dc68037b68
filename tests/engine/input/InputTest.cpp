/*
 * Drives scripted input through a Harness and checks what Input reports frame by frame. The touch
 * tests attach a Probe whose onUpdate callback reads Input during the frame, the way a component
 * would, while the mouse and key test reads it from outside between frames. Events are injected
 * first and take effect in the next runFrames, so the order of injecting and running is what each
 * expectation depends on. The last test reduces each frame to a short string, so that a whole
 * sequence of phases can be compared at once.
 */
#include <gtest/gtest.h>

#include "tests/engine/Probe.h"

using namespace engine;
using namespace enginetest;

namespace {
// What a component sees of finger 3 in every frame.
struct TouchLog {
    std::vector<TouchPhase> phases;
    std::vector<Vec2> deltas;
    size_t maxCount = 0;
};
} // namespace

TEST(InputTest, TouchesGoThroughTheirPhasesFrameByFrame) {
    Harness h(fixtureConfig());
    TouchLog log;
    Probe& p = h.world().createObject("reader").addComponent<Probe>();
    // The callback writes to the local log by reference, so the log has to outlive every runFrames
    // call below. Finger 4 is counted in maxCount but left out of the phases.
    p.onUpdate = [&](Probe& self) {
        const Input& in = self.input();
        log.maxCount = std::max(log.maxCount, in.touchCount());
        for (const Touch& t : in.touches()) {
            if (t.fingerId != 3) continue;
            log.phases.push_back(t.phase);
            log.deltas.push_back(t.deltaPosition);
        }
    };
    // A frame without touches comes first: it adds nothing to the log, so the phases still begin
    // with Began.
    h.runFrames(1);
    h.touchDown(3, {100, 200});
    h.touchDown(4, {5, 5});
    // Two frames for one press: the first reports Began, the second Stationary because nothing
    // moved in between.
    h.runFrames(2);
    h.touchMove(3, {110, 190});
    h.touchMove(3, {120, 180});
    h.runFrames(1);
    h.touchUp(3);
    h.touchCancel(4);
    // The first of these frames shows Ended for finger 3. The second must show no touch at all,
    // which is why only four phases are logged.
    h.runFrames(2);
    using P = TouchPhase;
    EXPECT_EQ(log.phases, (std::vector<P>{P::Began, P::Stationary, P::Moved, P::Ended}));
    // From (100, 200) by way of (110, 190) to (120, 180) in a single frame: the delta is taken
    // from the position of the last frame, not from the last event.
    EXPECT_EQ(log.deltas[2], (Vec2{20, -20})) << "the moves of one frame add up";
    EXPECT_EQ(log.deltas[3], Vec2{});
    EXPECT_EQ(log.maxCount, 2u);
    EXPECT_EQ(h.input().touchCount(), 0u) << "ended and cancelled touches are gone a frame later";
}

TEST(InputTest, MouseWheelKeysAndTextLastOneFrame) {
    Harness h(fixtureConfig());
    h.mouseMove({30, 40});
    h.mouseDown(1);
    h.wheel(1.5f);
    h.keyDown(Key::Escape);
    h.text("zé");
    h.runFrames(1);
    // The reference is kept over the later runFrames calls, so each block below reads the state
    // left by the latest frame.
    const Input& in = h.input();
    EXPECT_EQ(in.mousePosition(), (Vec2{30, 40}));
    EXPECT_TRUE(in.mouseButton(1) && in.mouseButtonDown(1) && !in.mouseButtonUp(1));
    EXPECT_FALSE(in.mouseButton(0));
    EXPECT_FLOAT_EQ(in.axis("Mouse ScrollWheel"), 1.5f);
    EXPECT_TRUE(in.keyDown(Key::Escape) && in.key(Key::Escape));
    EXPECT_EQ(in.inputString(), "zé");
    h.runFrames(1);
    // Held state carries over to the second frame, but the edge, the wheel and the text do not:
    // they belong to the frame in which they arrived.
    EXPECT_TRUE(in.mouseButton(1) && !in.mouseButtonDown(1));
    EXPECT_FLOAT_EQ(in.axis("Mouse ScrollWheel"), 0);
    EXPECT_TRUE(in.key(Key::Escape) && !in.keyDown(Key::Escape));
    EXPECT_EQ(in.inputString(), "");
    h.mouseUp(1);
    h.keyUp(Key::Escape);
    h.runFrames(1);
    EXPECT_TRUE(!in.mouseButton(1) && in.mouseButtonUp(1));
    EXPECT_TRUE(in.keyUp(Key::Escape));
    EXPECT_FALSE(in.mouseButton(7)) << "buttons beyond 0..2 are never held";
    // Losing focus lets go of everything held.
    h.mouseDown(0);
    h.runFrames(1);
    h.engine().notifyFocus(false);
    h.runFrames(1);
    EXPECT_TRUE(!in.mouseButton(0) && in.mouseButtonUp(0));
}

namespace {
// One frame as a component reads it: every touch as finger and phase ("1B", "2E"), then the
// primary button and the space key with h(eld), d(own) and u(p) when any of them is set.
std::string frameSummary(const Input& in) {
    // Indexed by the numeric value of TouchPhase, so the letters have to stay in the order of the
    // enum's values.
    static constexpr char kPhases[] = {'B', 'M', 'S', 'E', 'C'};
    std::string out;
    const auto add = [&out](const std::string& part) { out += (out.empty() ? "" : " ") + part; };
    for (const Touch& t : in.touches()) add(std::to_string(t.fingerId) + kPhases[int(t.phase)]);
    const auto button = [&add](char name, bool held, bool down, bool up) {
        // An idle button adds nothing, so a frame without touches, clicks or keys gives an empty
        // string.
        if (!held && !down && !up) return;
        add(std::string(1, name) + (held ? "h" : "") + (down ? "d" : "") + (up ? "u" : ""));
    };
    button('M', in.mouseButton(0), in.mouseButtonDown(0), in.mouseButtonUp(0));
    button('K', in.key(Key::Space), in.keyDown(Key::Space), in.keyUp(Key::Space));
    return out;
}
} // namespace

TEST(InputTest, EveryPhaseIsSeenForAFrameInOrderWhenEventsComeFaster) {
    using Inject = std::function<void(Harness&)>;
    const Inject none = [](Harness&) {};
    // Queues the focus loss on the platform, where the test above calls the engine directly. In
    // the cases below it comes after presses of the same frame, and those must still be seen
    // first.
    const auto loseFocus = [](Harness& h) { h.platform().queue([](Engine& e) { e.notifyFocus(false); }); };
    struct Case {
        const char* name;
        std::vector<Inject> before; // events for frame 1, 2, ...
        std::vector<std::string> seen;
    };
    // A touch and a button differ when pressed again: a finger's new Began may share the frame of
    // its old Ended, as two Touch entries, but a button has one state per frame. A double click
    // therefore takes four frames, Mhd, Mu, Mhd, Mu, before the empty one.
    const Case cases[] = {
        {"tap between two frames",
         {[](Harness& h) {
             // The move gets no frame of its own: the finger goes from Began straight to Ended.
             h.touchDown(1, {10, 10});
             h.touchMove(1, {20, 10});
             h.touchUp(1);
         }},
         {"1B", "1E", ""}},
        {"cancelled before it was seen",
         {[](Harness& h) {
             h.touchDown(2, {5, 5}), h.touchCancel(2);
         }},
         {"2B", "2C", ""}},
        {"lifted and touched again",
         {[](Harness& h) {
             // Finger 1 is listed twice in the second frame, first the old touch ending and then
             // the new one beginning, so a fingerId need not be unique within a frame.
             h.touchDown(1, {10, 10}), h.touchUp(1), h.touchDown(1, {30, 30});
         }},
         {"1B", "1E 1B", "1S"}},
        {"one finger's tap does not hold back another",
         {[](Harness& h) {
             // Finger 1's Ended waits for the second frame, while finger 2 simply goes on to
             // Stationary there.
             h.touchDown(1, {10, 10}), h.touchDown(2, {50, 50}), h.touchUp(1);
         }},
         {"1B 2B", "1E 2S", "2S"}},
        {"click between two frames", {[](Harness& h) { h.mouseDown(0), h.mouseUp(0); }}, {"Mhd", "Mu", ""}},
        {"double click between two frames",
         {[](Harness& h) { h.mouseDown(0), h.mouseUp(0), h.mouseDown(0), h.mouseUp(0); }},
         {"Mhd", "Mu", "Mhd", "Mu", ""}},
        {"released and pressed again",
         {[](Harness& h) { h.mouseDown(0); }, [](Harness& h) { h.mouseUp(0), h.mouseDown(0); }},
         {"Mhd", "Mu", "Mhd", "Mh"}},
        {"key tap between two frames",
         {[](Harness& h) { h.keyDown(Key::Space), h.keyUp(Key::Space); }},
         {"Khd", "Ku", ""}},
        {"focus lost in the frame of the press",
         {[&](Harness& h) {
             h.mouseDown(0), h.touchDown(5, {1, 1}), loseFocus(h);
         }},
         {"5B Mhd", "5C Mu", ""}},
        {"focus lost a frame later",
         {[](Harness& h) {
              h.mouseDown(0), h.touchDown(5, {1, 1});
          },
          loseFocus},
         {"5B Mhd", "5C Mu", ""}},
    };
    for (const Case& c : cases) {
        // A fresh Harness for each case, so nothing held at the end of one case reaches the next.
        Harness h(fixtureConfig());
        std::vector<std::string> seen;
        Probe& p = h.world().createObject("reader").addComponent<Probe>();
        p.onUpdate = [&seen](Probe& self) { seen.push_back(frameSummary(self.input())); };
        // The expected list sets the number of frames. Once the injections run out, none is used,
        // which lets delayed events drain: the double click injects once and is watched for five
        // frames.
        for (size_t frame = 0; frame < c.seen.size(); ++frame) {
            (frame < c.before.size() ? c.before[frame] : none)(h);
            h.runFrames(1);
        }
        EXPECT_EQ(seen, c.seen) << c.name;
    }
}
