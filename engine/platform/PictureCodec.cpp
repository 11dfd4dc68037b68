/*
 * Turns PNG and JPEG bytes into RGBA pictures and pictures into PNG bytes. Decoding goes from
 * cheap checks to costly ones: the leading bytes give the format, a small header parser gives the
 * size, the size is held against the limit, and only then does SDL_image decode. Encoding runs
 * SDL_image's PNG writer into a growing vector through a custom SDL stream. Failures come back as
 * an error text, an empty vector or false.
 */
#include "engine/platform/PictureCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

#include "common/FileWriter.h"

namespace engine::platform {
namespace {

void initImageOnce() {
    // Threads that arrive during the first call wait until it has finished, so none goes on with a
    // half-initialised library.
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Whether every chunk after the signature lies whole inside the bytes, up to "IEND". The
// decoder must never be asked to read past the end: SDL_image's reader does not stop libpng
// there, and a chunk announcing two gigabytes in a file of two hundred bytes kept it busy for
// half a minute.
bool pngChunksInside(std::span<const uint8_t> b) {
    size_t at = 8;
    // Each chunk has 12 bytes besides its data: length, type and checksum, 4 each.
    while (at + 12 <= b.size()) {
        const uint32_t length = bigEndian32(b.data() + at);
        // Subtracting cannot wrap, because the loop condition ensures at + 12 fits. With 200 bytes
        // and at = 33, a chunk may hold at most 200 - 33 - 12 = 155 bytes of data.
        if (length > b.size() - at - 12) return false;
        if (std::memcmp(b.data() + at + 4, "IEND", 4) == 0) return true;
        at += 12 + size_t(length);
    }
    // The bytes ran out before an IEND chunk, so the file is cut short.
    return false;
}

std::optional<PictureCodec::Size> pngSize(std::span<const uint8_t> b) {
    // Signature, then the IHDR chunk must come first: length, "IHDR", width, height.
    if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    // The signature fills bytes 0 to 7, the chunk length 8 to 11 and the type 12 to 15, which puts
    // the width at 16 and the height at 20.
    const uint32_t w = bigEndian32(b.data() + 16), h = bigEndian32(b.data() + 20);
    // The upper bound keeps the conversion to int from turning negative.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return PictureCodec::Size{int(w), int(h)};
}

// Walks the JPEG segments from just behind the two-byte start marker until a frame header gives
// the size. Running out of bytes or losing the marker sequence gives nullopt.
std::optional<PictureCodec::Size> jpegSize(std::span<const uint8_t> b) {
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF) return std::nullopt;
        const uint8_t marker = b[i + 1];
        if (marker == 0xFF) { // fill byte
            // Moves one byte only, as the second 0xFF may itself begin the real marker.
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) { // no length field
            i += 2;
            continue;
        }
        const size_t length = (size_t(b[i + 2]) << 8) | b[i + 3];
        // The length includes its own two bytes, so less than 2 is malformed. A segment at i = 2
        // with length 16 is followed by the next marker at 2 + 2 + 16 = 20.
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie within the range but do not start a frame: they are Huffman tables, a
        // reserved code and arithmetic coding conditions.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Marker (2), length (2), precision (1), height (2) and width (2) make 9 bytes; the
            // height comes before the width.
            if (i + 9 > b.size()) return std::nullopt;
            const int h = (b[i + 5] << 8) | b[i + 6];
            const int w = (b[i + 7] << 8) | b[i + 8];
            if (w == 0 || h == 0) return std::nullopt;
            return PictureCodec::Size{w, h};
        }
        i += 2 + length;
    }
    return std::nullopt;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An SDL_RWops that appends everything written to a vector (SDL has no growable memory one).
struct VectorSink {
    static size_t write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
        auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
        const auto* p = static_cast<const uint8_t*>(data);
        out->insert(out->end(), p, p + size * count);
        // SDL expects the number of objects written, not bytes; returning count reports complete
        // success.
        return count;
    }
    static Sint64 size(SDL_RWops* rw) {
        return Sint64(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size());
    }
    static Sint64 seek(SDL_RWops* rw, Sint64, int whence) {
        // The PNG writer only asks where it is; answering the end is the truth for a sink.
        return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? size(rw) : -1;
    }
    static size_t read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static int close(SDL_RWops* rw) {
        // Frees only the stream from SDL_AllocRW; the vector belongs to encodePng.
        SDL_FreeRW(rw);
        return 0;
    }
};

} // namespace

