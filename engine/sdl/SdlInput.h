#pragma once
// SDL's pointer and key events fed into eng::Input, the one input path of the engine. The left
// mouse button is the pointer (on a phone SDL turns the first finger into it); Escape and the
// Android back key are the back key. Window events (quit, resize, F11) stay with SdlWindow.

#include <glm/glm.hpp>

union SDL_Event;
struct SDL_Renderer;
struct SDL_Window;

namespace eng {

class SdlInput {
public:
    /// How window coordinates (SDL's, top-left, y down) relate to the drawn pixels: on a
    /// high-DPI display the renderer's output is larger than the window.
    struct PointMapping {
        int windowWidth = 0;
        int windowHeight = 0;
        int outputWidth = 0;
        int outputHeight = 0;
    };

    /// The mapping of a window drawn through this renderer; 1:1 when either is missing.
    static PointMapping MappingFor(SDL_Window* window, SDL_Renderer* renderer);
    /// The screen point (pixels, origin bottom-left, y up) at the centre of a window pixel.
    static glm::vec2 ToScreenPoint(int windowX, int windowY, const PointMapping& mapping);
    /// Queues the event on eng::Input when it is pointer or back-key input; true when it was.
    static bool HandleEvent(const SDL_Event& event, const PointMapping& mapping);
};

} // namespace eng
