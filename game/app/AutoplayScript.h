#pragma once
// The developer's --autoplay: the campaign plays itself, from a fresh data folder on, doing only
// what a player can do. It clicks things that are drawn and clickable where they are drawn, and
// the clicks go through the platform like a window's mouse (Inject queues them for the next
// frame), so the interface and the board see an ordinary player. On the board it starts the
// easy solver with the walkthrough button and waits while it plays; in a hidden-object scene it
// taps an object whose icon is in the bar (single modes) or both objects of a pair (pair modes),
// and drags aside an object that hides every one of them. It clicks each window's forward button,
// taps through dialogs and prompts, and taps the placeholder screens. It calls nothing of the
// game's itself (no skip, shuffle, custom layout or window hide).
//
// What it looks for is a list of rules, tried in order whenever it may act; a later screen adds
// its own. A target must stay clickable for a moment before it is clicked (a window fading in,
// a player's reaction), and the driver pauses between clicks.
//
// The log gets a line for every click and, once, a screen on which nothing was to be done for a
// long while; the solver logs each pair it removes and the board each board's stars. Each level
// that starts and each campaign that ends gets a line with the process's resident memory, which
// the soak script reads. After the campaign's end the map has its first level selected again,
// and the play button starts the next campaign: the driver plays on until the run is stopped.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {
class World;
}

namespace core {

class AutoplayScript : public engine::Component {
public:
    static constexpr float SETTLE_SECONDS = 0.5f; // a target stays clickable this long first
    static constexpr float PAUSE_SECONDS = 0.3f;  // between two clicks
    static constexpr float IDLE_REPORT_SECONDS = 120;

    struct Rule {
        std::string Name; // in the log
        // Where to click now, or nothing.
        std::function<std::optional<engine::Vec2>(engine::World&)> Find;
        // Set for a drag: where the press at Find's point is carried to before it lets go.
        std::function<engine::Vec2(engine::Vec2)> DragTo;
    };

    // How a click reaches the game: queued as the platform's input of the next frame.
    std::function<void(const engine::InputEvent&)> Inject;
    std::vector<Rule> Rules = defaultRules();

    static void describe(engine::ComponentFields<AutoplayScript>&) {}

    static std::vector<Rule> defaultRules();
    // The middle of the clickable part of a drawn, interactable button of that name, when a
    // click there reaches it (nothing covers it).
    static std::optional<engine::Vec2> clickableButton(engine::World& world, std::string_view name);
    // A point of the screen that is not over the interface, for taps that only need the screen.
    static std::optional<engine::Vec2> freeSpot(engine::World& world);
    // In a hidden-object scene with no window over it: a screen point of an object that can be
    // found now, where it shows and no interface covers it.
    static std::optional<engine::Vec2> ispyObject(engine::World& world);
    // When every such object is hidden: a screen point of the object lying over the first one.
    static std::optional<engine::Vec2> ispyCover(engine::World& world);
    // The process's resident memory in kB (from /proc), or -1 where it cannot be read.
    static long residentKilobytes();

protected:
    void update() override;

private:
    void click(engine::Vec2 at);
    void drag(engine::Vec2 from, engine::Vec2 to);
    void noteLevel();

    std::string mCandidate; // the rule whose target has been waiting, and for how long
    float mCandidateSeconds = 0;
    float mSinceClick = PAUSE_SECONDS;
    bool mButtonDown = false;
    float mIdleSeconds = 0;
    bool mIdleReported = false;
    std::string mScene;
    size_t mBoardTiles = 0;
    int32_t mIspyEntries = -1;
    // The level the game root holds, and how many campaigns have begun (first level started).
    std::string mLevel;
    int mCampaign = 0;
    // A drag under way: the press moves to mDragTo over a few frames, then lets go.
    int mDragFrames = 0;
    engine::Vec2 mDragFrom, mDragTo;
};

} // namespace core
