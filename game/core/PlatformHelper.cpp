/*
 * Asks the running game or engine on each call and falls back when there is none: default build
 * settings for the mobile flag, Unknown for the device kind, "" for the id.
 */
#include "game/core/PlatformHelper.h"

#include "engine/core/Engine.h"
#include "game/core/GameScript.h"

namespace core {

bool PlatformHelper::isMobile() {
    if (const GameScript* game = GameScript::find()) return game->BuildSettings.MobileBuild;
    return core::BuildSettings{}.MobileBuild;
}

common::PlatformInfo::DeviceKind PlatformHelper::DeviceType() {
    engine::Engine* e = engine::Engine::current();
    if (!e) return common::PlatformInfo::DeviceKind::Unknown;
    return e->device().kind;
}

std::string PlatformHelper::getDeviceId() {
    engine::Engine* e = engine::Engine::current();
    return e ? e->device().id : std::string();
}

} // namespace core
