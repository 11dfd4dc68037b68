#pragma once
// Plays the current board by itself (desktops): deals it anew so that a known order of pairs
// clears it, then moves a pointing hand to each tile of each pair in turn and removes the pair as
// a player's match would, ending with the normal board finish. The walkthrough button makes an
// empty object carrying this component; it removes its own object when done.
#include <string>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sequence.h"

namespace board {

class MahjongScript;

class EasySolver : public engine::Component {
public:
    static constexpr engine::Vec2 HandHidePos{0, -6};

    // Hidden while the solver plays; may be empty.
    engine::ObjectRef SolverButton;
    // The board's optional hand cursor; may be empty.
    engine::ObjectRef HandCursor;
    engine::Ref<board::MahjongScript> MahjongScript;
    engine::ObjectRef PromoHand;
    std::string PromoHandPref = "prefabs/scene/promohand_pref";

    engine::Sequence solverCoroutine();
    engine::Sequence moveHandCoroutine(engine::Vec2 to);

protected:
    void start() override;
};

} // namespace board
