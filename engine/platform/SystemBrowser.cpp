#include "engine/platform/SystemBrowser.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "common/Log.h"
#include "engine/platform/WebClient.h"

namespace engine::platform {
namespace {
std::string& launcherProgram() {
    static std::string program = "xdg-open";
    return program;
}
} // namespace

void SystemBrowser::setLauncher(std::string program) { launcherProgram() = std::move(program); }
const std::string& SystemBrowser::launcher() { return launcherProgram(); }

bool SystemBrowser::open(std::string_view url) {
    if (!WebClient::isWebAddress(url)) {
        common::logf("SystemBrowser: refused to open a non-web address");
        return false;
    }
    // Everything exec needs is built before fork: the child may only make async-signal-safe calls.
    std::string program = launcherProgram();
    std::string address(url);
    std::vector<char*> argv = {program.data(), address.data(), nullptr};

    // Fork twice so the launcher is adopted by init and never lingers as our zombie.
    const pid_t child = fork();
    if (child < 0) {
        common::logf("SystemBrowser: cannot start %s", program.c_str());
        return false;
    }
    if (child == 0) {
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            execvp(argv[0], argv.data());
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        common::logf("SystemBrowser: cannot start %s", program.c_str());
        return false;
    }
    return true;
}

} // namespace engine::platform
