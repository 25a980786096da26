#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/platform/SdlWindowFrontEnd.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"

using engine::SizeI;

namespace {

void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

void PressKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    Push(event);
    event.type = SDL_KEYUP;
    Push(event);
}

void Mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    Push(event);
}

// SDL's own stand-in display, drawn without a graphics driver, and a silent sound device: no
// window system, graphics card or sound card needed.
struct OffscreenDisplay {
    OffscreenDisplay() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

// The window with a window manager that carries out no full-screen request: the window system
// keeps telling the window's first size.
class RefusedFullScreen : public ::testing::Test, private OffscreenDisplay {
protected:
    // One frame as the session runs it: the window's input, its screen size, the engine.
    void Frame() {
        ASSERT_TRUE(window.PumpEvents(engine));
        engine.device().screenSize = window.screenSize();
        engine.Frame(1.0 / 60.0);
    }
    // Frames through twice the window manager's time, as the game runs them.
    void Settle() {
        const Uint64 end = SDL_GetTicks64() + 2 * engine::SdlWindowFrontEnd::kSettleMilliseconds;
        while (SDL_GetTicks64() < end) {
            Frame();
            SDL_Delay(10);
        }
    }

    engine::SdlWindowFrontEnd window{{960, 640}, "test", [] { return SizeI{960, 640}; }};
    engine::Engine engine;
};

TEST_F(RefusedFullScreen, LeavesDrawingLayoutAndPointersAtTheWindowsRealSize) {
    // A button in the top-right corner, as the pause button is: 80 reference pixels square.
    engine::SceneObject& corner = engine.CreateObject("Corner", &engine.CreateObject("Canvas"));
    corner.parent()->AddComponent<engine::Canvas>();
    corner.AddComponent<engine::RectTransform>().Anchor({1.0f, 1.0f}, {80.0f, 80.0f}, {-10.0f, -10.0f});
    corner.AddComponent<engine::UiImage>();
    int clicks = 0;
    corner.AddComponent<engine::UiButton>().onClick.push_back([&clicks] { ++clicks; });

    PressKey(SDLK_F11);
    Frame();
    ASSERT_NE(window.screenSize(), (SizeI{960, 640})) << "SDL takes the full screen's size at once";
    Settle();
    EXPECT_EQ(window.screenSize(), (SizeI{960, 640}));

    // Where the button is in the real window; laid out for the full screen it would lie right of it.
    Mouse(SDL_MOUSEBUTTONDOWN, 900, 40);
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, 900, 40);
    Frame();
    EXPECT_EQ(clicks, 1);

    // The window was left as it is, so F11 asks for the full screen again.
    PressKey(SDLK_F11);
    Frame();
    EXPECT_NE(window.screenSize(), (SizeI{960, 640}));
    Settle();
    EXPECT_EQ(window.screenSize(), (SizeI{960, 640}));
}

// What the menus need from the window: where the mouse is with no button held, and the pad's
// buttons by name.
class WindowInput : public ::testing::Test, private OffscreenDisplay {
protected:
    void Pump() { ASSERT_TRUE(window.PumpEvents(engine)); }

    engine::SdlWindowFrontEnd window{{960, 640}, "test", [] { return SizeI{960, 640}; }};
    engine::Engine engine;
};

TEST_F(WindowInput, HoversAndPadButtonsReachTheInput) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 300;
    motion.motion.y = 200;
    Push(motion);
    Pump();
    ASSERT_TRUE(engine.input().mousePosition().has_value());
    EXPECT_NEAR(engine.input().mousePosition()->x, 300.0f, 1.0f);
    EXPECT_NEAR(engine.input().mousePosition()->y, 200.0f, 1.0f);
    EXPECT_TRUE(engine.input().pointerEvents().empty()) << "a hover presses nothing";

    SDL_Event left{};
    left.type = SDL_WINDOWEVENT;
    left.window.event = SDL_WINDOWEVENT_LEAVE;
    Push(left);
    Pump();
    EXPECT_FALSE(engine.input().mousePosition().has_value());

    for (auto [button, name] : {std::pair{SDL_CONTROLLER_BUTTON_A, "PadA"}, std::pair{SDL_CONTROLLER_BUTTON_B, "PadB"},
                                std::pair{SDL_CONTROLLER_BUTTON_BACK, "PadBack"},
                                std::pair{SDL_CONTROLLER_BUTTON_DPAD_UP, "Up"}}) {
        SCOPED_TRACE(name);
        SDL_Event pad{};
        pad.type = SDL_CONTROLLERBUTTONDOWN;
        pad.cbutton.button = static_cast<Uint8>(button);
        Push(pad);
        Pump();
        EXPECT_TRUE(engine.input().GetButton(name));
    }
}

// A phone's app events and a desktop window minimized and restored take the game away and back;
// a window that only lost the focus is still in sight.
TEST_F(WindowInput, GoingAwayAndComingBackReachTheEngine) {
    struct Step {
        Uint32 type;
        Uint8 windowEvent;
        bool inBackground;  // after it
    };
    for (const Step& step : {Step{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, false},
                             Step{SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
                             Step{SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false},
                             Step{SDL_APP_WILLENTERBACKGROUND, 0, true}, Step{SDL_APP_DIDENTERFOREGROUND, 0, false},
                             Step{SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
                             Step{SDL_WINDOWEVENT, SDL_WINDOWEVENT_MAXIMIZED, false}}) {
        SCOPED_TRACE(step.type == SDL_WINDOWEVENT ? "window event " + std::to_string(step.windowEvent)
                                                  : "app event " + std::to_string(step.type));
        SDL_Event event{};
        event.type = step.type;
        event.window.event = step.windowEvent;
        Push(event);
        Pump();
        EXPECT_EQ(engine.inBackground(), step.inBackground);
    }
}

}  // namespace
