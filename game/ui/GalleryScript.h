#pragma once
// The review scene "gallery": every window of the menus and the board in turn over one screen
// of kit pieces (button kinds, a filling cool-down, sliders, check boxes, a tooltip, both
// pop-up panels near the screen's corners, the game cursor), so the whole look can be checked
// in screenshots of one headless run. Each exhibit stays Interval seconds and is named in the
// log ("Gallery: <n> <name>"). Where a window needs players and there are none (a fresh data
// folder), sample players are listed in memory only.
//
// In the scene, on "camera" beside the UIAffector:
//   <component type="GalleryScript" Interval="1.5" FirstExhibit="0"/>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "game/ui/UIWindowHost.h"

namespace ui {

class GalleryScript : public engine::Component {
public:
    float Interval = 1.5f;
    int FirstExhibit = 0;
    // While set the exhibit stays (the tests open windows themselves).
    bool Paused = false;

    UIWindowHost Host;

    static void describe(engine::ComponentFields<GalleryScript>& f);
    static const std::vector<std::string>& exhibits();
    int Exhibit() const { return mExhibit; }
    void showExhibit(int index);

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void showKit(bool on);
    void addSampleProfiles();

    int mExhibit = -1;
    float mTimer = 0;
};

} // namespace ui
