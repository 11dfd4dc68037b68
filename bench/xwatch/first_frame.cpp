// Watches an X display from outside and tells when the first window of a program that starts
// there is mapped and when it first shows a drawn picture, so that any game, ours or another,
// is timed the same way without its help. bench/measure.sh builds and runs it.
//
//   first_frame [seconds]
//
// Prints "ready" once it watches, then "map <t>" and "drawn <t>" (system clock, seconds) and
// ends; exit status 1 when nothing was drawn in time (default 20 s). A window counts once it is
// at least 64 x 64 pixels (programs make small helper windows), and "drawn" is the first change
// to it after which it holds more than one colour: a window's background filled in by the server
// when it maps is not a frame.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <poll.h>

namespace {

constexpr int MIN_SIDE = 64;

double now() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Errors on windows that vanish while we look at them are expected.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

bool showsAPicture(Display* display, Window window) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable) return false;
    XImage* image = XGetImage(display, window, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool more = false;
    for (int y = 0; y < a.height && !more; y += 4)
        for (int x = 0; x < a.width && !more; x += 4) more = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return more;
}

struct Watched {
    Damage damage = 0;
    bool mapped = false;
};

} // namespace

int main(int argc, char** argv) {
    const double limit = argc > 1 ? std::atof(argv[1]) : 20.0;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_frame: no display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "first_frame: the display has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);

    std::map<Window, Watched> windows;
    bool mapSeen = false;
    const double until = now() + limit;
    while (now() < until) {
        if (!XPending(display)) {
            pollfd p{ConnectionNumber(display), POLLIN, 0};
            poll(&p, 1, 50);
            continue;
        }
        XEvent e;
        XNextEvent(display, &e);
        const double at = now();
        if (e.type == CreateNotify && e.xcreatewindow.parent == root) {
            Watched& w = windows[e.xcreatewindow.window];
            if (!w.damage) w.damage = XDamageCreate(display, e.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (e.type == MapNotify) {
            const auto it = windows.find(e.xmap.window);
            XWindowAttributes a{};
            if (it == windows.end() || !XGetWindowAttributes(display, e.xmap.window, &a) || a.width < MIN_SIDE ||
                a.height < MIN_SIDE)
                continue;
            it->second.mapped = true;
            if (!mapSeen) std::printf("map %.4f\n", at);
            mapSeen = true;
            // Drawn before its map reached us: the damage came first.
            if (showsAPicture(display, e.xmap.window)) {
                std::printf("drawn %.4f\n", at);
                return 0;
            }
        } else if (e.type == damageEvent + XDamageNotify) {
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
            XDamageSubtract(display, d.damage, None, None);
            const auto it = windows.find(d.drawable);
            if (it == windows.end() || !it->second.mapped) continue;
            if (showsAPicture(display, d.drawable)) {
                std::printf("drawn %.4f\n", at);
                return 0;
            }
        }
    }
    std::fprintf(stderr, "first_frame: nothing drawn in %.0f s\n", limit);
    return 1;
}
