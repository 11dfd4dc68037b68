#pragma once
// Opens a web page in the player's browser. Only http and https addresses are handed on, and
// they go to the launcher as one argument of its argument vector: no shell ever sees them.
#include <string>
#include <string_view>

namespace engine::platform {

class SystemBrowser {
public:
    // Starts the launcher ("xdg-open" unless changed) with the address; false (and a log line)
    // when the address is refused or the launcher could not be started. Does not wait for it.
    static bool open(std::string_view url);

    // The program that opens addresses; tests put a recording script here.
    static void setLauncher(std::string program);
    static const std::string& launcher();
};

} // namespace engine::platform
