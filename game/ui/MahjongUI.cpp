#include "game/ui/MahjongUI.h"

#include "game/ui/UIFaderScript.h"

// Bodies to come with the HUD; until then the board sees a HUD without windows.
namespace ui {

void MahjongUI::describe(engine::ComponentFields<MahjongUI>&) {}

int32_t MahjongUI::hintDuration(bool hardMode, bool cheater) {
    const int32_t base = cheater ? 5 : (hardMode ? HINT_DURATION_HARD : HINT_DURATION_EASY);
    return hardMode ? base * 2 : base;
}
int32_t MahjongUI::hintIncrease(bool hardMode, bool cheater) {
    const int32_t base = cheater ? 0 : (hardMode ? HINT_INCREASE_HARD : HINT_INCREASE_EASY);
    return hardMode ? base * 2 : base;
}
int32_t MahjongUI::skipMahjongDuration(bool hardMode, bool cheater) {
    const int32_t base = cheater ? 5 : (hardMode ? SKIP_MAHJONG_DURATION_HARD : SKIP_MAHJONG_DURATION_EASY);
    return hardMode ? base * 2 : base;
}
int32_t MahjongUI::skipIspyDuration(bool hardMode, bool cheater) {
    const int32_t base = cheater ? 5 : (hardMode ? SKIP_ISPY_DURATION_HARD : SKIP_ISPY_DURATION_EASY);
    return hardMode ? base * 2 : base;
}
int32_t MahjongUI::HintDuration() const { return hintDuration(false, false); }
int32_t MahjongUI::HintIncrease() const { return hintIncrease(false, false); }
int32_t MahjongUI::SkipMahjongDuration() const { return skipMahjongDuration(false, false); }
int32_t MahjongUI::SkipIspyDuration() const { return skipIspyDuration(false, false); }

ui::UIFaderScript* MahjongUI::UIFaderScript() const { return mFaderScript.get(); }

void MahjongUI::showButtons(bool) {}
void MahjongUI::onIspyLaunched() {}
void MahjongUI::onIspyFinished() {}
void MahjongUI::onDialogLaunched() {}
void MahjongUI::onDialogFinished() {}
void MahjongUI::onTilesFlyOut() {}
void MahjongUI::onTilesFlyIn() {}
void MahjongUI::onTilesFliedIn() {}
void MahjongUI::resetHintDuration() {}
void MahjongUI::resetSkipDuration() {}
void MahjongUI::showMahjongInstructions() {}
void MahjongUI::showIspyInstructions(model::Layout::IspyMode) {}
void MahjongUI::showInstructions(const std::string&) {}
void MahjongUI::showMahjongComplete(int32_t, int32_t) {}
void MahjongUI::showLevelComplete() {}
void MahjongUI::fadeIn(float) {}
void MahjongUI::bringFaderToFront() {}
void MahjongUI::onHide(bool) {}
void MahjongUI::loadMainMenu() {}
void MahjongUI::handleMenuClick() {}
void MahjongUI::handleShuffleClick() {}
void MahjongUI::handleHintClick() {}
void MahjongUI::handleSkipClick() {}
void MahjongUI::handleFaderClicked() {}
void MahjongUI::showOptions() {}
void MahjongUI::showAlertSkip() {}
void MahjongUI::showAlertHint() {}
void MahjongUI::showAlertShuffle() {}
void MahjongUI::showFader(bool) {}
void MahjongUI::hideFader() {}
void MahjongUI::buttonsShow(bool) {}
void MahjongUI::showTopStars(bool) {}
void MahjongUI::showYourStars(bool) {}
void MahjongUI::showInfoText(bool) {}
void MahjongUI::doHint() {}
void MahjongUI::doShuffle() {}
void MahjongUI::updateShuffleButton() {}

engine::Sequence MahjongUI::mahjongCompleteWindowShowStarsCoroutine(std::shared_ptr<proc::AppearLerp>,
                                                                    std::weak_ptr<MahjongCompleteWindow>) {
    co_return;
}
engine::Sequence MahjongUI::mahjongCompleteWindowHideStarsCoroutine(std::shared_ptr<proc::AppearLerp>,
                                                                    std::weak_ptr<MahjongCompleteWindow>) {
    co_return;
}
engine::Sequence MahjongUI::mahjongCompleteWindowRotateShineCoroutine(std::weak_ptr<MahjongCompleteWindow>) {
    co_return;
}
engine::Sequence MahjongUI::buttonsShowCoroutine(bool) { co_return; }
engine::Sequence MahjongUI::mainMenuCoroutine() { co_return; }

void MahjongUI::start() {}
void MahjongUI::update() {}

} // namespace ui