PictureCodec::Format PictureCodec::sniff(std::span<const uint8_t> b) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() >= 8 && std::memcmp(b.data(), png, 8) == 0) return Format::Png;
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return Format::Jpeg;
    return Format::Unknown;
}

std::optional<PictureCodec::Size> PictureCodec::readSize(std::span<const uint8_t> bytes) {
    switch (sniff(bytes)) {
    case Format::Png: return pngSize(bytes);
    case Format::Jpeg: return jpegSize(bytes);
    case Format::Unknown: break;
    }
    return std::nullopt;
}

PictureCodec::Decoded PictureCodec::decode(std::span<const uint8_t> bytes, int maxSide) {
    Decoded result;
    const Format format = sniff(bytes);
    if (format == Format::Unknown) {
        result.error = "not a PNG or JPEG picture";
        return result;
    }
    const auto size = readSize(bytes);
    if (!size) {
        result.error = "picture header unreadable";
        return result;
    }
    // Must come before the decoder runs, since decoding allocates memory for the whole announced
    // size.
    if (size->width > maxSide || size->height > maxSide) {
        result.error = "picture too large: " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                       " (at most " + std::to_string(maxSide) + ")";
        return result;
    }
    if (format == Format::Png && !pngChunksInside(bytes)) {
        result.error = "picture does not decode: a chunk runs past the end of the file";
        return result;
    }
    initImageOnce();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 hands the stream to SDL_image, which closes it on success and on failure.
    SurfacePtr loaded(rw ? IMG_LoadTyped_RW(rw, 1, format == Format::Png ? "PNG" : "JPG") : nullptr);
    if (!loaded) {
        result.error = std::string("picture does not decode: ") + IMG_GetError();
        return result;
    }
    // RGBA32 means the byte order R, G, B, A on any machine, which is the layout of Picture.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    // maxSide was checked against the header, so a result of another size must not pass.
    if (!rgba || rgba->w != size->width || rgba->h != size->height) {
        result.error = "picture does not decode to its announced size";
        return result;
    }
    Picture pic;
    pic.width = rgba->w;
    pic.height = rgba->h;
    pic.rgba.resize(size_t(pic.width) * pic.height * 4);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    // Copied row by row because a surface's pitch may be larger than width * 4, while Picture has
    // no padding.
    for (int y = 0; y < pic.height; ++y)
        std::memcpy(pic.rgba.data() + size_t(y) * pic.width * 4, src + size_t(y) * rgba->pitch, size_t(pic.width) * 4);
    result.picture = std::move(pic);
    return result;
}

PictureCodec::Decoded PictureCodec::decodeFile(const std::string& path, int maxSide) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Decoded{std::nullopt, "cannot open " + path};
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes, maxSide);
}

std::vector<uint8_t> PictureCodec::encodePng(const Picture& picture) {
    std::vector<uint8_t> out;
    // SDL trusts the dimensions it is given, so a buffer of another size could be read past its
    // end.
    if (picture.empty() || picture.rgba.size() != size_t(picture.width) * picture.height * 4) return out;
    // The surface borrows the pixels without copying them, so picture must outlive it.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.rgba.data()), picture.width,
                                                          picture.height, 32, picture.width * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    if (!surface) return out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return out;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = VectorSink::size;
    rw->seek = VectorSink::seek;
    rw->read = VectorSink::read;
    rw->write = VectorSink::write;
    rw->close = VectorSink::close;
    initImageOnce();
    // The 1 closes the stream, which frees it through VectorSink::close. Clearing drops a partly
    // written PNG, so callers can take empty as failure.
    if (IMG_SavePNG_RW(surface.get(), rw, 1) != 0) out.clear();
    return out;
}

bool PictureCodec::writePng(const Picture& picture, const std::string& path) {
    const std::vector<uint8_t> png = encodePng(picture);
    // Nothing is handed to the writer when encoding failed, so a file already at path is not
    // replaced.
    if (png.empty()) return false;
    return common::FileWriter::shared().write(path,
                                              std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                                              "PictureCodec: cannot write " + path);
}

} // namespace engine::platform
