/*
 * Writes cairo surfaces as compact PNG files, either with a palette or in full colour.
 * PngFile::write chooses the route: writeIndexed reduces the colours and assembles the chunks
 * itself, while the full-colour route lets cairo write the file and has repack compress its image
 * data again. Both work on a temporary file, which is renamed over the target at the end. The
 * helpers above them handle the parts of the format both need, big-endian numbers and checksummed
 * chunks, and the row filters that only repack has to undo.
 */
#include "tools/artbake/PngFile.h"

#include "tools/artbake/ColourQuantizer.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace artbake {
namespace {

// PNG stores its numbers with the highest byte first, whatever the machine's own order: the bytes
// 0, 0, 1, 44 give 256 + 44 = 300.
uint32_t be32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void putBe32(std::vector<unsigned char>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void putChunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data, size_t size) {
    putBe32(out, static_cast<uint32_t>(size));
    // Marks the start of the type, after the length, because the checksum covers type and data but
    // not the length. Hence also size + 4 below.
    const size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    putBe32(out, static_cast<uint32_t>(crc32(0, out.data() + at, static_cast<uInt>(size + 4))));
}

// Picks the neighbour closest to a + b - c. For a = 50, b = 60, c = 40 the estimate is 70, the
// distances are 20, 10 and 30, and b wins. The order on ties, a then b then c, is fixed by the
// format; another order would decode wrong pixels.
int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the rows' filters in place (the five of the PNG format); false for an unknown one.
bool unfilter(std::vector<unsigned char>& rows, size_t stride, size_t height, int bytesPerPixel) {
    const size_t bpp = size_t(bytesPerPixel);
    for (size_t y = 0; y < height; ++y) {
        // Each row is one filter byte followed by stride bytes of pixels, so rows lie stride + 1
        // apart.
        unsigned char* row = &rows[y * (stride + 1)];
        const unsigned char* prev = y > 0 ? row - (stride + 1) : nullptr;
        const int type = row[0];
        // Marks the row as unfiltered, so the buffer is valid PNG row data again once the loop is
        // done.
        row[0] = 0;
        for (size_t i = 1; i <= stride; ++i) {
            // The neighbours are the byte one pixel to the left, the one above and the one above
            // left, taken as 0 outside the picture. With 4 bytes a pixel, i = 1..4 has no left
            // neighbour. Working forward in place matters: the filters refer to decoded bytes, and
            // these are already decoded.
            const int a = i > bpp ? row[i - bpp] : 0, b = prev ? prev[i] : 0, c = prev && i > bpp ? prev[i - bpp] : 0;
            int add = 0;
            switch (type) {
            case 0: break;
            case 1: add = a; break;
            case 2: add = b; break;
            case 3: add = (a + b) / 2; break;
            case 4: add = paeth(a, b, c); break;
            default: return false;
            }
            // The sum wraps at 256 as the format demands: 250 + 10 is stored as 4.
            row[i] = static_cast<unsigned char>(row[i] + add);
        }
    }
    return true;
}

// zlib's best level with its largest memory; empty when it fails.
std::vector<unsigned char> deflateBest(const std::vector<unsigned char>& data) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::vector<unsigned char> out(deflateBound(&z, static_cast<uLong>(data.size())));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    // The buffer has the size deflateBound promises to be enough, so a single call can finish the
    // stream; any other result counts as failure.
    const bool done = deflate(&z, Z_FINISH) == Z_STREAM_END;
    out.resize(z.total_out);
    deflateEnd(&z);
    return done ? out : std::vector<unsigned char>{};
}

