// Feeds any bytes to the promotion feed reader, as the service reads a feed the web client
// fetched (so never more than its feed limit). Every game it lists is another game than ours,
// with a name, web addresses only, and a cache key fit for a file name; never more than the
// limit of games.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/Log.h"
#include "engine/headless/Harness.h"
#include "engine/platform/WebClient.h"
#include "engine/scene/GameObject.h"
#include "game/app/GameComponents.h"
#include "game/core/BuildSettings.h"
#include "game/services/PromoServiceScript.h"

namespace {

bool isCacheKey(const std::string& key) {
    return key.size() == 32 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using services::PromoServiceScript;
    static engine::Harness* harness = [] {
        common::Log::setStderr(false);
        engine::HarnessConfig config;
        config.registerComponents = game::registerComponents;
        config.captureLog = false;
        return new engine::Harness(config);
    }();
    static PromoServiceScript* service = &harness->world().createObject("promo").addComponent<PromoServiceScript>();
    static const core::BuildSettings settings = [] {
        core::BuildSettings s;
        s.GameName = "Mossbrook";
        s.Portal = "direct";
        return s;
    }();
    if (size > PromoServiceScript::limits().feedBytes) return 0;

    if (service->readFeed(std::string_view(reinterpret_cast<const char*>(data), size), settings) !=
        !service->GameDefinitions.empty())
        std::abort();
    if (service->GameDefinitions.size() > PromoServiceScript::limits().maxGames) std::abort();
    for (const PromoServiceScript::GameDefinition& game : service->GameDefinitions) {
        if (game.Name.empty() || game.Name == settings.GameName) std::abort();
        if (!engine::platform::WebClient::isWebAddress(game.PngUrl) ||
            !engine::platform::WebClient::isWebAddress(game.JpegUrl) ||
            !engine::platform::WebClient::isWebAddress(game.Link))
            std::abort();
        if (!isCacheKey(game.GetMd5Hash())) std::abort();
    }
    return 0;
}
