// Feeds any bytes to the picture decoder the promotion banners go through (a download, or a
// file of the banner cache). A picture that decodes has the size its header announced, within
// the limit asked for, and all its pixels.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/platform/PictureCodec.h"
#include "fuzz/support/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    using engine::platform::PictureCodec;
    // Small pictures only, so each input decodes fast; the limit is checked all the same.
    constexpr int maxSide = 256;
    const std::span<const uint8_t> bytes(data, size);
    const auto announced = PictureCodec::readSize(bytes);
    const PictureCodec::Decoded decoded = PictureCodec::decode(bytes, maxSide);
    if (decoded.picture.has_value() == !decoded.error.empty()) std::abort();
    if (!decoded.picture) return 0;
    const engine::platform::Picture& picture = *decoded.picture;
    if (!announced || picture.width != announced->width || picture.height != announced->height) std::abort();
    if (picture.width <= 0 || picture.height <= 0 || picture.width > maxSide || picture.height > maxSide) std::abort();
    if (picture.rgba.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4)
        std::abort();
    return 0;
}
