/*
 * Drives a screen of buttons by keys, stick and mouse and checks which button has the focus, what
 * gets pressed and which keys are left to the game. The direction rule is tested alone on plain
 * rectangles; the rest runs whole frames through FocusScreen. Tests read back the screen's log of
 * button events, the keys KeyProbe still saw and the name of the focused button. A first key or
 * push only shows a hidden focus, so a script that wants to move it begins with one step that
 * moves nothing. The last test draws the screen and reads its pixels.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "UiScreen.h"
#include "engine/render/SdlOffscreenCanvas.h"
#include "engine/ui/FocusDirection.h"

using engine::Color;
using engine::FocusDirection;
using engine::RectF;
using engine::SceneObject;
using engine::UiButton;
using engine::Vec2;
using ui_testing::Log;
using ui_testing::UiScreen;

namespace {

// ---- Which way the focus goes ---------------------------------------------------------------

TEST(FocusDirection, GoesToTheNearestRectangleThatWay) {
    // A 3x3 grid of buttons, 100x60 with gaps of 100 across and 90 down; index row * 3 + column.
    std::vector<RectF> grid;
    // Filled row by row, which makes grid[4] the middle one, with 3 and 5 beside it, 1 above and 7
    // below.
    for (float y : {100.0f, 250.0f, 400.0f})
        for (float x : {100.0f, 300.0f, 500.0f}) grid.push_back({x, y, 100, 60});
    struct Case {
        const char* name;
        RectF from;
        std::vector<RectF> candidates;
        FocusDirection direction;
        std::optional<size_t> expected;
    };
    // The cost is the space ahead plus twice the space aside: 40 + 2 * 40 = 120 loses to 100, but
    // 20 + 2 * 30 = 80 beats it. In the nearer centre case both lie 20 below, with centres at 110
    // and 50 against 50. In the last, 110 and 190 are both 40 away from 150, so the order in the
    // list decides.
    const Case cases[] = {
        {"grid centre, right", grid[4], grid, FocusDirection::Right, 5},
        {"grid centre, left", grid[4], grid, FocusDirection::Left, 3},
        {"grid centre, up", grid[4], grid, FocusDirection::Up, 1},
        {"grid centre, down", grid[4], grid, FocusDirection::Down, 7},
        {"top-left corner, left", grid[0], grid, FocusDirection::Left, std::nullopt},
        {"top-left corner, up", grid[0], grid, FocusDirection::Up, std::nullopt},
        {"bottom-right corner, down", grid[8], grid, FocusDirection::Down, std::nullopt},
        // Level with it is not that way: a button straight below is not to the right.
        {"straight below is not right", {0, 0, 100, 100}, {{0, 200, 100, 100}}, FocusDirection::Right, std::nullopt},
        // A step sideways counts twice: 100 ahead in the row beats 40 ahead and 40 aside...
        {"own row wins", {0, 0, 100, 50}, {{140, 90, 100, 50}, {200, 0, 100, 50}}, FocusDirection::Right, 1},
        // ...but 20 ahead and 30 aside beats 100 ahead.
        {"near one a row off wins", {0, 0, 100, 50}, {{120, 80, 100, 50}, {200, 0, 100, 50}}, FocusDirection::Right, 0},
        // Equal space: the nearer centre, then the earlier one.
        {"nearer centre", {0, 0, 100, 100}, {{60, 120, 100, 40}, {0, 120, 100, 40}}, FocusDirection::Down, 1},
        {"earlier", {100, 0, 100, 100}, {{60, 120, 100, 40}, {140, 120, 100, 40}}, FocusDirection::Down, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::NearestInDirection(c.from, c.candidates, c.direction), c.expected);
    }
}

// ---- Keys on a screen of buttons ------------------------------------------------------------

// Writes down the keys the game still sees after the UI has had them.
class KeyProbe : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "KeyProbe";
    Log seen;
    // Only the keys listed here are written down; PadBack or J could come by without showing in
    // seen.
    void OnFrame() override {
        for (const char* key : {"Left", "Right", "Up", "Down", "Return", "Space", "PadA", "Escape", "PadB"})
            if (Subsystem<engine::Input>().GetKeyDown(key)) seen.push_back(key);
    }
};

// A screen of buttons driven by keys and the stick.
class FocusScreen {
public:
    FocusScreen() { probe = &screen.engine.CreateObject("probe").AddComponent<KeyProbe>(); }

    // One frame with the key pressed in it.
    void Key(const std::string& key) {
        // The release is set after the frame and gets none of its own, so one call costs exactly
        // one frame.
        screen.engine.input().SetKey(key, true);
        screen.Frame();
        screen.engine.input().SetKey(key, false);
    }
    // Steps of a script: a key's name, or "stick X Y" held for a frame.
    void Play(const std::vector<std::string>& steps) {
        for (const std::string& step : steps) {
            std::istringstream words(step);
            std::string first;
            words >> first;
            if (first != "stick") {
                Key(step);
                continue;
            }
            float x = 0;
            float y = 0;
            words >> x >> y;
            // The axes keep these values until another stick step, even through keys played in
            // between; "stick 0 0" lets the stick go.
            screen.engine.input().SetGamepadAxis("LeftX", x);
            screen.engine.input().SetGamepadAxis("LeftY", y);
            screen.Frame();
        }
    }
    std::string Focused() {
        // Empty also while the focus is hidden, though the screen may remember where it was.
        const UiButton* button = screen.ui.FocusedButton();
        return button ? button->object().name() : "";
    }
    // A window over the whole screen, as the menus make them: a backdrop that swallows pointers.
    SceneObject& Window(const std::string& name) {
        SceneObject& window = screen.Element(name, {0, 0, 960, 640});
        window.AddComponent<engine::UiImage>().color = {0, 0, 0, 0.5f};
        return window;
    }

    UiScreen screen;
    KeyProbe* probe = nullptr;
};

class UiFocusTest : public ::testing::Test, public FocusScreen {};

TEST(UiFocusMoves, ArrowsAndTheStickMoveTheFocusOnceItShows) {
    // a b c in a row, d wide below them.
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        const char* focused;
    };
    // Seen from d, the three above are equally near, so the nearest centre decides: d's is at 350
    // and so is b's. A stick back at 0.4 still counts as pushed, and 0.8 after it is no new push.
    // In the last case the push turns from right to mostly down, as negative Y points down here,
    // and needs no return to the middle.
    const Case cases[] = {
        {"nothing yet", {}, ""},
        {"a first key only shows the first button", {"Right"}, "a"},
        {"any key shows it", {"J"}, "a"},
        {"then each press moves one", {"Right", "Right", "Right"}, "c"},
        {"and stops at the last", {"Right", "Right", "Right", "Right", "Right"}, "c"},
        {"down to the wide one", {"Right", "Right", "Down"}, "d"},
        {"up to the nearest above it", {"Right", "Right", "Right", "Down", "Up"}, "b"},
        {"the stick shows it", {"stick 0.8 0"}, "a"},
        {"pushed again after coming back", {"stick 0.8 0", "stick 0 0", "stick 0.8 0"}, "b"},
        {"held, it moves once", {"stick 0.8 0", "stick 0 0", "stick 0.8 0", "stick 0.9 0", "stick 0.6 0.1"}, "b"},
        {"half back is not back", {"stick 0.8 0", "stick 0 0", "stick 0.8 0", "stick 0.4 0", "stick 0.8 0"}, "b"},
        {"another way is a new push", {"stick 0.8 0", "stick 0 0", "stick 0.8 0", "stick 0.2 -0.7"}, "d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, because the focus and the stick carry over from step to
        // step.
        FocusScreen fresh;
        fresh.screen.Button("a", {100, 100, 100, 60});
        fresh.screen.Button("b", {300, 100, 100, 60});
        fresh.screen.Button("c", {500, 100, 100, 60});
        fresh.screen.Button("d", {100, 300, 500, 60});
        fresh.screen.Frame();
        fresh.Play(c.steps);
        EXPECT_EQ(fresh.Focused(), c.focused);
        // Moving the focus presses nothing.
        EXPECT_EQ(fresh.screen.log, Log{});
    }
}

TEST_F(UiFocusTest, EnterSpaceAndPadAPressTheFocusedButtonAndTheGameDoesNotSeeThem) {
    screen.Button("a", {100, 100, 100, 60});
    screen.Button("b", {300, 100, 100, 60});
    // Each round has to end as it began, with the focus hidden and due to show on a.
    for (const char* key : {"Return", "Space", "PadA"}) {
        SCOPED_TRACE(key);
        screen.log.clear();
        probe->seen.clear();
        Key(key);  // the focus was hidden: this only shows it
        EXPECT_EQ(screen.log, Log{});
        EXPECT_EQ(probe->seen, Log{key});
        Key("Right");
        Key(key);
        EXPECT_EQ(screen.log, (Log{"b press", "b release", "b click"}));
        EXPECT_EQ(probe->seen, Log{key}) << "the arrow and the press went to the menu";
        // Puts the focus back on a, from where Right reaches b again in the next round. Whatever
        // the press by pointer 9 logs is dropped by the clear at the top.
        Key("Left");
        screen.ui.PressButton(9, *screen.engine.FindObject("a")->GetComponent<UiButton>());  // hides the focus
        screen.ui.ReleaseButton(9, false);
    }
}

TEST_F(UiFocusTest, EscapeBAndBackPressTheTopmostBackButton) {
    UiButton& home = screen.Button("home", {20, 20, 100, 60});
    home.back = true;
    screen.Button("play", {400, 300, 160, 60});
    SceneObject& window = Window("window");
    UiButton& close = screen.Button("close", {600, 100, 60, 60}, &window);
    close.back = true;
    // Added to the button's handlers, so the click is still logged. Closing the window is what
    // makes home the topmost back button when PadB comes.
    close.onClick.push_back([&window] { window.SetActive(false); });
    screen.Button("ok", {400, 400, 160, 60}, &window);
    screen.Frame();

    Key("Escape");  // acts at once, whether the focus shows or not
    EXPECT_EQ(screen.log, (Log{"close press", "close release", "close click"}));
    screen.log.clear();
    Key("PadB");
    EXPECT_EQ(screen.log, (Log{"home press", "home release", "home click"}));
    // Both keys were used up by a back button.
    EXPECT_EQ(probe->seen, Log{});

    // Nothing to go back with: the key is the game's.
    home.back = false;
    screen.log.clear();
    Key("PadBack");
    Key("Escape");
    EXPECT_EQ(screen.log, Log{});
    // PadBack is not among the keys KeyProbe looks for, so only Escape can show here.
    EXPECT_EQ(probe->seen, Log{"Escape"});
}

TEST_F(UiFocusTest, AnOpenWindowKeepsTheFocusUntilItCloses) {
    screen.Button("a", {100, 500, 100, 60});
    screen.Button("b", {700, 500, 100, 60});
    screen.Frame();
    // The first Right shows the focus on a, the second moves it to b.
    Play({"Right", "Right"});
    ASSERT_EQ(Focused(), "b");

    SceneObject& window = Window("window");
    screen.Button("x", {300, 200, 100, 60}, &window);
    screen.Button("y", {500, 200, 100, 60}, &window);
    screen.Frame();
    EXPECT_EQ(Focused(), "x") << "the window's first button, at once";
    // Down and Left find nothing inside the window, the next Right goes from x to y, and the last
    // two steps leave it there.
    Play({"Down", "Left", "Right", "Right", "Down"});
    EXPECT_EQ(Focused(), "y") << "a and b lie under the backdrop";

    window.SetActive(false);
    screen.Frame();
    // The focus starts over at the first button and does not return to b, where it was before the
    // window opened.
    EXPECT_EQ(Focused(), "a");

    // A canvas sorted above the rest that blocks pointers is a window too, wherever it draws.
    engine::Canvas& overlay = screen.AddCanvas(100);
    overlay.blocksInput = true;
    // At 10 by 10 the panel hides next to nothing, so it is the canvas's blocksInput, not a
    // backdrop, that shuts out a and b.
    SceneObject& panel = screen.Element("panel", {0, 0, 10, 10}, &overlay.object());
    screen.Button("close", {400, 300, 100, 60}, &panel);
    screen.Frame();
    EXPECT_EQ(Focused(), "close");
    probe->seen.clear();
    Play({"Left", "Right"});
    EXPECT_EQ(Focused(), "close");
    EXPECT_EQ(probe->seen, (Log{"Left", "Right"})) << "no move, so the game has the keys";
}

TEST_F(UiFocusTest, ControlsOfPlayAreNeverFocusedAndLeaveTheirKeysToTheGame) {
    // Two buttons opt out of the focus and the third takes no presses, which leaves none for a
    // first key to show it on. The keys therefore go through to the game.
    UiButton& jump = screen.Button("jump", {800, 500, 100, 100});
    jump.focusable = false;
    UiButton& run = screen.Button("run", {50, 500, 100, 100});
    run.focusable = false;
    UiButton& off = screen.Button("off", {400, 500, 100, 100});
    off.SetInteractable(false);
    screen.Frame();
    Play({"Right", "Space", "Left"});
    EXPECT_EQ(Focused(), "");
    EXPECT_EQ(probe->seen, (Log{"Right", "Space", "Left"}));
    EXPECT_EQ(screen.log, Log{});
}

TEST_F(UiFocusTest, MouseAndTouchPlayersSeeNoRing) {
    screen.Button("a", {100, 100, 100, 60});
    UiButton& b = screen.Button("b", {300, 100, 100, 60});
    screen.driver.RunFrames(10);
    EXPECT_EQ(Focused(), "");
    Play({"Right", "Right"});
    ASSERT_EQ(Focused(), "b");

    screen.Tap(0, {150, 130});  // the mouse clicks a
    EXPECT_EQ(Focused(), "");
    // Drops what the tap logged, so the check below speaks for Return alone.
    screen.log.clear();
    Key("Return");  // shows the focus where it was, and presses nothing
    EXPECT_EQ(Focused(), "b");
    EXPECT_EQ(screen.log, Log{});
    b.SetInteractable(false);
    screen.Frame();
    EXPECT_EQ(Focused(), "a") << "a button that takes no press gives the focus up";
}

// ---- How it looks ---------------------------------------------------------------------------

class UiFocusLook : public UiFocusTest {
protected:
    // As large as the screen, so a position in the UI is also the pixel to read. The screen
    // belongs to a base class and exists by the time this member is built.
    UiFocusLook() : canvas(screen.engine.device().screenSize) {}
    void Draw() {
        canvas.target().Clear(Color::Black());
        screen.ui.Draw(canvas.target());
    }
    Color At(Vec2 point) const { return canvas.PixelAt(static_cast<int>(point.x), static_cast<int>(point.y)); }
    // Loose bounds for the ring's colour; the dark buttons and the black behind them fall well
    // outside.
    static bool Gold(Color c) { return c.r > 0.9f && c.g > 0.75f && c.b < 0.5f; }

    engine::OffscreenCanvas canvas;
};

TEST_F(UiFocusLook, TheFocusWearsAGoldRingAndTheMouseLightsWhatItIsOver) {
    UiButton& a = screen.Button("a", {100, 100, 100, 60});
    // A dark brown leaves room for a lit button to grow brighter by the 0.1 asked for below.
    a.object().GetComponent<engine::UiImage>()->color = {0.4f, 0.25f, 0.1f, 1};
    screen.Button("b", {300, 100, 100, 60}).object().GetComponent<engine::UiImage>()->color = {0.4f, 0.25f, 0.1f, 1};
    screen.Frame();
    const Vec2 ringLeft{94, 130};  // a few pixels left of a, on the band
    const Vec2 inA{110, 110};
    const Vec2 inB{310, 110};

    Draw();
    const Color plain = At(inA);
    EXPECT_EQ(At(ringLeft), Color::Black());

    Key("Right");
    Draw();
    EXPECT_TRUE(Gold(At(ringLeft))) << "the ring round a";
    EXPECT_GT(At(inA).r, plain.r + 0.1f) << "and a lit";
    EXPECT_EQ(At(inB), plain);

    // No frame runs between this and the drawing, so the light has to come from where the mouse is
    // when the screen is drawn.
    screen.engine.input().SetMousePosition(inB);
    Draw();
    EXPECT_GT(At(inB).r, plain.r + 0.1f) << "b lit under the mouse";
    EXPECT_TRUE(Gold(At(ringLeft))) << "a hover moves no focus";

    screen.Tap(0, inB);
    // Left on b, the mouse would keep it lit, and b could not match the plain colour at the end.
    screen.engine.input().SetMousePosition(std::nullopt);
    Draw();
    EXPECT_EQ(At(ringLeft), Color::Black()) << "a click hides the ring";
    EXPECT_EQ(At(inA), plain);
    EXPECT_EQ(At(inB), plain);
}

}  // namespace
