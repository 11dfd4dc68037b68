/*
 * Watches the board from frame to frame and turns the solver's answers into hints, a warning and a
 * count of free pairs. update() hashes the position; a changed hash makes newPosition() drop the
 * old answer and start a search, whose result update() collects once it is in. hint() leaves a
 * wish in mHintPending, which showHintNow() fulfils when mAnswer is set. mStamp ties these
 * together: mAnswer belongs to that position or is empty. start() looks up the HUD parts, and the
 * code using them copes with those it did not find.
 */
#include "game/board/SmartHintsScript.h"

#include <algorithm>
#include <string>

#include "common/Log.h"
#include "engine/core/Engine.h"
#include "engine/scene/World.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/MahjongScript.h"
#include "game/core/GameScript.h"
#include "game/ui/MahjongUI.h"
#include "game/ui/SimpleButtonScript.h"
#include "game/ui/SimpleHintScript.h"

namespace board {
namespace {

using GameState = core::GameFlow::GameState;

// A missing root, child or component gives null alike, so callers need a single check.
template <class T>
T* componentAt(engine::GameObject* root, std::string_view path) {
    engine::GameObject* o = root ? root->find(path) : nullptr;
    return o ? o->getComponent<T>() : nullptr;
}

// Without a game script the key itself comes back, so a label is not left blank.
std::string text(std::string_view key) {
    const core::GameScript* g = core::GameScript::find();
    return g ? g->Localization.getString(key) : std::string(key);
}

const char* verdictName(model::Solver::Verdict v) {
    switch (v) {
    case model::Solver::Verdict::Winnable: return "winnable";
    case model::Solver::Verdict::Lost: return "lost";
    default: return "unknown";
    }
}

} // namespace

void SmartHintsScript::describe(engine::ComponentFields<SmartHintsScript>& f) {
    f.field("NodeBudget", &SmartHintsScript::NodeBudget);
}

SmartHintsScript* SmartHintsScript::find() {
    engine::Engine* e = engine::Engine::current();
    engine::GameObject* camera = e ? e->world().findRoot("camera") : nullptr;
    return camera ? camera->getComponent<SmartHintsScript>() : nullptr;
}

uint64_t SmartHintsScript::positionStamp(const model::Layout& layout) {
    // FNV-1a over the ids and faces; never 0, which stands for no position.
    uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](uint64_t v) {
        for (int i = 0; i < 8; ++i, v >>= 8) h = (h ^ (v & 0xFF)) * 0x100000001b3ull;
    };
    for (const auto& t : layout.Tiles) {
        // Through uint32_t first, so a negative value is not sign-extended: -1 is mixed in as
        // 0xFFFFFFFF, four 0xFF bytes and then four zero bytes.
        mix(static_cast<uint64_t>(static_cast<uint32_t>(t->TileId)));
        mix(static_cast<uint64_t>(static_cast<uint32_t>(t->FaceId)));
    }
    return h == 0 ? 1 : h;
}

void SmartHintsScript::start() {
    if (engine::GameObject* camera = world().findRoot("camera"))
        MahjongScript = camera->getComponent<board::MahjongScript>();
    engine::GameObject* area = world().find("Canvas/safe_area");
    mYourStars = componentAt<engine::RectTransform>(area, "yourstars");
    if (area) mSafeArea = area->getComponent<engine::RectTransform>();

    if (engine::GameObject* plate = area ? area->find("movesleft") : nullptr) {
        MovesLeft = engine::ObjectRef(plate);
        MovesLeftCount = componentAt<engine::Text>(plate, "count");
        if (auto* caption = componentAt<engine::Text>(plate, "caption")) caption->setText(text("moves_left"));
        // The plate explains itself under the pointer, as the buttons do.
        auto* tip = componentAt<ui::SimpleHintScript>(plate, "hint");
        if (auto* trigger = plate->getComponent<engine::EventTrigger>(); trigger && tip) {
            // The listeners run long after this call, so they hold a Ref and ask it again at each
            // event instead of keeping the raw pointer.
            const engine::Ref<ui::SimpleHintScript> hint(tip);
            trigger->add(engine::PointerEventKind::Enter, [hint](const engine::PointerEventData&) {
                if (ui::SimpleHintScript* h = hint.get()) h->show();
            });
            trigger->add(engine::PointerEventKind::Exit, [hint](const engine::PointerEventData&) {
                if (ui::SimpleHintScript* h = hint.get()) h->hide();
            });
        }
        // Hidden until update() finds a board in play and the stars on show.
        plate->setActive(false);
    }
    if (engine::GameObject* notice = area ? area->find("lost_notice") : nullptr) {
        LostNotice = engine::ObjectRef(notice);
        if (auto* b = componentAt<ui::SimpleButtonScript>(notice, "notice_shuffle_button")) {
            b->setText(text("shuffle"));
            b->addListener([this] { handleNoticeShuffle(); });
        }
        if (auto* b = componentAt<ui::SimpleButtonScript>(notice, "notice_undo_button")) {
            NoticeUndo = engine::ObjectRef(&b->gameObject());
            b->addListener([this] { handleNoticeUndo(); });
        }
        if (auto* b = componentAt<ui::SimpleButtonScript>(notice, "notice_close_button"))
            b->addListener([this] { closeLostNotice(); });
        notice->setActive(false);
    }
}

