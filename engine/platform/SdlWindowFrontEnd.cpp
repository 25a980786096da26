/*
 * Runs the engine in an SDL window: the constructor opens window, renderer, sound and gamepads,
 * and the per-frame methods turn queued SDL events into input, measure or wait out time, and paint
 * and present. Mouse and finger positions become renderer pixels, the unit screenSize reports, so
 * input and drawing share one coordinate system. A size change is not checked at once: events and
 * the F11 toggle set a deadline in sizeCheckAt_, and a later PumpEvents compares SDL's size with
 * the window system's. The two timing methods keep separate clocks, lastFrameCounter_ and
 * fixedFrameDue_.
 */
#include "engine/platform/SdlWindowFrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "engine/audio/SdlAudioDevice.h"
#include "engine/platform/SdlRealWindowSize.h"
#include "engine/render/SdlDrawTarget.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"

namespace engine {
namespace {

constexpr double kTargetFrameSeconds = 1.0 / 60.0;
constexpr float kStickDeadZone = 0.2f;

// "Left Ctrl" -> "LeftCtrl": the engine's key names are SDL's without blanks.
std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    std::erase(name, ' ');
    return name;
}

// The directional pad reports the same names as the arrow keys, so whatever listens for those keys
// hears the pad too. Buttons without a name give null, which PumpEvents skips.
const char* PadButtonName(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "PadA";
        case SDL_CONTROLLER_BUTTON_B: return "PadB";
        case SDL_CONTROLLER_BUTTON_X: return "PadX";
        case SDL_CONTROLLER_BUTTON_Y: return "PadY";
        case SDL_CONTROLLER_BUTTON_START: return "PadStart";
        case SDL_CONTROLLER_BUTTON_BACK: return "PadBack";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Right";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Down";
        default: return nullptr;
    }
}

// The clamp is for the lowest raw value: -32768 / 32767 falls just below -1. Raw 6553 is still
// inside the dead zone and gives 0, while 6554 passes as about 0.2; the rest of the range is not
// stretched, so the value jumps from 0 to 0.2 at the edge.
float StickValue(int16_t raw) {
    float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    return std::abs(value) < kStickDeadZone ? 0.0f : value;
}

}  // namespace

SdlWindowFrontEnd::SdlWindowFrontEnd(SizeI size, const std::string& title, WindowSystemSize windowSystemSize)
    : windowSystemSize_(std::move(windowSystemSize)) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
        throw std::runtime_error(std::string("cannot start the display: ") + SDL_GetError());
    // Read when a renderer is created, so it has to be set before that.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    // The default needs the window, so it can be filled in only now. It captures the pointer and
    // not this object.
    if (!windowSystemSize_) windowSystemSize_ = [window = window_] { return RealWindowSize(window); };
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_RendererInfo info;
    // Asked of the renderer rather than assumed: the software fallback does not request vsync, and
    // NextFrameDelta must sleep by itself when there is none.
    vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    target_ = std::make_unique<SdlDrawTarget>(renderer_);
    // A machine without working sound still plays: the silent device takes its place, so audio()
    // has something to return.
    try {
        audio_ = std::make_unique<SdlAudioDevice>();
    } catch (const std::exception& error) {
        Log::Write(std::string("No sound: ") + error.what());
        audio_ = std::make_unique<SilentAudioDevice>();
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenGamepad(i);
    // Taken last, so that the time spent opening devices does not count in the first frame's
    // delta.
    lastFrameCounter_ = SDL_GetPerformanceCounter();
}

// Goes from the users to what they use: the draw target before its renderer, the renderer before
// its window, and SDL itself after everything that came from it.
SdlWindowFrontEnd::~SdlWindowFrontEnd() {
    for (auto& [id, pad] : gamepads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    audio_.reset();
    target_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

// At least 1 by 1, also when SDL reports nothing, so callers may divide by either side.
SizeI SdlWindowFrontEnd::screenSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {std::max(w, 1), std::max(h, 1)};
}

InputMode SdlWindowFrontEnd::firstInputMode() const {
    const std::string_view platform = SDL_GetPlatform();
    return platform == "Android" || platform == "iOS" ? InputMode::Touch : InputMode::Keys;
}

// Joysticks that SDL has no controller mapping for are passed over. Pads are filed under their
// instance id, because a device index can shift as devices come and go, and the removal event
// names the instance id.
void SdlWindowFrontEnd::OpenGamepad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex))
        gamepads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
}

