/*
 * Decides between SDL's software renderer and the accelerated one from facts collected up front.
 * gather builds a text naming the render nodes and their drivers, and before compares it with the
 * answer kept under KEY. On Probe the renderer string has to be read and classified by
 * isSoftwareRasteriser; keptValue then gives the text that lets the next run skip the probe.
 */
#include "engine/render/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "engine/core/KeyValueStore.h"

namespace engine::render {

RendererChoice::Decision RendererChoice::before(const Facts& f) {
    if (!f.driverHint.empty()) return f.driverHint == "software" ? Decision::Software : Decision::Accelerated;
    if (f.devices.empty()) return Decision::Software; // no GPU to draw with
    // The whole text must match, devices included: "renderD128:i915=gpu" stops matching once a
    // node or driver changes. An empty kept value matches neither form and so leads to Probe.
    if (f.kept == keptValue(f.devices, true)) return Decision::Software;
    if (f.kept == keptValue(f.devices, false)) return Decision::Accelerated;
    return Decision::Probe; // new devices, or never asked
}

bool RendererChoice::isSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

std::string RendererChoice::keptValue(const std::string& devices, bool software) {
    return devices + (software ? "=software" : "=gpu");
}

RendererChoice::Facts RendererChoice::gather(const KeyValueStore* store) {
    namespace fs = std::filesystem;
    Facts f;
    if (const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) f.driverHint = hint;
    std::vector<std::string> nodes;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/dev/dri", ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("renderD", 0) != 0) continue;
        // The driver names the device kind well enough: a new GPU asks again.
        const fs::path driver = fs::read_symlink("/sys/class/drm/" + name + "/device/driver", ec);
        // ec is that of this read_symlink call, so one unreadable link gives "?" for its own node
        // only.
        nodes.push_back(name + ":" + (ec ? std::string("?") : driver.filename().string()));
    }
    // Directory order is unspecified; unsorted, the same devices could miss their kept answer.
    std::sort(nodes.begin(), nodes.end());
    for (const std::string& n : nodes) f.devices += (f.devices.empty() ? "" : ",") + n;
    if (store) f.kept = store->getString(KEY);
    return f;
}

} // namespace engine::render
