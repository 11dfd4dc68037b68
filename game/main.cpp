// The game's executable. Until the scenes exist it reports its version and says so.
#include <cstdio>
#include <cstring>

#include "common/Log.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "--help") == 0) {
            std::printf("%s %s\n", GAME_TITLE, GAME_VERSION);
            return 0;
        }
    }
    common::logf("%s %s: the scenes are not built yet; this build only reports its version", GAME_TITLE, GAME_VERSION);
    return 0;
}
