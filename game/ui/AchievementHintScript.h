#pragma once
// The panel the map shows beside an achievement's marker: its title, its description and a
// check mark once it is reached.
//
// In a template: the root carries this component; its parts are the image "frame", the texts
// "title" and "descr" and the image "check".
#include <string_view>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ScreenPanel.h"

namespace ui {

class AchievementHintScript : public ScreenPanel {
public:
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Descr;
    engine::Ref<engine::Image> Check;
    // The achievement shown, kept by the map.
    int AchievementIndex = -1;

    static void describe(engine::ComponentFields<AchievementHintScript>&) {}

    void show(std::string_view title, std::string_view descr, bool check, engine::Vec2 worldPosition);
    void setTitle(std::string_view title);
    void setDescr(std::string_view descr);
    bool CheckVisible() const { return mCheckVisible; }
    // The mark shows only while the panel does.
    void setCheckVisible(bool visible);
    void setAlpha(float alpha) override;

protected:
    void start() override;
    void applyVisible() override;

private:
    bool mCheckVisible = true;
};

} // namespace ui
