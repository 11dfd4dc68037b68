#include "game/ui/UIWindow.h"

#include "common/Log.h"
#include "engine/core/Engine.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/core/GameScript.h"
#include "game/ui/SimpleButtonScript.h"
#include "game/ui/UIAffector.h"

namespace ui {
namespace {

engine::World* currentWorld() {
    engine::Engine* e = engine::Engine::current();
    return e ? &e->world() : nullptr;
}

std::string localized(std::string_view key) {
    const core::GameScript* game = core::GameScript::find();
    return game ? game->Localization.getString(key) : std::string(key);
}

} // namespace

std::shared_ptr<proc::AppearLerp> UIWindow::applyAppear(bool appear, bool allowDestroy) {
    engine::World* world = currentWorld();
    engine::GameObject* camera = world ? world->find("camera") : nullptr;
    UIAffector* affector = camera ? camera->getComponent<UIAffector>() : nullptr;
    engine::GameObject* panel = CurrentPanel.get();
    if (!affector || !panel) return nullptr;
    return affector->appearWindow(*panel, appear, allowDestroy);
}

void UIWindow::hide(bool successfully) {
    // An owner may drop its last hold on this window from its callback.
    const std::shared_ptr<UIWindow> keep = weak_from_this().lock();
    if (mClosed) return;
    mClosed = true;
    OnHide(successfully);
    // Without an affector nothing would ever fade the panel out: it goes at once instead of
    // staying on the screen with nobody holding it.
    if (!applyAppear(false, true)) {
        engine::World* world = currentWorld();
        if (engine::GameObject* panel = CurrentPanel.get(); panel && world) world->destroy(*panel);
    }
    CurrentPanel.reset();
}

void UIWindow::destroy(bool successfully) {
    const std::shared_ptr<UIWindow> keep = weak_from_this().lock();
    if (mClosed) return;
    mClosed = true;
    OnHide(successfully);
    engine::World* world = currentWorld();
    if (engine::GameObject* panel = CurrentPanel.get(); panel && world) world->destroyNow(*panel);
    CurrentPanel.reset();
}

engine::GameObject* UIWindow::createPanel(std::string_view templatePath) {
    engine::World* world = currentWorld();
    engine::GameObject* canvas = world ? world->find("Canvas") : nullptr;
    if (!canvas) {
        common::logf("UIWindow: no \"Canvas\" for %.*s", int(templatePath.size()), templatePath.data());
        return nullptr;
    }
    engine::GameObject* panel = world->instantiate(templatePath, canvas, engine::Placement::KeepLocal);
    if (panel) proc::AppearLerp::keepAuthoredAlphas(*panel);
    CurrentPanel = engine::ObjectRef(panel);
    mClosed = false;
    return panel;
}

bool UIWindow::setPanelText(std::string_view child, std::string_view locKey) {
    engine::GameObject* panel = CurrentPanel.get();
    engine::GameObject* o = panel ? panel->find(child) : nullptr;
    engine::Text* text = o ? o->getComponent<engine::Text>() : nullptr;
    if (!text) return false;
    text->setText(localized(locKey));
    return true;
}

bool UIWindow::wireButton(std::string_view child, std::string_view locKey, std::function<void()> handler) {
    engine::GameObject* panel = CurrentPanel.get();
    engine::GameObject* o = panel ? panel->find(child) : nullptr;
    SimpleButtonScript* button = o ? o->getComponent<SimpleButtonScript>() : nullptr;
    if (!button) return false;
    // The panel outlives the window by its fade-out, and its buttons still take clicks then:
    // a click that comes after the last owner let go of the window must find nothing to run.
    std::weak_ptr<UIWindow> self = weak_from_this();
    if (self.expired()) {
        common::logf("UIWindow: %.*s is not wired: a window is made with std::make_shared", int(child.size()),
                     child.data());
        return false;
    }
    if (!locKey.empty()) button->setText(localized(locKey));
    button->addListener([self = std::move(self), handler = std::move(handler)] {
        if (const std::shared_ptr<UIWindow> window = self.lock()) handler();
    });
    return true;
}

} // namespace ui
