#pragma once
// Keeps a canvas's interface clear of notches, rounded corners and system bars: the canvas's
// child "safe_area" is anchored to the screen's safe area, so everything laid out inside it
// stays in the usable part of the screen.
//
// Every live instance is listed class-wide; the first one listed watches the screen once a
// frame on behalf of all of them (on the phone build the orientation and the safe area, on
// other builds the window size) and re-fits them all when the safe area changes. When it goes,
// the next one takes over the watch.
//
// While PlatformHelper::FakeIPhoneXFrame is set the screen counts as 100 pixels narrower and 50
// lower, with its safe area 50 pixels in from the left and 25 up from the bottom, as on a
// notched phone.
//
// In a file:
//   <object name="Canvas">
//     <component type="Canvas"/> <component type="RectTransform"/>
//     <component type="SafeAreaScript"/>
//     <object name="safe_area">
//       <component type="RectTransform" anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/>
//     </object>
//   </object>
#include <vector>

#include "engine/core/Multicast.h"
#include "engine/core/Rect.h"
#include "engine/core/ScreenInfo.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ui {

class SafeAreaScript : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> safeAreaTransform;

    // Fired by the watch; handlers run in the order they were added.
    static inline engine::Multicast<> onOrientationChange;
    static inline engine::Multicast<> onResolutionChange;

    static int ScreenWidth();
    static int ScreenHeight();
    // x and y from the bottom left, in screen pixels.
    static engine::Rect ScreenSafeArea();
    static bool isLandscape() { return sIsLandscape; }

    void ApplySafeArea();
    static void OrientationChanged();
    static void ResolutionChanged();
    static void SafeAreaChanged();

    // The first instance's own rectangle; zero without an instance.
    static engine::Vec2 GetCanvasSize();
    // The "safe_area" rectangle of the first instance that has one, else GetCanvasSize().
    static engine::Vec2 GetSafeAreaSize();

    // The live instances in the order they came to life.
    static std::vector<SafeAreaScript*> helpers();

    // Back to the state of a fresh run (the watch state lives for the whole run).
    static void resetForTesting();

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    static void watchScreen();

    static inline std::vector<engine::Ref<SafeAreaScript>> sHelpers;
    static inline bool sScreenChangeVarsInitialized = false;
    static inline engine::Orientation sLastOrientation = engine::Orientation::Portrait;
    static inline engine::Vec2 sLastResolution;
    static inline engine::Vec2 sLastSafeArea;
    static inline bool sIsLandscape = false;
};

} // namespace ui