void SmartHintsScript::onDestroy() { mWorker.cancel(); }

bool SmartHintsScript::enabled() const {
    const core::GameScript* g = core::GameScript::find();
    return g && g->ProfileMgr.getBool(PROFILEKEY);
}

// One tile without a face is enough for null, so a half-dealt board is not searched. update()
// treats null as the end of the position and clears its state.
model::Layout* SmartHintsScript::boardInPlay() const {
    board::MahjongScript* board = MahjongScript.get();
    const core::GameScript* g = core::GameScript::find();
    if (!board || !g || g->State != GameState::Mahjong) return nullptr;
    model::Layout* layout = board->currentLayout();
    if (!layout || layout->Tiles.empty()) return nullptr;
    for (const auto& t : layout->Tiles)
        if (t->FaceId == 0) return nullptr; // not dealt yet
    return layout;
}

// mHintPending and mWarned are kept on purpose of their own rules: a hint still waiting is
// answered for the new position, and a board that stays lost after another match does not warn
// again.
void SmartHintsScript::newPosition(const model::Layout& layout, uint64_t stamp) {
    mStamp = stamp;
    mAnswer.reset();
    setLostNotice(false);
    model::Solver snapshot(layout);
    // Must come before the request, which moves the snapshot away.
    mMovesLeft = snapshot.removablePairs();
    mWorker.request(std::move(snapshot), stamp, NodeBudget);
}

void SmartHintsScript::update() {
    model::Layout* layout = enabled() ? boardInPlay() : nullptr;
    if (!layout) {
        // Runs once when play stops, not in each idle frame. With mStamp at 0 the next board
        // counts as new even if its tiles are the same, since positionStamp() does not return 0.
        if (mStamp != 0) {
            mWorker.cancel();
            mStamp = 0;
            mAnswer.reset();
            mHintPending = false;
        }
        setLostNotice(false);
        updateMovesLeftPlate(false);
        return;
    }
    const uint64_t stamp = positionStamp(*layout);
    if (stamp != mStamp) newPosition(*layout, stamp);
    // take() empties the worker, so a result with another stamp is gone for good once it has been
    // compared here.
    if (std::optional<SolverWorker::Result> r = mWorker.take(); r && r->stamp == mStamp) {
        mAnswer = r->answer;
        common::logf("Smart hints: %d tiles, %s after %lld positions", static_cast<int>(layout->Tiles.size()),
                     verdictName(mAnswer->verdict), static_cast<long long>(mAnswer->nodes));
        // An unknown verdict leaves the flag alone: lost, unknown, lost warns once, while lost,
        // winnable, lost warns twice.
        if (mAnswer->verdict == model::Solver::Verdict::Winnable) mWarned = false;
    }
    if (mHintPending && mAnswer) {
        mHintPending = false;
        showHintNow(*layout);
    }
    const board::MahjongScript* board = MahjongScript.get();
    const ui::MahjongUI* hud = board ? board->MahjongUI.get() : nullptr;
    // A missing HUD counts as not quiet. A lost answer that arrives behind an open window is not
    // forgotten: mAnswer stays, the test below is made again in the next frame, and the notice
    // comes up when the window has closed, unless the position has changed by then.
    const bool quiet = hud && hud->State() == ui::MahjongUI::WindowState::None && !board->Blocked;
    if (mAnswer && mAnswer->verdict == model::Solver::Verdict::Lost && !mWarned && quiet) {
        mWarned = true;
        common::Log::line("Smart hints: the board can no longer be cleared");
        setLostNotice(true);
    }
    // Whether a match can be taken back may change while the notice stands.
    if (lostNoticeShown()) updateNoticeUndo();
    updateMovesLeftPlate(true);
}

bool SmartHintsScript::hint() {
    model::Layout* layout = boardInPlay();
    if (!layout) return false;
    model::Tile* a = nullptr;
    model::Tile* b = nullptr;
    // The pair only proves that a move exists and is then dropped; showHintNow() chooses the one
    // to show.
    if (!layout->getRandomPair(a, b)) return false;
    // The board may have changed since this frame's update (a match and the hint in one frame).
    if (const uint64_t stamp = positionStamp(*layout); stamp != mStamp) newPosition(*layout, stamp);
    mHintPending = true;
    // newPosition() empties mAnswer, so an answer still here belongs to the board as it is now.
    if (mAnswer) {
        mHintPending = false;
        showHintNow(*layout);
    }
    return true;
}

