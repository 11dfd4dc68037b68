#pragma once
// Smart hints, the player's choice (the profile value "smarthints", off by default), on "camera"
// beside the board controller. While it is on and a board is in play, every new position (a
// match, a shuffle, a deal, a move taken back) is handed to the exact solver off the frame; with
// its answer the hint shows a pair that keeps the board winnable (the usual random pair when the
// solver could not tell), and the first position from which the board can no longer be cleared
// brings up a gentle notice offering the shuffle (and taking a match back, when there is one),
// once until the board is winnable again. Beside
// the current result's stars it shows how many pairs can be taken now.
//
// The answer is applied only to the position it was asked for: each position is known by a
// stamp of its tiles and faces, so an answer that comes in after the board has changed is
// dropped and the new position is asked for.
#include <cstdint>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "game/board/SolverWorker.h"
#include "game/model/Layout.h"
#include "game/model/Solver.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace board {

class MahjongScript;

class SmartHintsScript : public engine::Component {
public:
    static constexpr const char* PROFILEKEY = "smarthints";
    // Where the moves-left plate stands from the current result's stars (same anchors): beside
    // them where the top edge has room for it between them and the corner button, else below.
    static constexpr float MOVESLEFTSHIFT = 233;
    static constexpr float CORNERROOM = 150;
    // The notice is this wide where the bottom edge has room, narrower between the corner
    // buttons of a squarer screen.
    static constexpr float NOTICEWIDTH = 760;
    // The notice's text, from its plate's left edge and right edge (where its buttons stand).
    static constexpr float NOTICETEXTLEFT = 38;
    static constexpr float NOTICETEXTRIGHT = 294;
    static constexpr float NOTICETEXTRIGHTWITHUNDO = 368;

    engine::Ref<board::MahjongScript> MahjongScript;
    // The HUD's parts, under the canvas's safe area; found in start().
    engine::ObjectRef MovesLeft;
    engine::Ref<engine::Text> MovesLeftCount;
    engine::ObjectRef LostNotice;
    engine::ObjectRef NoticeUndo;
    // A scene may ask for less search (a test of the budget).
    int32_t NodeBudget = static_cast<int32_t>(model::Solver::DEFAULTBUDGET);

    static void describe(engine::ComponentFields<SmartHintsScript>& f);
    static SmartHintsScript* find();

    bool enabled() const;
    // The hint, with Smart hints on: false when no free pair is left (the board shuffles then,
    // as always). Otherwise the hint shows as soon as the answer for this position is in, at
    // once when it is already.
    bool hint();
    // The answer for the board as it stands; none while it is being searched.
    const std::optional<model::Solver::Answer>& answer() const { return mAnswer; }
    bool hintPending() const { return mHintPending; }
    int32_t movesLeft() const { return mMovesLeft; }
    bool lostNoticeShown() const;
    void closeLostNotice();
    // Shuffle through the HUD, as its button does (asking first, the first time).
    void handleNoticeShuffle();
    // Takes the last match back, as the HUD's undo button does.
    void handleNoticeUndo();

    // The position's stamp: its tiles and their faces, in board order.
    static uint64_t positionStamp(const model::Layout& layout);

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    // The board being played, with faces dealt; null between boards, in dialogs and hidden-object scenes.
    model::Layout* boardInPlay() const;
    void newPosition(const model::Layout& layout, uint64_t stamp);
    void showHintNow(model::Layout& layout);
    void setLostNotice(bool visible);
    // The notice's undo button and the text that goes with it follow whether a match can be
    // taken back now.
    void updateNoticeUndo();
    void updateMovesLeftPlate(bool visible);

    SolverWorker mWorker;
    uint64_t mStamp = 0; // of the position last asked for; 0 = none
    std::optional<model::Solver::Answer> mAnswer;
    bool mHintPending = false;
    // The notice was shown for the lost stretch the board is in; cleared by a winnable answer.
    bool mWarned = false;
    int32_t mMovesLeft = 0;
    // Whether the notice now offers the undo; none before it is first laid out.
    std::optional<bool> mNoticeOffersUndo;
    engine::Ref<engine::RectTransform> mYourStars;
    engine::Ref<engine::RectTransform> mSafeArea;
};

} // namespace board
