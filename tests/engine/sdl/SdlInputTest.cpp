// SDL events into eng::Input: window pixels become screen points (y up, high-DPI scaled), the
// left button is the pointer, Escape and Android's back key are the back key; and the whole path
// through an SdlWindow under SDL's off-screen video driver, which needs no display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <SDL.h>

#include "engine/core/Screen.h"
#include "engine/render/PixelImage.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/Input.h"

namespace {

using eng::SdlInput;

// Checks the way from SDL events to eng::Input, first with hand-made events passed straight to
// SdlInput::HandleEvent, then through the event queue and PumpEvents of an open SdlWindow. Both
// put events in Input's queue, and the pointer and back-key state is read after ProcessFrame has
// worked through them. The window tests run once for Software and once for Gpu drawing, and go on
// to fullscreen switches, read-back frames and redrawing by damage. Input, Screen and the
// SDL_VIDEODRIVER variable belong to the whole process, so the fixtures reset or restore them
// around a test.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    // Input is static, so events or a held pointer left by one test would show up in the next.
    void SetUp() override { eng::Input::Reset(); }
    void TearDown() override { eng::Input::Reset(); }
};

TEST_F(SdlInputTest, WindowPixelsMapToScreenPointsWithTheYFlipAndHighDpiScale) {
    struct Case {
        const char* what;
        SdlInput::PointMapping mapping;
        int wx, wy;
        glm::vec2 expected;
    };
    // A mapping holds the window's size, then the output's. A point is the pixel's centre scaled
    // by their ratio, with y taken from the output height. High-DPI: x is (100 + 0.5) * 2 = 201
    // and y is 960 - (200 + 0.5) * 2 = 559. With no output size the window's own is used: y is 100
    // - 30.5 = 69.5.
    const Case cases[] = {
        {"top-left pixel", {540, 960, 540, 960}, 0, 0, {0.5f, 959.5f}},
        {"bottom-right pixel", {540, 960, 540, 960}, 539, 959, {539.5f, 0.5f}},
        {"high-DPI doubles", {270, 480, 540, 960}, 100, 200, {201.0f, 559.0f}},
        {"uneven scale per axis", {100, 100, 300, 200}, 10, 10, {31.5f, 179.0f}},
        {"no output size: 1:1", {200, 100, 0, 0}, 20, 30, {20.5f, 69.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec2 p = SdlInput::ToScreenPoint(c.wx, c.wy, c.mapping);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
    }
}

TEST_F(SdlInputTest, OnlyThePointerAndTheBackKeyReachTheInputQueue) {
    struct Case {
        const char* what;
        SDL_Event event;
        bool used;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL makes mouse events out of touches by default, so taking the finger event as well would
    // count a tap twice.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    const Case cases[] = {
        {"left press", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5), true},
        {"left release", MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5), true},
        {"motion", MouseMotion(7, 8), true},
        {"right press", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), false},
        {"middle release", MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 5, 5), false},
        {"escape", Key(SDLK_ESCAPE), true},
        {"android back", Key(SDLK_AC_BACK), true},
        {"escape held down (repeat)", Key(SDLK_ESCAPE, 1), false},
        {"F11 stays with the window", Key(SDLK_F11), false},
        {"quit stays with the window", quit, false},
        {"fingers come as the mouse already", finger, false},
    };
    const SdlInput::PointMapping mapping{100, 100, 100, 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Input::Reset();
        EXPECT_EQ(SdlInput::HandleEvent(c.event, mapping), c.used);
        EXPECT_EQ(eng::Input::PendingEventCount(), c.used ? 1 : 0);
    }
}

TEST_F(SdlInputTest, APressMoveReleaseArrivesInOrderAtScreenPoints) {
    const SdlInput::PointMapping mapping{100, 50, 200, 100}; // high-DPI ×2
    SdlInput::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 5), mapping);
    eng::Input::ProcessFrame();
    EXPECT_TRUE(eng::Input::PointerDownThisFrame());
    EXPECT_TRUE(eng::Input::PointerHeld());
    EXPECT_EQ(eng::Input::PointerPosition(), glm::vec2(21.0f, 89.0f));

    // Three events in one frame: the pointer ends where it was released, at 40.5 * 2 = 81 and 100
    // - 45.5 * 2 = 9, and the back key is seen in the same frame.
    SdlInput::HandleEvent(MouseMotion(40, 45), mapping);
    SdlInput::HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 40, 45), mapping);
    SdlInput::HandleEvent(Key(SDLK_ESCAPE), mapping);
    eng::Input::ProcessFrame();
    EXPECT_TRUE(eng::Input::PointerUpThisFrame());
    EXPECT_FALSE(eng::Input::PointerHeld());
    EXPECT_EQ(eng::Input::PointerPosition(), glm::vec2(81.0f, 9.0f));
    EXPECT_TRUE(eng::Input::BackKeyDownThisFrame());
}

