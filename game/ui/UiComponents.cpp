/*
 * Binds type names to the component classes of this namespace, one registration per class. The
 * names are what object files write in a component's type attribute, as in "StickSelectionScript",
 * so they are data as much as code. A new component needs its include above and its own entry
 * here.
 */
#include "game/ui/UiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SequenceTask.h" // the components own their sequences
#include "game/ui/AchievementHintScript.h"
#include "game/ui/CursorScript.h"
#include "game/ui/CustomGuiScaler.h"
#include "game/ui/GalleryScript.h"
#include "game/ui/IPhoneXSafeFrameScript.h"
#include "game/ui/LevelHintScript.h"
#include "game/ui/MahjongUI.h"
#include "game/ui/MainMenuUI.h"
#include "game/ui/MapUI.h"
#include "game/ui/ProgressButtonScript.h"
#include "game/ui/SafeAreaScript.h"
#include "game/ui/SimpleButtonScript.h"
#include "game/ui/SimpleHintScript.h"
#include "game/ui/SliderHandleScript.h"
#include "game/ui/SliderListenerScript.h"
#include "game/ui/StickSelectionScript.h"
#include "game/ui/UIAffector.h"
#include "game/ui/UIFaderScript.h"
#include "game/ui/WindowKeyboardScript.h"

namespace ui {

void registerUiComponents(engine::ComponentRegistry& registry) {
    // Each string equals its class name today; renaming a class must leave the string alone, or
    // files using the old name no longer match.
    registry.add<CursorScript>("CursorScript");
    registry.add<SafeAreaScript>("SafeAreaScript");
    registry.add<CustomGuiScaler>("CustomGuiScaler");
    registry.add<IPhoneXSafeFrameScript>("IPhoneXSafeFrameScript");
    registry.add<StickSelectionScript>("StickSelectionScript");
    registry.add<LevelHintScript>("LevelHintScript");
    registry.add<AchievementHintScript>("AchievementHintScript");
    registry.add<SimpleHintScript>("SimpleHintScript");
    // UIWindow looks this one up on "camera"; without it panels vanish at once on hide() instead
    // of fading.
    registry.add<UIAffector>("UIAffector");
    registry.add<UIFaderScript>("UIFaderScript");
    registry.add<WindowKeyboardScript>("WindowKeyboardScript");
    registry.add<GalleryScript>("GalleryScript");
    // UIWindow::wireButton() looks for this type on the child and returns false when it is absent.
    registry.add<SimpleButtonScript>("SimpleButtonScript");
    registry.add<ProgressButtonScript>("ProgressButtonScript");
    registry.add<SliderHandleScript>("SliderHandleScript");
    registry.add<SliderListenerScript>("SliderListenerScript");
    registry.add<MahjongUI>("MahjongUI");
    registry.add<MapUI>("MapUI");
    registry.add<MainMenuUI>("MainMenuUI");
}

} // namespace ui
