/*
 * Turns the screen's safe area into anchors for a child rectangle and tells listeners when the
 * screen turns or is resized. awake() lists the instance, takes its handles and records the first
 * screen measurements, then start() makes the first fit. From then on the update() of the first
 * live instance compares the screen with the shared static values, and a difference leads either
 * to a broadcast or to a new fit of every live instance.
 */
#include "game/ui/SafeAreaScript.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/core/PlatformHelper.h"

namespace ui {
namespace {

// The fake notched phone: the screen shrinks by these and its safe area starts at half of them.
constexpr int kFakeFrameWidth = 100;
constexpr int kFakeFrameHeight = 50;

// Null while there is no engine; the callers then fall back to zero sizes and an Unknown
// orientation.
const engine::ScreenInfo* screenInfo() {
    engine::Engine* e = engine::Engine::current();
    return e ? &e->screen() : nullptr;
}

engine::Vec2 realSafeAreaSize() {
    const engine::ScreenInfo* s = screenInfo();
    return s ? engine::Vec2{s->safeArea.width, s->safeArea.height} : engine::Vec2{};
}

engine::Orientation currentOrientation() {
    const engine::ScreenInfo* s = screenInfo();
    return s ? s->orientation : engine::Orientation::Unknown;
}

// Safe-area sizes closer than this are the same (a float that came through the platform).
bool sameSize(engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 d = a - b;
    // The distance is compared squared, so sizes less than about 0.00001 apart count as equal.
    return d.dot(d) < 0.0000000001f;
}

engine::Vec2 screenSize() { return {float(SafeAreaScript::ScreenWidth()), float(SafeAreaScript::ScreenHeight())}; }

} // namespace

int SafeAreaScript::ScreenWidth() {
    const engine::ScreenInfo* s = screenInfo();
    const int w = s ? s->width : 0;
    return core::PlatformHelper::FakeIPhoneXFrame ? w - kFakeFrameWidth : w;
}

int SafeAreaScript::ScreenHeight() {
    const engine::ScreenInfo* s = screenInfo();
    const int h = s ? s->height : 0;
    return core::PlatformHelper::FakeIPhoneXFrame ? h - kFakeFrameHeight : h;
}

// A real screen of 1000 by 500 gives {50, 25, 900, 450} under the fake frame: 50 pixels stay free
// at the left and right, 25 at the top and bottom.
engine::Rect SafeAreaScript::ScreenSafeArea() {
    if (core::PlatformHelper::FakeIPhoneXFrame)
        return {kFakeFrameWidth / 2.0f, kFakeFrameHeight / 2.0f, float(ScreenWidth()), float(ScreenHeight())};
    const engine::ScreenInfo* s = screenInfo();
    return s ? s->safeArea : engine::Rect{};
}

std::vector<SafeAreaScript*> SafeAreaScript::helpers() {
    std::vector<SafeAreaScript*> out;
    for (const auto& r : sHelpers) {
        if (SafeAreaScript* h = r.get()) out.push_back(h);
    }
    return out;
}

void SafeAreaScript::awake() {
    // An instance is listed once even if awake() runs again; a second entry would make
    // SafeAreaChanged() fit it twice.
    const bool listed = std::any_of(sHelpers.begin(), sHelpers.end(), [&](const auto& r) { return r.get() == this; });
    if (!listed) sHelpers.emplace_back(this);
    canvas = engine::Ref<engine::Canvas>(gameObject().getComponent<engine::Canvas>());
    rectTransform = engine::Ref<engine::RectTransform>(gameObject().getComponent<engine::RectTransform>());
    engine::GameObject* child = gameObject().findChild("safe_area");
    safeAreaTransform =
        engine::Ref<engine::RectTransform>(child ? child->getComponent<engine::RectTransform>() : nullptr);
    // Only the first instance of a run records these. A later one must not overwrite them, or a
    // change the watch has not yet seen would be lost.
    if (!sScreenChangeVarsInitialized) {
        sLastOrientation = currentOrientation();
        sLastResolution = screenSize();
        const engine::Rect r = ScreenSafeArea();
        sLastSafeArea = {r.width, r.height};
        sScreenChangeVarsInitialized = true;
    }
}

void SafeAreaScript::start() { ApplySafeArea(); }

void SafeAreaScript::update() {
    const std::vector<SafeAreaScript*> live = helpers();
    // helpers() leaves out handles whose instance is gone, so the front is the first live one. The
    // others return here, which keeps each change to one broadcast per frame.
    if (!live.empty() && live.front() == this) watchScreen();
}

void SafeAreaScript::onDestroy() {
    // Handles that have already gone dead are swept out together with this instance's own.
    std::erase_if(sHelpers, [&](const auto& r) {
        const SafeAreaScript* h = r.get();
        return !h || h == this;
    });
}

void SafeAreaScript::watchScreen() {
    if (core::PlatformHelper::isMobile()) {
        // The orientation is handled before the safe area, so orientation listeners run before the
        // re-fit when both change in the same frame.
        if (currentOrientation() != sLastOrientation) OrientationChanged();
        // The real safe area, also under the fake frame: only the device can move it.
        if (!sameSize(realSafeAreaSize(), sLastSafeArea)) SafeAreaChanged();
    } else if (screenSize() != sLastResolution) {
        ResolutionChanged();
    }
}

void SafeAreaScript::ApplySafeArea() {
    engine::RectTransform* area = safeAreaTransform.get();
    if (!area) return;
    const engine::Rect r = ScreenSafeArea();
    engine::Canvas* c = canvas.get();
    const engine::Rect px = c ? c->pixelRect() : engine::Rect{0, 0, float(ScreenWidth()), float(ScreenHeight())};
    // A screen without an area yet (a window being created) has nothing to fit into.
    if (px.width <= 0 || px.height <= 0) return;
    // Anchors are fractions of the canvas. With a canvas of 2000 by 1000 and a safe area {100, 50,
    // 1800, 950}, anchorMin becomes (0.05, 0.05) and anchorMax (0.95, 1).
    area->anchorMin = {r.x / px.width, r.y / px.height};
    area->anchorMax = {(r.x + r.width) / px.width, (r.y + r.height) / px.height};
    // Laid out at once, so what reads the rectangles in this frame sees the fitted ones.
    if (c) {
        c->applyLayout();
    } else {
        area->applyLayout();
    }
}

void SafeAreaScript::OrientationChanged() {
    sLastOrientation = currentOrientation();
    // A turn also changes the resolution. It is recorded here without firing onResolutionChange,
    // so listeners on the phone build have to use the orientation event.
    sLastResolution = screenSize();
    sIsLandscape = sLastOrientation == engine::Orientation::LandscapeLeft ||
                   sLastOrientation == engine::Orientation::LandscapeRight;
    onOrientationChange();
}

void SafeAreaScript::ResolutionChanged() {
    // Measured as the watch measures it, so a resize under the fake frame is not missed.
    const engine::Vec2 now = screenSize();
    if (sLastResolution == now) return;
    // Stored before the broadcast, so a handler that calls ResolutionChanged() again with the same
    // size returns at once.
    sLastResolution = now;
    // A square window counts as portrait.
    sIsLandscape = now.y < now.x;
    onResolutionChange();
}

void SafeAreaScript::SafeAreaChanged() {
    const engine::Vec2 now = realSafeAreaSize();
    if (sameSize(now, sLastSafeArea)) return;
    sLastSafeArea = now;
    for (SafeAreaScript* h : helpers()) h->ApplySafeArea();
}

engine::Vec2 SafeAreaScript::GetCanvasSize() {
    const std::vector<SafeAreaScript*> live = helpers();
    if (live.empty()) return {};
    const engine::RectTransform* rt = live.front()->rectTransform.get();
    return rt ? rt->size() : engine::Vec2{};
}

engine::Vec2 SafeAreaScript::GetSafeAreaSize() {
    for (SafeAreaScript* h : helpers()) {
        if (const engine::RectTransform* rt = h->safeAreaTransform.get()) return rt->size();
    }
    return GetCanvasSize();
}

// Handlers are dropped too, so whoever listens has to add them again. With the flag cleared, the
// next awake() takes new first measurements.
void SafeAreaScript::resetForTesting() {
    sHelpers.clear();
    sScreenChangeVarsInitialized = false;
    sLastOrientation = engine::Orientation::Portrait;
    sLastResolution = {};
    sLastSafeArea = {};
    sIsLandscape = false;
    onOrientationChange.clear();
    onResolutionChange.clear();
}

} // namespace ui