// The request may not be carried out, so its outcome is checked later against the real size.
void SdlWindowFrontEnd::ToggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    CheckSizeSoon();
}

// SDL gives mouse positions in window units. In a window 800 units wide with 1600 pixels of
// output, x = 400 becomes 800. The lower bound of 1 keeps a window of no size from dividing by
// zero.
Vec2 SdlWindowFrontEnd::ToPixels(float x, float y) const {
    int windowW = 1;
    int windowH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SizeI output = screenSize();
    return {x * static_cast<float>(output.w) / static_cast<float>(std::max(windowW, 1)),
            y * static_cast<float>(output.h) / static_cast<float>(std::max(windowH, 1))};
}

// Each call moves the deadline, so during a drag that sends many resize events the check waits
// until 300 ms after the last one.
void SdlWindowFrontEnd::CheckSizeSoon() { sizeCheckAt_ = SDL_GetTicks64() + kSettleMilliseconds; }

void SdlWindowFrontEnd::FollowRealSize() {
    const SizeI real = windowSystemSize_();
    SizeI recorded;
    SDL_GetWindowSize(window_, &recorded.w, &recorded.h);
    // Nothing to do when both agree, which is also how a correction comes to rest: the check after
    // it finds equal sizes. A size of zero or less is no answer to act on.
    if (real == recorded || real.w <= 0 || real.h <= 0) return;
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the mode ToggleFullscreen sets is caught
    // as well.
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) {
        Log::Write("The window could not go full screen");
        SDL_SetWindowFullscreen(window_, 0);
    }
    // Comes after leaving full screen, because SDL does not resize a full-screen window this way
    // and brings back its own windowed size on leaving. With 1920x1080 recorded and 1280x720 real,
    // SDL ends up holding 1280x720.
    SDL_SetWindowSize(window_, real.w, real.h);
}

bool SdlWindowFrontEnd::PumpEvents(Engine& engine) {
    Input& input = engine.input();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            // Returns at once: later events stay in the queue and a due size check is not made.
            case SDL_QUIT: return false;
            // A phone's home screen. The event pump blocks while the app is away, so both may
            // come in one pump on its return: the level still opens its pause menu before the
            // next frame runs.
            case SDL_APP_WILLENTERBACKGROUND: engine.SetInBackground(true); break;
            case SDL_APP_DIDENTERFOREGROUND: engine.SetInBackground(false); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                    CheckSizeSoon();
                // No position at all, so that nothing stays lit as if the mouse were still over
                // it.
                if (event.window.event == SDL_WINDOWEVENT_LEAVE) input.SetMousePosition(std::nullopt);
                // A desktop's background is a minimized window. Losing the focus alone is not:
                // the game stays in sight, and SDL lets go of the keys held as the focus goes.
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) engine.SetInBackground(true);
                if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                    engine.SetInBackground(false);
                break;
            case SDL_DISPLAYEVENT: CheckSizeSoon(); break;
            case SDL_KEYDOWN:
                // A held key sends repeats, which would flip the mode over and over. F11 still
                // reaches the input as a key.
                if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
                input.SetKey(KeyName(event.key.keysym.sym), true);
                break;
            case SDL_KEYUP: input.SetKey(KeyName(event.key.keysym.sym), false); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Touches arrive as finger events; their mouse echoes would press twice.
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                const Vec2 at = ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                input.SetMousePosition(at);
                // Other buttons only update the position; pointer events come from the left one.
                if (event.button.button != SDL_BUTTON_LEFT) break;
                const PointerPhase phase = event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
                input.AddPointerEvent({0, phase, at});
                break;
            }
            case SDL_MOUSEMOTION: {
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                const Vec2 at = ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
                input.SetMousePosition(at);  // a hover lights the button under it
                // Moves are sent only during a left-button drag, between its Down and its Up.
                if (event.motion.state & SDL_BUTTON_LMASK) input.AddPointerEvent({0, PointerPhase::Move, at});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                     : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                  : PointerPhase::Move;
                // Pointer 0 is the mouse; fingers follow.
                int id = 1 + static_cast<int>(event.tfinger.fingerId & 0x3FFFFFFF);
                SizeI output = screenSize();
                // Finger positions are fractions of the window, so they are scaled by the output
                // size directly and not through ToPixels: 0.5 on an output 1080 wide is 540.
                input.AddPointerEvent({id, phase,
                                       {event.tfinger.x * static_cast<float>(output.w),
                                        event.tfinger.y * static_cast<float>(output.h)}});
                break;
            }
            // Here which is a device index; in the removal event below it is an instance id, the
            // key of gamepads_.
            case SDL_CONTROLLERDEVICEADDED: OpenGamepad(event.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (auto pad = gamepads_.find(event.cdevice.which); pad != gamepads_.end()) {
                    SDL_GameControllerClose(static_cast<SDL_GameController*>(pad->second));
                    gamepads_.erase(pad);
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (const char* name = PadButtonName(event.cbutton.button))
                    input.SetKey(name, event.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                    input.SetGamepadAxis("LeftX", StickValue(event.caxis.value));
                else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                    input.SetGamepadAxis("LeftY", -StickValue(event.caxis.value));  // screen down is stick +
                break;
            default: break;
        }
    }
    // Runs once the queue is empty, so resize events from this pump have already pushed the
    // deadline back. Clearing it first makes one request lead to one check.
    if (sizeCheckAt_ && SDL_GetTicks64() >= *sizeCheckAt_) {
        sizeCheckAt_.reset();
        FollowRealSize();
    }
    return true;
}

