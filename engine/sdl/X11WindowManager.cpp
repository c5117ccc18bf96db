#include "engine/sdl/X11WindowManager.h"

#include <cstring>

#include <SDL.h>

#ifdef ENG_HAS_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace eng {

#ifdef ENG_HAS_X11
namespace {

bool s_badWindow = false;

int NoteError(Display*, XErrorEvent*) {
    s_badWindow = true;
    return 0;
}

// The window a _NET_SUPPORTING_WM_CHECK property names, or 0 when there is none.
Window CheckWindow(Display* display, Window on, Atom check) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(display, on, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data)
        named = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return named;
}

} // namespace
#endif

bool X11WindowManager::IsMissing() {
#ifdef ENG_HAS_X11
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    bool missing = true;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check != None) {
        const Window wm = CheckWindow(display, DefaultRootWindow(display), check);
        if (wm) {
            // A window manager that quit can leave the root's property behind, naming a window
            // that is gone; a running one names its own window on that window too.
            s_badWindow = false;
            XSync(display, False);
            auto* previous = XSetErrorHandler(NoteError);
            const Window self = CheckWindow(display, wm, check);
            XSync(display, False);
            XSetErrorHandler(previous);
            missing = s_badWindow || self != wm;
        }
    }
    XCloseDisplay(display);
    return missing;
#else
    return false;
#endif
}

} // namespace eng
