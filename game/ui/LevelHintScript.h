#pragma once
// The score panel the map shows beside a level: the stars collected over the most that can be
// had, as a text and as up to three stars.
//
// In a template: the root carries this component; its parts are the image "frame", the text
// "score" and the images "starshadow1".."starshadow3" and "star1".."star3".
#include <array>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ScreenPanel.h"

namespace ui {

class LevelHintScript : public ScreenPanel {
public:
    engine::Ref<engine::Text> ScoreText;
    std::array<engine::Ref<engine::Image>, 3> StarShadows;
    std::array<engine::Ref<engine::Image>, 3> Stars;
    // The level shown, kept by the map.
    int LevelIndex = -1;

    static void describe(engine::ComponentFields<LevelHintScript>&) {}

    void show(int value, int max, engine::Vec2 worldPosition);
    void hideInstantly();
    void setScore(int value, int max);
    int StarCount() const { return mStarCount; }
    void setAlpha(float alpha) override;

protected:
    void start() override;
    void applyVisible() override;

private:
    int mStarCount = 0;
};

} // namespace ui
