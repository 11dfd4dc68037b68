#pragma once
// The music and sound components, by the names scene and template files use.
namespace engine {
class ComponentRegistry;
}

namespace audio {

void registerAudioComponents(engine::ComponentRegistry& registry);

} // namespace audio