void SmartHintsScript::showHintNow(model::Layout& layout) {
    board::MahjongScript* board = MahjongScript.get();
    if (!board) return;
    model::Tile* a = nullptr;
    model::Tile* b = nullptr;
    // The solver worked on its own snapshot, so its pair comes as ids that are looked up in the
    // live layout.
    if (mAnswer && mAnswer->verdict == model::Solver::Verdict::Winnable) {
        a = layout.getTile(mAnswer->pair.TileId1);
        b = layout.getTile(mAnswer->pair.TileId2);
        // Both or neither: if one tile is gone or covered, the other is dropped too, and the
        // random pair below takes over.
        if (!a || !b || !a->Touchable || !b->Touchable) a = b = nullptr;
    }
    // Lost or not known: any free pair, as the usual hint gives.
    if (!a && !layout.getRandomPair(a, b)) return;
    board->showHint(*a, *b);
}

bool SmartHintsScript::lostNoticeShown() const {
    const engine::GameObject* notice = LostNotice.get();
    return notice && notice->activeSelf();
}

void SmartHintsScript::setLostNotice(bool visible) {
    engine::GameObject* notice = LostNotice.get();
    // Asking for the state it already has does nothing, so update() may call this in each frame.
    if (!notice || notice->activeSelf() == visible) return;
    if (visible) {
        const engine::RectTransform* area = mSafeArea.get();
        if (auto* rt = notice->getComponent<engine::RectTransform>(); rt && area)
            rt->sizeDelta.x = std::min(NOTICEWIDTH, area->rect().width - 2 * CORNERROOM);
    }
    notice->setActive(visible);
    if (visible) {
        // An empty optional equals neither true nor false, so the call below lays the notice out
        // even if the offer is the same as last time.
        mNoticeOffersUndo.reset();
        updateNoticeUndo();
    }
}

void SmartHintsScript::updateNoticeUndo() {
    engine::GameObject* notice = LostNotice.get();
    const board::MahjongScript* board = MahjongScript.get();
    const bool offer = board && board->canUndo();
    if (!notice || mNoticeOffersUndo == offer) return;
    mNoticeOffersUndo = offer;
    if (engine::GameObject* undo = NoticeUndo.get()) undo->setActive(offer);
    // The text keeps clear of the buttons on its right: the shuffle, and the undo beside it.
    if (auto* t = componentAt<engine::Text>(notice, "text")) {
        t->setText(text(offer ? "lost_position.undo" : "lost_position"));
        if (auto* rt = t->gameObject().getComponent<engine::RectTransform>()) {
            const float right = offer ? NOTICETEXTRIGHTWITHUNDO : NOTICETEXTRIGHT;
            // Both margins come off the width, and half their difference moves the centre. Without
            // the undo that is -(38 + 294) = -332 and (38 - 294) / 2 = -128; with it, -406 and
            // -165.
            rt->sizeDelta.x = -(NOTICETEXTLEFT + right);
            rt->anchoredPosition.x = (NOTICETEXTLEFT - right) / 2;
        }
    }
}

void SmartHintsScript::closeLostNotice() { setLostNotice(false); }

void SmartHintsScript::handleNoticeUndo() {
    closeLostNotice();
    if (board::MahjongScript* board = MahjongScript.get()) board->undo();
}

void SmartHintsScript::handleNoticeShuffle() {
    closeLostNotice();
    board::MahjongScript* board = MahjongScript.get();
    if (ui::MahjongUI* hud = board ? board->MahjongUI.get() : nullptr) hud->handleShuffleClick();
}

void SmartHintsScript::updateMovesLeftPlate(bool visible) {
    engine::GameObject* plate = MovesLeft.get();
    if (!plate) return;
    // Beside the current result's stars, sliding in and out with them.
    const engine::RectTransform* stars = mYourStars.get();
    const auto* starsPlate = stars ? stars->gameObject().getComponent<engine::Image>() : nullptr;
    // From here on, visible implies that stars is not null, which the placement below relies on.
    visible = visible && starsPlate && starsPlate->enabled();
    if (plate->activeSelf() != visible) plate->setActive(visible);
    if (!visible) return;
    if (auto* rt = plate->getComponent<engine::RectTransform>()) {
        const engine::RectTransform* area = mSafeArea.get();
        const float halfWidth = area ? area->rect().width / 2 : 0;
        // Half the plate and the corner's room are added to its centre. With the stars at x 0 and
        // a plate 160 wide this is 233 + 80 + 150 = 463, so an area of 926 or more keeps it beside
        // them. A missing area counts as width 0.
        const float besideEnd = stars->anchoredPosition.x + MOVESLEFTSHIFT + rt->sizeDelta.x / 2 + CORNERROOM;
        if (besideEnd <= halfWidth)
            rt->anchoredPosition = {stars->anchoredPosition.x + MOVESLEFTSHIFT, stars->anchoredPosition.y};
        else
            rt->anchoredPosition = {stars->anchoredPosition.x, stars->anchoredPosition.y - stars->sizeDelta.y - 8};
    }
    if (engine::Text* t = MovesLeftCount.get()) {
        const std::string count = std::to_string(mMovesLeft);
        // Set only on a change, as this runs in each frame.
        if (t->text != count) t->setText(count);
    }
}

} // namespace board
