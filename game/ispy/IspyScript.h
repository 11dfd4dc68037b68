#pragma once
// The hidden-object step of a level, on the object the board makes from "prefabs/scene/ispy_pref":
// objects lie scattered over the level's finished picture and the player finds them or joins
// them into pairs. The board sets GameMode before it starts, forwards touches and the hint
// button, saves it through makeIspyData and ends the step when onSingleTouchUp answers true.
#include <cstdint>
#include <optional>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "game/model/IspyData.h"
#include "game/model/Layout.h"

namespace ispy {

class IspyScript : public engine::Component {
public:
    model::Layout::IspyMode GameMode = model::Layout::IspyMode::SingleNormal;

    void onSingleTouchDown(engine::Vec2 worldPosition);
    void onSingleTouchMove(engine::Vec2 worldPosition);
    // True when the tap removed the last entry: the scene is complete.
    bool onSingleTouchUp(engine::Vec2 worldPosition);
    void hint();
    // The skip: every remaining object flies off and the scene disappears.
    void explodeAll();
    // The remaining objects for the saved game; none when nothing is left.
    std::optional<model::IspyData> makeIspyData() const;
    bool IsCaptured() const;
    int32_t ObjectsCount() const;
};

} // namespace ispy