// SDL's off-screen video driver: a real window and renderer with no display, drawn by SDL's
// software renderer into the window surface or by the GPU path (a GL renderer over EGL, or SDL's
// software renderer where there is none); both must show and read back the same frame.
class SdlWindowOffscreenTest : public SdlInputTest, public testing::WithParamInterface<eng::WindowDrawing> {
protected:
    void SetUp() override {
        SdlInputTest::SetUp();
        // Open sets the screen to the window's size, so the old size is saved before it.
        m_savedW = eng::Screen::Width();
        m_savedH = eng::Screen::Height();
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) m_oldDriver = old;
        // Has to come before Open, since SDL picks its video driver when its video part starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        m_window = std::make_unique<eng::SdlWindow>();
        // On a skip the test body is left out but TearDown still runs, so the variable and the
        // screen size are put back.
        if (!m_window->Open("test", 40, 30, error, GetParam()))
            GTEST_SKIP() << "SDL's off-screen video driver is not available: " << error;
    }
    void TearDown() override {
        // The window goes first, before the driver variable and the screen size it worked with are
        // restored.
        m_window.reset();
        if (m_oldDriver.empty())
            unsetenv("SDL_VIDEODRIVER");
        else
            setenv("SDL_VIDEODRIVER", m_oldDriver.c_str(), 1);
        eng::Screen::SetSize(m_savedW, m_savedH);
        SdlInputTest::TearDown();
    }
    std::unique_ptr<eng::SdlWindow> m_window;
    std::string m_oldDriver;
    int m_savedW = 0, m_savedH = 0;
};

TEST_P(SdlWindowOffscreenTest, PumpEventsFeedsInputAndStillHandlesQuit) {
    ASSERT_EQ(eng::Screen::Width(), 40);
    ASSERT_EQ(eng::Screen::Height(), 30);
    SDL_Event press = MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 4);
    SDL_PushEvent(&press);
    SDL_Event back = Key(SDLK_AC_BACK);
    SDL_PushEvent(&back);
    EXPECT_TRUE(m_window->PumpEvents());
    EXPECT_EQ(eng::Input::PendingEventCount(), 2);
    eng::Input::ProcessFrame();
    EXPECT_TRUE(eng::Input::PointerDownThisFrame());
    EXPECT_TRUE(eng::Input::BackKeyDownThisFrame());
    // The drawable is as large as the window here, so the scale is 1: x is 3 + 0.5 and y is 30 -
    // 4.5.
    EXPECT_EQ(eng::Input::PointerPosition(), glm::vec2(3.5f, 25.5f));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(m_window->PumpEvents());
}

// F11 through the real event queue, as a player presses it: the layout follows the drawable
// after every switch, a held key does not flip it back, and two presses give the first layout.
TEST_P(SdlWindowOffscreenTest, FullscreenAndBackLayOutForTheDrawableTheWindowHas) {
    auto pressF11 = [&](Uint8 repeat = 0) {
        SDL_Event f11 = Key(SDLK_F11, repeat);
        SDL_PushEvent(&f11);
        EXPECT_TRUE(m_window->PumpEvents());
    };
    // Fatal assertions return from the lambda alone, so a failed DrawableSize skips the
    // comparisons but not the rest of the test.
    auto expectScreenIsDrawable = [&](const char* when) {
        int w = 0, h = 0;
        ASSERT_TRUE(m_window->DrawableSize(w, h)) << when;
        EXPECT_EQ(eng::Screen::Width(), w) << when;
        EXPECT_EQ(eng::Screen::Height(), h) << when;
    };
    ASSERT_EQ(eng::Screen::Width(), 40);
    ASSERT_EQ(eng::Screen::Height(), 30);

    pressF11();
    expectScreenIsDrawable("fullscreen");
    // Kept to compare after the repeat: had the repeated key been taken as a new press, the size
    // would be 40 by 30 again.
    const int fullW = eng::Screen::Width(), fullH = eng::Screen::Height();
    EXPECT_FALSE(fullW == 40 && fullH == 30) << "fullscreen takes the desktop's size";
    pressF11(1); // key repeat of the same press
    EXPECT_EQ(eng::Screen::Width(), fullW);
    EXPECT_EQ(eng::Screen::Height(), fullH);

    pressF11();
    expectScreenIsDrawable("windowed again");
    EXPECT_EQ(eng::Screen::Width(), 40);
    EXPECT_EQ(eng::Screen::Height(), 30);

    // Taps land on the restored layout, not the fullscreen one.
    SDL_Event press = MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 4);
    SDL_PushEvent(&press);
    EXPECT_TRUE(m_window->PumpEvents());
    eng::Input::ProcessFrame();
    EXPECT_EQ(eng::Input::PointerPosition(), glm::vec2(3.5f, 25.5f));
}

