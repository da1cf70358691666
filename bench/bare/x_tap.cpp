// Taps a point of a window on an X display, for the window benchmarks that
// must reach a screen past the title (a room at rest) without a person:
//
//   x_tap "WINDOW NAME" FX FY
//
// FX and FY are the point as shares of the window's width and height (0 to
// 1). The pointer moves there, presses and releases the left button, sent to
// the window as the X server would. Exits 1 when no window has that name.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

Window Find(Display* d, Window w, const char* name) {
    char* own = nullptr;
    if (XFetchName(d, w, &own) && own) {
        const bool same = std::strcmp(own, name) == 0;
        XFree(own);
        if (same) return w;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; ++i) found = Find(d, children[i], name);
    if (children) XFree(children);
    return found;
}

void Send(Display* d, Window w, int type, int x, int y, unsigned state) {
    XEvent e{};
    if (type == MotionNotify) {
        e.xmotion = {MotionNotify, 0, True, d, w, DefaultRootWindow(d), None, CurrentTime, x, y, x, y, state, 0, True};
    } else {
        e.xbutton = {type, 0, True, d, w, DefaultRootWindow(d), None, CurrentTime, x, y, x, y, state, Button1, True};
    }
    const long mask = type == MotionNotify ? PointerMotionMask : type == ButtonPress ? ButtonPressMask : ButtonReleaseMask;
    XSendEvent(d, w, True, mask, &e);
    XFlush(d);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: x_tap \"WINDOW NAME\" FX FY\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "x_tap: no display\n");
        return 1;
    }
    const Window w = Find(d, DefaultRootWindow(d), argv[1]);
    if (!w) {
        std::fprintf(stderr, "x_tap: no window named %s\n", argv[1]);
        XCloseDisplay(d);
        return 1;
    }
    XWindowAttributes a{};
    XGetWindowAttributes(d, w, &a);
    const int x = static_cast<int>(std::atof(argv[2]) * a.width), y = static_cast<int>(std::atof(argv[3]) * a.height);
    Send(d, w, MotionNotify, x, y, 0);
    Send(d, w, ButtonPress, x, y, 0);
    usleep(100 * 1000);  // a few frames apart, as a finger would
    Send(d, w, ButtonRelease, x, y, Button1Mask);
    XCloseDisplay(d);
    return 0;
}
