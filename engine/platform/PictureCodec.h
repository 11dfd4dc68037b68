#pragma once
// PNG and JPEG decoding into Picture, and PNG encoding. The size is read from the file's
// header before anything is decoded, so a hostile or broken download cannot make us allocate
// a giant picture. Safe to call from any thread.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Picture.h"

namespace engine::platform {

class PictureCodec {
public:
    enum class Format { Unknown, Png, Jpeg };

    struct Size {
        int width = 0;
        int height = 0;
    };

    struct Decoded {
        std::optional<Picture> picture;
        std::string error; // empty on success
    };

    // Largest width or height we decode unless told otherwise.
    static constexpr int DEFAULT_MAX_SIDE = 8192;

    static Format sniff(std::span<const uint8_t> bytes);
    // The width and height a PNG or JPEG header announces; nullopt when there is none to read.
    static std::optional<Size> readSize(std::span<const uint8_t> bytes);

    // Decodes a PNG or JPEG whose width and height are both at most maxSide.
    static Decoded decode(std::span<const uint8_t> bytes, int maxSide = DEFAULT_MAX_SIDE);
    static Decoded decodeFile(const std::string& path, int maxSide = DEFAULT_MAX_SIDE);

    // The picture as a PNG file's bytes; empty on failure.
    static std::vector<uint8_t> encodePng(const Picture& picture);
    static bool writePng(const Picture& picture, const std::string& path);
};

} // namespace engine::platform