TEST_P(SdlWindowOffscreenTest, TheWindowRendererDrawsTheListAndReadsTheFrameBack) {
    // Not asked of Gpu, which falls back to SDL's software renderer where there is no GL.
    if (GetParam() == eng::WindowDrawing::Software) {
        EXPECT_TRUE(m_window->DrawsInSoftware());
    }
    eng::SdlRenderer* renderer = m_window->Renderer();
    ASSERT_NE(renderer, nullptr);
    eng::RenderList list;
    list.clearColor = {0, 0, 1, 1};
    // The lower left quarter of the 40 by 30 window. Image rows run down from the top, so it fills
    // rows 15..29: pixel (5, 25) is red, while (5, 5) above it and (35, 25) beside it keep the
    // blue clear colour.
    const glm::vec2 bottomLeft[4] = {{0, 0}, {20, 0}, {20, 15}, {0, 15}};
    const glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    list.AddQuad(nullptr, false, bottomLeft, uv, {1, 0, 0, 1});
    renderer->Render(list);
    eng::PixelImage frame;
    ASSERT_TRUE(renderer->ReadPixels(frame));
    ASSERT_EQ(frame.Width(), 40);
    ASSERT_EQ(frame.Height(), 30);
    EXPECT_EQ(frame.Get(5, 25), (eng::Rgba8{255, 0, 0, 255})) << "bottom-left of the screen";
    EXPECT_EQ(frame.Get(5, 5), (eng::Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(frame.Get(35, 25), (eng::Rgba8{0, 0, 255, 255}));
    m_window->Present(0, 0, 0); // the old API still works beside it
}

// A software window draws only where a frame changed; every frame is also drawn whole and
// compared (an error line, failing the test, where they differ), over moving, stretched, tinted
// and appearing quads.
TEST_P(SdlWindowOffscreenTest, ASoftwareWindowDrawnByDamageShowsTheWholeFrame) {
    eng::SdlRenderer* renderer = m_window->Renderer();
    ASSERT_NE(renderer, nullptr);
    if (!renderer->DrawsDamageOnly()) GTEST_SKIP() << "this window does not keep its pixels";
    renderer->SetCheckDamage(true);
    // Nine different pixels, so a stretched image drawn from the wrong place would change colours.
    // 80 * 2 and 100 * 2 still fit a byte.
    auto image = std::make_shared<eng::PixelImage>(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            image->Set(x, y,
                       {static_cast<std::uint8_t>(80 * x), static_cast<std::uint8_t>(100 * y), 200, 255});
    const glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int f = 0; f < 12; ++f) {
        eng::RenderList list;
        // Runs 0..4 and starts again, so frame 5 makes the mover jump from x 12 back to 0.
        const float s = static_cast<float>(f % 5);
        const glm::vec2 big[4] = {{2, 2}, {30, 2}, {30, 20}, {2, 20}}; // stretched, still
        list.AddQuad(image, false, big, uv, {1, 1, 1, 1});
        // Half transparent over the stretched quad: redrawing its area must draw what lies beneath
        // again too.
        const glm::vec2 mover[4] = {{s * 3, 10}, {s * 3 + 7, 10}, {s * 3 + 7, 17}, {s * 3, 17}};
        list.AddQuad(nullptr, false, mover, uv, {1, 0, 0, 0.5f});
        const glm::vec2 grows[4] = {{20, 5}, {24 + s, 5}, {24 + s, 9 + s}, {20, 9 + s}};
        // Missing in frames 0, 3, 6 and 9, so it appears and goes away; the grey flag flips with
        // odd and even frames.
        if (f % 3 != 0) list.AddQuad(image, f % 2 == 0, grows, uv, {1, 1, 1, 0.75f});
        renderer->Render(list);
    }
}

INSTANTIATE_TEST_SUITE_P(Drawing, SdlWindowOffscreenTest,
                         testing::Values(eng::WindowDrawing::Software, eng::WindowDrawing::Gpu),
                         [](const testing::TestParamInfo<eng::WindowDrawing>& drawing) {
                             // The names become the ends of the test names, so they must be unique
                             // and made of letters, digits or underscores.
                             return drawing.param == eng::WindowDrawing::Software ? "Software" : "Gpu";
                         });

} // namespace
