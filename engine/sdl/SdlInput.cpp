#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/core/Screen.h"
#include "engine/ui/Input.h"

namespace eng {

SdlInput::PointMapping SdlInput::MappingFor(SDL_Window* window, SDL_Renderer* renderer) {
    PointMapping m;
    if (window) SDL_GetWindowSize(window, &m.windowWidth, &m.windowHeight);
    if (renderer && SDL_GetRendererOutputSize(renderer, &m.outputWidth, &m.outputHeight) != 0)
        m.outputWidth = m.outputHeight = 0;
    if (m.outputWidth <= 0 || m.outputHeight <= 0) {
        m.outputWidth = m.windowWidth;
        m.outputHeight = m.windowHeight;
    }
    return m;
}

glm::vec2 SdlInput::ToScreenPoint(int windowX, int windowY, const PointMapping& m) {
    const bool scaled = m.windowWidth > 0 && m.windowHeight > 0 && m.outputWidth > 0 && m.outputHeight > 0;
    const float sx = scaled ? static_cast<float>(m.outputWidth) / static_cast<float>(m.windowWidth) : 1.0f;
    const float sy = scaled ? static_cast<float>(m.outputHeight) / static_cast<float>(m.windowHeight) : 1.0f;
    // A window that reports no size (minimised, or not open yet) maps 1:1 onto the screen.
    const int heightPx = m.outputHeight > 0   ? m.outputHeight
                         : m.windowHeight > 0 ? m.windowHeight
                                              : Screen::Height();
    // The centre of the window pixel, so a click on the top row lands inside the screen rather
    // than on its edge.
    const float x = (static_cast<float>(windowX) + 0.5f) * sx;
    const float yDown = (static_cast<float>(windowY) + 0.5f) * sy;
    return {x, static_cast<float>(heightPx) - yDown};
}

bool SdlInput::HandleEvent(const SDL_Event& event, const PointMapping& mapping) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) return false;
        Input::QueuePointerDown(ToScreenPoint(event.button.x, event.button.y, mapping));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return false;
        Input::QueuePointerUp(ToScreenPoint(event.button.x, event.button.y, mapping));
        return true;
    case SDL_MOUSEMOTION:
        // Moves without a press still matter: they drive pointer enter and exit.
        Input::QueuePointerMove(ToScreenPoint(event.motion.x, event.motion.y, mapping));
        return true;
    case SDL_KEYDOWN:
        if (event.key.repeat != 0) return false;
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
            Input::QueueBackKey();
            return true;
        }
        return false;
    default:
        // Finger events are left alone: SDL already sends the first finger as the mouse.
        return false;
    }
}

} // namespace eng
