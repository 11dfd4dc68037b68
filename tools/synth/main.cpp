// The game's sound bake: synth [--balance] <score> <out.ogg> renders one score from content/audio into an
// Ogg Vorbis file and prints one line of figures about it.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "common/AtomicFile.h"
#include "common/TextResources.h"
#include "tools/synth/OggWriter.h"
#include "tools/synth/Renderer.h"
#include "tools/synth/Score.h"

int main(int argc, char** argv) {
    // argc is tested first, so argv[1] exists when it is compared. The two paths are then read
    // from the end of argv, where they stand with or without the flag.
    const bool balance = argc == 4 && std::string(argv[1]) == "--balance";
    if (argc != 3 && !balance) {
        std::fprintf(stderr, "usage: synth [--balance] <score> <out.ogg>\n");
        return 2;
    }
    const std::string scorePath = argv[argc - 2], outPath = argv[argc - 1];
    const auto text = common::readWholeFile(scorePath);
    if (!text) {
        std::fprintf(stderr, "synth: cannot read %s\n", scorePath.c_str());
        return 1;
    }
    synth::Score score;
    std::string error;
    if (!score.parse(*text, error)) {
        std::fprintf(stderr, "%s: %s\n", scorePath.c_str(), error.c_str());
        return 1;
    }
    synth::Renderer::Result result;
    if (!synth::Renderer::render(score, result, error)) {
        std::fprintf(stderr, "%s: %s\n", scorePath.c_str(), error.c_str());
        return 1;
    }
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name. "out/tap.ogg" becomes "tap"; a name without a dot stays whole.
    std::string name = outPath.substr(outPath.find_last_of('/') + 1);
    name = name.substr(0, name.rfind('.'));
    std::string ogg;
    // The order matters: when encoding fails, || stops before the write, so the output path is not
    // touched.
    if (!synth::OggWriter::encode(result.left, result.right, score.quality, name, ogg, error) ||
        !common::AtomicFile::write(outPath, ogg, &error)) {
        std::fprintf(stderr, "synth: %s: %s\n", outPath.c_str(), error.c_str());
        return 1;
    }
    // Length is samples per channel over 44100, so 66150 samples print as 1.50 s. The size divides
    // as an integer and drops the remainder.
    std::printf("sfx/%s: %.2f s, peak %.1f dBFS, %s %.1f LUFS, %zu kB%s\n", name.c_str(),
                double(result.left.size()) / 44100.0, result.peakDb, score.integrated ? "integrated" : "loudest",
                result.loudness, ogg.size() / 1024, result.limited ? ", limited" : "");
    if (balance) {
        // voiceDb is read by the voice's index and needs an entry for each voice, in score order.
        for (size_t i = 0; i < score.voices.size(); ++i)
            std::printf("  %-10s %-8s %6.1f dBFS\n", score.voices[i].name.c_str(), score.voices[i].instrument.c_str(),
                        result.voiceDb[i]);
    }
    return 0;
}
