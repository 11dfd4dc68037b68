// Feeds any bytes to the scene and template file reader, with every component of the game
// registered and the game's own templates at hand for the instances a file names. What the
// reader builds is dropped again without waking: this target reads files, it does not play them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Log.h"
#include "engine/headless/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectFileReader.h"
#include "game/app/GameComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Harness* harness = [] {
        common::Log::setStderr(false);
        engine::HarnessConfig config;
        config.registerComponents = game::registerComponents;
        config.captureLog = false;
        // Lives for the process: the templates it has read stay cached between inputs, as in a run.
        return new engine::Harness(config);
    }();
    engine::ObjectFileReader reader(harness->world(), "fuzz.xml",
                                    std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reader.parse()) return 0;
    if (reader.isScene()) {
        const std::vector<std::unique_ptr<engine::GameObject>> roots = reader.buildScene();
        (void)roots;
    } else {
        const std::unique_ptr<engine::GameObject> root = reader.buildTemplate();
        (void)root;
    }
    return 0;
}