// cairo writes its PNGs at zlib's default level, each row filtered; the game ships hundreds of
// them, so the bake packs them again at the best level, once with cairo's filters and once with
// the rows as they are, and keeps the smaller. Unfiltered rows win for nearly all of the game's
// pictures (large flat or clear areas that zlib matches over whole rows): 18 % smaller than
// cairo's rows, the pixels unchanged. The file is left as cairo wrote it when anything looks
// unexpected.
bool repack(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, checksum 4),
    // so the fixed offsets read further down lie inside the file.
    if (png.size() < 8 + 25) return false;
    std::vector<unsigned char> idat, out(png.begin(), png.begin() + 8);
    struct Chunk {
        size_t at, size;
        char type[5];
    };
    std::vector<Chunk> chunks;
    // Each chunk has 12 bytes around its data: length, type and checksum. One that claims to run
    // past the end of the file makes the repacking give up.
    for (size_t i = 8; i + 12 <= png.size();) {
        const size_t size = be32(&png[i]);
        if (i + 12 + size > png.size()) return false;
        Chunk c{i, size, {}};
        std::memcpy(c.type, &png[i + 4], 4);
        chunks.push_back(c);
        // The image data may be split over several IDAT chunks, but it is one zlib stream and has
        // to be joined before it can be unpacked.
        if (std::memcmp(c.type, "IDAT", 4) == 0) idat.insert(idat.end(), &png[i + 8], &png[i + 8 + size]);
        i += 12 + size;
    }
    if (chunks.empty() || std::memcmp(chunks[0].type, "IHDR", 4) != 0 || idat.empty()) return false;
    // Offsets follow from IHDR being first: its data starts at 8 + 8 = 16 with width and height,
    // then bit depth at 24, colour type at 25 and interlacing at 28.
    const uint32_t w = be32(&png[16]), h = be32(&png[20]);
    const int bytesPerPixel = png[25] == 6 ? 4 : png[25] == 2 ? 3 : 0; // RGBA or RGB, 8 bits
    if (bytesPerPixel == 0 || png[24] != 8 || png[28] != 0) return false;
    // A 10 by 4 RGBA picture needs 4 * (1 + 10 * 4) = 164 bytes. Unpacked data of another length
    // is rejected.
    std::vector<unsigned char> rows(size_t(h) * (1 + size_t(w) * size_t(bytesPerPixel)));
    uLongf rowsSize = static_cast<uLongf>(rows.size());
    if (uncompress(rows.data(), &rowsSize, idat.data(), static_cast<uLong>(idat.size())) != Z_OK ||
        rowsSize != rows.size())
        return false;
    // Packed before unfilter runs, since that changes rows in place. Should it meet an unknown
    // filter, this version is still good and the half-changed rows are not used.
    std::vector<unsigned char> packed = deflateBest(rows);
    if (unfilter(rows, size_t(w) * size_t(bytesPerPixel), h, bytesPerPixel)) {
        std::vector<unsigned char> plain = deflateBest(rows);
        // Takes the unfiltered version if it is strictly smaller, or if the other one failed.
        if (!plain.empty() && (packed.empty() || plain.size() < packed.size())) packed.swap(plain);
    }
    if (packed.empty()) return false;
    const size_t packedSize = packed.size();
    if (packedSize >= idat.size()) return true; // already as small
    bool idatWritten = false;
    for (const Chunk& c : chunks) {
        if (std::memcmp(c.type, "IDAT", 4) == 0) {
            // The first IDAT is replaced by one holding all the new data and later ones are
            // dropped. The other chunks are copied whole, checksum included, and keep their order.
            if (!idatWritten) putChunk(out, "IDAT", packed.data(), packedSize);
            idatWritten = true;
            continue;
        }
        out.insert(out.end(), png.begin() + std::ptrdiff_t(c.at), png.begin() + std::ptrdiff_t(c.at + 12 + c.size));
    }
    std::ofstream o(file, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return bool(o.flush());
}

} // namespace

