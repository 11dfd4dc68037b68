// Writes every illustration of the game as SVG into the art sources folder.
#include <cstdio>
#include <string>

#include "tools/illusgen/Backgrounds.h"
#include "tools/illusgen/Characters.h"
#include "tools/illusgen/Map.h"
#include "tools/illusgen/Objects.h"
#include "tools/illusgen/Palette.h"
#include "tools/illusgen/Print.h"

// Exit code 2 means too few arguments, 1 an unreadable palette or unknown palette names, 0
// success. The writers share one palette and run in a fixed sequence, whatever the order of the
// set names.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: illusgen <palette.txt> <content/art folder> [set...]\n");
        return 2;
    }
    illus::Palette palette;
    if (!palette.load(argv[1])) {
        std::fprintf(stderr, "illusgen: cannot read the palette %s\n", argv[1]);
        return 1;
    }
    std::string out = argv[2];
    // With no set named, everything is wanted. A name that matches none of the sets below is no
    // error: it selects nothing, and on its own ends in a count of 0.
    auto wanted = [&](const char* set) {
        if (argc == 3) return true;
        for (int i = 3; i < argc; ++i)
            if (std::string(argv[i]) == set) return true;
        return false;
    };
    int written = 0;
    if (wanted("back")) written += illus::writeBackgrounds(palette, out);
    if (wanted("character")) written += illus::writeCharacters(palette, out);
    if (wanted("map")) written += illus::writeMap(palette, out);
    if (wanted("object")) written += illus::writeObjects(palette, out);
    if (wanted("print")) written += illus::writePrints(palette, out);
    // Asked after the writers have run, so pictures may already be on disk when this returns 1.
    if (!palette.complete()) {
        std::fprintf(stderr, "illusgen: unknown palette names: %s\n", palette.missing().c_str());
        return 1;
    }
    std::printf("illusgen: wrote %d pictures\n", written);
    return 0;
}
