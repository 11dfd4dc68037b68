// Which renderer a window gets, decided as far as possible before any GL context is made.
#include "engine/render/RendererChoice.h"

#include <gtest/gtest.h>

using engine::render::RendererChoice;
using Decision = RendererChoice::Decision;

TEST(RendererChoice, DecidesBeforeAGlContextWhereItCan) {
    // The part after the colon counts too: the row keeping an answer for "renderD128:nouveau"
    // shares the node but not the driver, so matching on "renderD128" alone would give Software
    // where Probe is expected.
    const std::string gpu = "renderD128:i915";
    // Facts are filled in order: the hint, the GPU device, then the kept answer, written as
    // device, "=", and "software" or "gpu".
    struct Case {
        const char* what;
        RendererChoice::Facts facts;
        Decision expected;
    };
    // Together the rows fix the precedence: a hint beats both a missing GPU and a kept answer, and
    // Probe is left for a GPU with neither a hint nor an answer of its own.
    for (const Case& c : {
             Case{"no GPU device at all", {"", "", ""}, Decision::Software},
             Case{"a GPU never asked about", {"", gpu, ""}, Decision::Probe},
             Case{"kept: this GPU is a software rasteriser", {"", gpu, gpu + "=software"}, Decision::Software},
             Case{"kept: this GPU draws", {"", gpu, gpu + "=gpu"}, Decision::Accelerated},
             Case{"kept for other devices: asked again", {"", gpu, "renderD128:nouveau=software"}, Decision::Probe},
             Case{"the hint asks for software", {"software", gpu, gpu + "=gpu"}, Decision::Software},
             Case{"the hint asks for OpenGL without a GPU", {"opengl", "", ""}, Decision::Accelerated},
             Case{"the hint wins over a kept answer", {"opengles2", gpu, gpu + "=software"}, Decision::Accelerated},
         })
        EXPECT_EQ(RendererChoice::before(c.facts), c.expected) << c.what;
}

TEST(RendererChoice, KnowsTheSoftwareRasterisersByTheirGlNames) {
    for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 swrast", "Software Rasterizer"})
        EXPECT_TRUE(RendererChoice::isSoftwareRasteriser(name)) << name;
    // "Mesa" stands in both lists, so it cannot decide; an empty name counts as not software.
    for (const char* name : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600 (radeonsi, navi23)",
                             "NVIDIA GeForce GTX 1060/PCIe/SSE2", ""})
        EXPECT_FALSE(RendererChoice::isSoftwareRasteriser(name)) << name;
}
