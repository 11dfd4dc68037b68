#pragma once
// A tiny WAV fixture for the sound tests: a mono 16-bit quiet square wave, so clip lengths and
// playback can be checked without shipping a sound file.
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace enginetest {

inline void writeWav(const std::filesystem::path& path, int rate, double seconds) {
    const uint32_t samples = uint32_t(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(uint32_t(rate)), u32(uint32_t(rate * 2)), u16(2), u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t((i / 50) % 2 ? 2000 : -2000));
}

} // namespace enginetest