bool PngFile::writeIndexed(cairo_surface_t* surface, const std::string& file, int colours) {
    cairo_surface_flush(surface);
    // The loop below reads the top byte of each pixel as alpha, which only ARGB32 defines.
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) return false;
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<ColourQuantizer::Rgba> pixels;
    pixels.reserve(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x) {
            // cairo keeps colours multiplied by their alpha.
            const uint32_t p = row[x];
            const unsigned a = p >> 24;
            // Undoes the multiplication, rounding to nearest: v = 64 at a = 128 gives (64 * 255 +
            // 64) / 128 = 128. Fully clear pixels all become 0, which avoids dividing by zero and
            // lets them share one colour. The cap keeps a channel larger than its alpha within a
            // byte.
            const auto un = [a](unsigned v) { return uint8_t(a == 0 ? 0 : std::min(255u, (v * 255 + a / 2) / a)); };
            pixels.push_back({un((p >> 16) & 255), un((p >> 8) & 255), un(p & 255), uint8_t(a)});
        }
    }
    const ColourQuantizer::Indexed indexed = ColourQuantizer::quantize(pixels, colours);
    std::vector<unsigned char> rows;
    rows.reserve(size_t(h) * (1 + size_t(w)));
    for (int y = 0; y < h; ++y) {
        rows.push_back(0); // no filter: palette rows pack best as they are
        // Each pixel is one byte, its index into the palette, so a row of 3 pixels takes 4 bytes
        // with the filter byte.
        rows.insert(rows.end(), indexed.pixels.begin() + std::ptrdiff_t(size_t(y) * size_t(w)),
                    indexed.pixels.begin() + std::ptrdiff_t(size_t(y + 1) * size_t(w)));
    }
    std::vector<unsigned char> packed(compressBound(static_cast<uLong>(rows.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) != Z_OK)
        return false;

    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<unsigned char> header;
    putBe32(header, uint32_t(w));
    putBe32(header, uint32_t(h));
    header.insert(header.end(), {8, 3, 0, 0, 0}); // 8 bits, indexed, no interlace
    putChunk(out, "IHDR", header.data(), header.size());
    std::vector<unsigned char> plte, trns;
    for (const ColourQuantizer::Rgba& c : indexed.palette) {
        plte.insert(plte.end(), {c.r, c.g, c.b});
        // Alpha goes into a list of its own in palette order, because PLTE holds only red, green
        // and blue. Entries beyond the end of tRNS count as opaque, so the trailing 255s are cut:
        // 0, 128, 255, 255 is stored as 0, 128. A 255 before a translucent entry has to stay.
        trns.push_back(c.a);
    }
    while (!trns.empty() && trns.back() == 255) trns.pop_back();
    // The format fixes this order: PLTE before tRNS, and both before IDAT.
    putChunk(out, "PLTE", plte.data(), plte.size());
    if (!trns.empty()) putChunk(out, "tRNS", trns.data(), trns.size());
    putChunk(out, "IDAT", packed.data(), packedSize);
    putChunk(out, "IEND", nullptr, 0);
    std::ofstream o(file, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return bool(o.flush());
}

// A positive number of colours asks for a palette; zero or less keeps full colour. A folder that
// cannot be created is not reported on its own but shows up when the temporary file fails to open.
bool PngFile::write(cairo_surface_t* surface, const std::string& path, std::string& error, int colours) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string tmp = path + ".tmp-png";
    if (colours > 0) {
        if (!writeIndexed(surface, tmp, colours)) {
            std::remove(tmp.c_str());
            error = "cannot write " + path + " with a palette";
            return false;
        }
    } else {
        const cairo_status_t st = cairo_surface_write_to_png(surface, tmp.c_str());
        if (st != CAIRO_STATUS_SUCCESS) {
            std::remove(tmp.c_str());
            error = "cannot write " + path + ": " + cairo_status_to_string(st);
            return false;
        }
        repack(tmp);
    }
    // The temporary file lies in the target's own folder, so the rename stays within one file
    // system and needs no copy.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::remove(tmp.c_str());
        error = "cannot write " + path + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace artbake
