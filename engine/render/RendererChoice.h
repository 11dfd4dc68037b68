#pragma once
// Which renderer a window gets. OpenGL on a software rasteriser (Mesa's llvmpipe, softpipe or
// swrast, as on a machine without a GPU) draws our frames several times slower than SDL's own
// software renderer and brings some 90 MB of driver with it, so there the software renderer is
// taken. Finding out means loading the driver, which costs what the switch saves: where there is
// no GPU device node at all, or the answer for the same devices was kept from an earlier run,
// the choice is made before any GL context exists. SDL_RENDER_DRIVER, when set, wins.
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"

namespace engine {
class KeyValueStore;
}

namespace engine::render {

class RendererChoice {
public:
    // The key-value store's key of the kept answer: "<devices>=software" or "<devices>=gpu".
    static constexpr const char* KEY = "renderer.gl";

    struct Facts {
        std::string driverHint; // SDL_RENDER_DRIVER ("" when unset)
        std::string devices;    // the GPU device nodes and their drivers ("" when there are none)
        std::string kept;       // the store's value under KEY ("" when there is none)
    };

    enum class Decision {
        Software,    // the software renderer, without trying OpenGL
        Accelerated, // the accelerated renderer, without asking what it runs on
        Probe,       // make the accelerated renderer and ask its GL renderer string
    };

    static Decision before(const Facts& facts);
    // The GL renderer string names a rasteriser that runs on the CPU.
    static bool isSoftwareRasteriser(std::string_view glRenderer);
    // What to keep after a probe for these devices.
    static std::string keptValue(const std::string& devices, bool software);

    // This machine's facts: the hint, the render nodes under /dev/dri with the kernel driver
    // behind each, and the kept answer from the store (if any).
    static Facts gather(const KeyValueStore* store);
};

} // namespace engine::render
