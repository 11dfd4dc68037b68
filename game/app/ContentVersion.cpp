#include "game/app/ContentVersion.h"

#include <vector>

#include "common/TextResources.h"
#include "engine/platform/Md5.h"
#include "game/model/GamePlay.h"

namespace core {

std::string ContentVersion::current() {
    std::vector<std::string> paths = {"gameplaymobile", "dialog"};
    model::GamePlay campaign;
    campaign.load();
    for (const model::GamePlay::LevelInfo& level : campaign.Levels) paths.push_back("levelmobile/" + level.Name);
    // Each text with its path and its length, so that no two sets of texts run together alike.
    std::string all;
    for (const std::string& path : paths) {
        const std::optional<std::string> text = common::TextResources::load(path);
        all += path + '\n' + (text ? std::to_string(text->size()) + '\n' + *text : std::string("missing")) + '\n';
    }
    return std::string(GAME_VERSION) + "-" + engine::platform::Md5::hex(all).substr(0, 16);
}

} // namespace core
