/*
 * Works out a sound's length by reading a few header fields. lengthSeconds() loads the start of
 * the file, tells the format by its magic bytes and passes that buffer on: oggLength() also reads
 * the end of the file, while wavLength() walks the chunks in the buffer. Any failed read or
 * missing field gives nothing rather than a guess.
 */
#include "engine/audio/SoundFileInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine::audio {
namespace {

// Built byte by byte, so neither the machine's byte order nor the pointer's alignment matters.
uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint64_t le64(const uint8_t* p) { return uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32; }

std::optional<double> oggLength(std::ifstream& in, const std::vector<uint8_t>& head, uint64_t fileSize) {
    // The first page carries the identification header alone: type 1, "vorbis", version,
    // channels, then the sample rate.
    if (head.size() < 28) return std::nullopt;
    // Byte 26 counts the entries of the segment table that follows, and the packet starts after
    // it. With one segment the packet is at 28 and the rate at 40, so 44 bytes are needed.
    const size_t segments = head[26];
    const size_t packet = 27 + segments;
    if (head.size() < packet + 16 || head[packet] != 1 || std::memcmp(&head[packet + 1], "vorbis", 6) != 0)
        return std::nullopt;
    const uint32_t rate = le32(&head[packet + 12]);
    if (rate == 0) return std::nullopt;
    // The last page's granule position is the number of samples in the stream.
    const uint64_t tail = std::min<uint64_t>(fileSize, 65536);
    std::vector<uint8_t> buf(tail);
    in.seekg(std::streamoff(fileSize - tail));
    if (!in.read(reinterpret_cast<char*>(buf.data()), std::streamsize(tail))) return std::nullopt;
    // Searches backwards from the last place a 27-byte page header fits, so the last page is found
    // first. The index is unsigned, so the loop ends by the break at 0 and not by a condition.
    for (size_t i = buf.size() >= 27 ? buf.size() - 27 : 0;; --i) {
        if (std::memcmp(&buf[i], "OggS", 4) == 0 && buf[i + 4] == 0) {
            const uint64_t granule = le64(&buf[i + 6]);
            // All ones means that no packet ends on this page, so the search goes on to an earlier
            // one. A granule of 441000 at 44100 Hz gives 10 seconds.
            if (granule != ~uint64_t{0}) return double(granule) / double(rate);
        }
        if (i == 0) break;
    }
    return std::nullopt;
}

std::optional<double> wavLength(const std::vector<uint8_t>& b, uint64_t fileSize) {
    uint32_t byteRate = 0;
    // The first 12 bytes are "RIFF", a size and "WAVE"; chunks follow, each with a 4-byte name and
    // a 4-byte size.
    for (size_t i = 12; i + 8 <= b.size();) {
        const uint32_t size = le32(&b[i + 4]);
        if (std::memcmp(&b[i], "fmt ", 4) == 0 && i + 8 + 12 <= b.size()) byteRate = le32(&b[i + 8 + 8]);
        if (std::memcmp(&b[i], "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            // A data chunk that claims more than the file holds ends with the file.
            const uint64_t bytes = std::min<uint64_t>(size, fileSize - (i + 8));
            // With 176400 bytes a second, 352800 bytes of data last 2 seconds.
            return double(bytes) / double(byteRate);
        }
        i += 8 + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace

std::optional<double> SoundFileInfo::lengthSeconds(const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const auto end = in.tellg();
    // Refuses an empty file as well as a failed tellg(), which answers -1.
    if (end <= 0) return std::nullopt;
    const uint64_t fileSize = uint64_t(end);
    std::vector<uint8_t> head(std::min<uint64_t>(fileSize, 4096));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()))) return std::nullopt;
    if (head.size() >= 4 && std::memcmp(head.data(), "OggS", 4) == 0) return oggLength(in, head, fileSize);
    if (head.size() >= 12 && std::memcmp(head.data(), "RIFF", 4) == 0 && std::memcmp(&head[8], "WAVE", 4) == 0)
        return wavLength(head, fileSize);
    return std::nullopt;
}

} // namespace engine::audio