double SdlWindowFrontEnd::NextFrameDelta() {
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - lastFrameCounter_) / frequency;
    // Without vsync, sleep out the rest of the frame so an idle window does not spin a core.
    if (!vsync_ && elapsed < kTargetFrameSeconds) {
        // Rounds down to whole milliseconds: 10 ms into a frame it asks for 6 ms of the 6.67 left.
        // The time is then measured again, so the delta includes the sleep as it really turned
        // out.
        SDL_Delay(static_cast<uint32_t>((kTargetFrameSeconds - elapsed) * 1000.0));
        now = SDL_GetPerformanceCounter();
        elapsed = static_cast<double>(now - lastFrameCounter_) / frequency;
    }
    lastFrameCounter_ = now;
    return elapsed;
}

void SdlWindowFrontEnd::WaitOutFixedFrame() {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const auto frame = static_cast<uint64_t>(static_cast<double>(frequency) * kTargetFrameSeconds);
    uint64_t now = SDL_GetPerformanceCounter();
    // More than a frame behind (a stall, or the first frame): the clock starts again from now
    // rather than rush frames to catch up. Vsync alone would not do: displays run at 144 Hz too.
    if (now > fixedFrameDue_ + frame) fixedFrameDue_ = now;
    // Whole milliseconds asleep, the rest waited out, so the frames keep 60 a second.
    while (now < fixedFrameDue_) {
        // With less than a millisecond left this is a delay of 0, and the loop keeps reading the
        // clock until the frame is due.
        SDL_Delay(static_cast<uint32_t>((fixedFrameDue_ - now) * 1000 / frequency));
        now = SDL_GetPerformanceCounter();
    }
    // Counted from the due time and not from now, so a frame that came slightly late shortens the
    // next wait and the error does not add up.
    fixedFrameDue_ += frame;
}

void SdlWindowFrontEnd::DrawFrame(Engine& engine) {
    engine.Paint(*target_);
    target_->EndFrame();
    // With vsync this is where the frame waits for the display, which is why NextFrameDelta does
    // not sleep then.
    SDL_RenderPresent(renderer_);
}

void SdlWindowFrontEnd::SaveScreenshot(Engine& engine, const std::string& path) {
    // Read back a fresh drawing: after a present the back buffer's contents are undefined.
    engine.Paint(*target_);
    // Nothing is presented, so the window goes on showing its last frame.
    SaveRendererPng(renderer_, path);
}

void SdlWindowFrontEnd::OpenUrl(const std::string& address) {
    // A failure is only logged; the caller is not told.
    if (SDL_OpenURL(address.c_str()) != 0) Log::Write("The browser did not open " + address + ": " + SDL_GetError());
}

}  // namespace engine
