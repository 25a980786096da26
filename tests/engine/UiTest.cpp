/*
 * Checks the engine's UI from pointer input to painted pixels. Button, hit-test and joystick tests
 * queue pointer events on a fresh UiScreen, and nothing reacts until a frame runs, so the order of
 * queuing and frames is part of what they check; the outcome is read from the log the buttons
 * write or from the input axes. Layout tests mostly skip frames and ask for rectangles at a given
 * screen size, comparing them with figures worked out by hand. Drawing tests paint into an
 * off-screen canvas and look at single pixels. Text tests ask the font or the text component
 * directly for glyphs and line breaks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "UiScreen.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/render/SdlOffscreenCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SdlFont.h"
#include "engine/ui/TouchControls.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "engine/ui/Utf8.h"

using engine::Canvas;
using engine::Color;
using engine::Engine;
using engine::Joystick;
using engine::OffscreenCanvas;
using engine::PointerEvent;
using engine::PointerPhase;
using engine::RectF;
using engine::RectTransform;
using engine::SceneObject;
using engine::SizeI;
using engine::TextAlignment;
using engine::UiButton;
using engine::UiImage;
using engine::UiSystem;
using engine::UiText;
using engine::Vec2;

namespace {

using ui_testing::Log;
using ui_testing::UiScreen;

// Compares edge by edge with a thousandth of a pixel to spare, since scaled rectangles come out of
// float arithmetic. The trace prints the whole actual rectangle, so one failing edge still shows
// the other three.
void ExpectRect(RectF expected, RectF actual) {
    SCOPED_TRACE("actual {" + std::to_string(actual.x) + ", " + std::to_string(actual.y) + ", " +
                 std::to_string(actual.w) + ", " + std::to_string(actual.h) + "}");
    EXPECT_NEAR(expected.x, actual.x, 1e-3);
    EXPECT_NEAR(expected.y, actual.y, 1e-3);
    EXPECT_NEAR(expected.w, actual.w, 1e-3);
    EXPECT_NEAR(expected.h, actual.h, 1e-3);
}

// Spans 100 to 200 both ways, so kOn is its exact centre and kOff lies well outside it.
constexpr RectF kButtonRect{100, 100, 100, 100};
constexpr Vec2 kOn{150, 150};
constexpr Vec2 kOff{400, 400};

// Plays scripted pointer steps against one button and compares the full log. A click needs the
// press to have begun on the button and the release to happen over it; sliding off in between does
// no harm if the pointer returns. A second down from a pointer that already holds the button
// counts as a lost up: the old press is released without a click and a new one starts.
TEST(UiButtonPointer, ClicksNeedTheSamePointerDownAndUpOnTheButton) {
    struct Step {
        PointerPhase phase;
        Vec2 at;
        // False leaves the event queued, so the next step reaches the UI in the same frame; this
        // is how a whole tap is packed into one frame.
        bool newFrame;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Log expected;
    };
    using enum PointerPhase;
    const std::vector<Case> cases{
        {"press and release on it", {{Down, kOn, true}, {Up, kOn, true}}, {"b press", "b release", "b click"}},
        {"a tap inside one frame", {{Down, kOn, false}, {Up, kOn, true}}, {"b press", "b release", "b click"}},
        {"slides off and lets go", {{Down, kOn, true}, {Move, kOff, true}, {Up, kOff, true}}, {"b press", "b release"}},
        {"slides off and back", {{Down, kOn, true}, {Move, kOff, true}, {Move, kOn, true}, {Up, kOn, true}},
         {"b press", "b release", "b click"}},
        {"pressed elsewhere, let go on it", {{Down, kOff, true}, {Move, kOn, true}, {Up, kOn, true}}, {}},
        {"a hover over it", {{Move, kOn, true}}, {}},
        {"a lost up, then a tap", {{Down, kOn, true}, {Down, kOn, true}, {Up, kOn, true}},
         {"b press", "b release", "b press", "b release", "b click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, so no press or log entry carries over from the one before.
        UiScreen screen;
        screen.Button("b", kButtonRect);
        for (const Step& step : c.steps) {
            screen.Pointer(4, step.phase, step.at);
            if (step.newFrame) screen.Frame();
        }
        EXPECT_EQ(c.expected, screen.log);
    }
}

// A held button logs its press once, however many frames pass. It belongs to the pointer that
// pressed it: another pointer's tap on it changes nothing, and only the up of pointer 0 ends the
// hold.
TEST(UiButtonPointer, HoldButtonStaysPressedAcrossFramesUntilItsPointerComesUp) {
    UiScreen screen;
    UiButton& left = screen.Button("left", kButtonRect);
    screen.Down(0, kOn);
    screen.Frame();
    screen.driver.RunFrames(30);
    EXPECT_TRUE(left.pressed());
    EXPECT_EQ(Log{"left press"}, screen.log);

    // Another pointer on a held button neither presses it again nor lets it go.
    screen.Tap(1, kOn);
    EXPECT_TRUE(left.pressed());
    EXPECT_EQ(Log{"left press"}, screen.log);

    // The pointer comes up outside the button, so the log gains a release but no click.
    screen.Up(0, kOff);
    screen.Frame();
    EXPECT_FALSE(left.pressed());
    EXPECT_EQ((Log{"left press", "left release"}), screen.log);
}

// Each pointer holds its own button, so pointer 1 resting on "left" neither blocks nor is ended by
// two taps on "jump" from pointers 2 and 3. The release and click of "left" therefore come last in
// the log.
TEST(UiButtonPointer, TwoTouchesWorkTwoButtonsAtOnce) {
    UiScreen screen;
    UiButton& left = screen.Button("left", {20, 520, 100, 100});
    screen.Button("jump", {840, 520, 100, 100});
    screen.Down(1, {70, 570});
    screen.Frame();
    screen.Tap(2, {890, 570});
    EXPECT_TRUE(left.pressed());
    screen.Tap(3, {890, 570});
    screen.Up(1, {70, 570});
    screen.Frame();
    EXPECT_EQ((Log{"left press", "jump press", "jump release", "jump click", "jump press", "jump release",
                   "jump click", "left release", "left click"}),
              screen.log);
}

TEST(UiButtonPointer, DisabledButtonIgnoresPointersAndLooksDisabled) {
    UiScreen screen;
    UiButton& button = screen.Button("b", kButtonRect);
    // Written straight to the field, so the button has to notice the value when it handles input
    // and when it picks its tint.
    button.interactable = false;
    screen.Tap(0, kOn);
    EXPECT_EQ(Log{}, screen.log);
    EXPECT_EQ(button.disabledColor, button.StateTint());

    button.interactable = true;
    screen.Tap(0, kOn);
    EXPECT_EQ((Log{"b press", "b release", "b click"}), screen.log);
    // The tap has ended by now, so the tint is back to normal and not stuck on a pressed colour.
    EXPECT_EQ(button.normalColor, button.StateTint());
}

// Four ways to take a held button out of use must end alike: one release, no click, and the
// pointer no longer captured. The log is read only after a frame, so the release may come at the
// switch itself or in the frame that follows.
TEST(UiButtonPointer, SwitchingAHeldButtonOffReleasesItWithoutAClick) {
    const std::vector<std::pair<const char*, std::function<void(UiButton&)>>> ways{
        {"SetInteractable", [](UiButton& b) { b.SetInteractable(false); }},
        {"interactable field", [](UiButton& b) { b.interactable = false; }},
        {"object hidden", [](UiButton& b) { b.object().SetActive(false); }},
        {"button disabled", [](UiButton& b) { b.SetEnabled(false); }},
    };
    for (const auto& [name, switchOff] : ways) {
        SCOPED_TRACE(name);
        UiScreen screen;
        UiButton& button = screen.Button("b", kButtonRect);
        screen.Down(0, kOn);
        screen.Frame();
        switchOff(button);
        screen.Frame();
        EXPECT_EQ((Log{"b press", "b release"}), screen.log);
        EXPECT_FALSE(screen.ui.IsCaptured(0));

        // The pointer is still physically down until here. Its late up lands on the button, yet
        // must add neither a second release nor a click.
        screen.Up(0, kOn);
        screen.Frame();
        EXPECT_EQ((Log{"b press", "b release"}), screen.log);
    }
}

// The controls of play show under touch only. A key hides them: laid out nowhere, so neither
// drawn nor met by a pointer; the next pointer down, a finger's or the mouse's, brings them
// back and presses the one it lands on, in that same frame.
TEST(UiTouchControls, HideAtAKeyAndComeBackWithTheNextPointer) {
    UiScreen screen;
    SceneObject& panel = screen.Element("panel", {0, 0, 960, 640});
    panel.AddComponent<engine::TouchControls>();
    screen.Button("jump", kButtonRect, &panel);
    screen.Button("pause", {400, 0, 100, 100});  // no control of play
    // Joins the names in layout order with a space after each, so one string comparison checks
    // both which elements are laid out and their order.
    auto laidOut = [&] {
        std::string names;
        for (const engine::UiElement& element : screen.ui.Layout({960, 640})) names += element.object->name() + " ";
        return names;
    };
    EXPECT_EQ(laidOut(), "canvas panel jump pause ");
    // The second round starts from controls that the first round's tap brought back, so hiding and
    // returning is also shown to be repeatable.
    for (int pointer : {1, 0}) {
        SCOPED_TRACE(pointer);
        screen.log.clear();
        // The key must be down while a frame runs for the UI to see it; letting it go afterwards
        // does not bring the controls back.
        screen.engine.input().SetKey("Space", true);
        screen.Frame();
        screen.engine.input().SetKey("Space", false);
        // The panel goes along with its child "jump", while "pause" stays because it hangs from
        // the canvas and not from the panel.
        EXPECT_EQ(laidOut(), "canvas pause ");

        screen.Tap(pointer, kOn);
        EXPECT_EQ(screen.log, (Log{"jump press", "jump release", "jump click"}));
        EXPECT_EQ(laidOut(), "canvas panel jump pause ");
    }
}

// Every case starts with the button "under", lets cover put something over or around it, then taps
// (125, 125), a point inside it. The topmost element that accepts pointers decides the outcome: a
// button there gets the click, and a plain image swallows it.
TEST(UiHitTest, TopmostTargetTakesThePointerAndOverlaysBlockWhatIsUnder) {
    struct Case {
        const char* name;
        std::function<void(UiScreen&, UiButton& under)> cover;
        std::string clicked;  // empty: nobody
    };
    const std::vector<Case> cases{
        {"nothing over it", [](UiScreen&, UiButton&) {}, "under"},
        {"a later sibling button", [](UiScreen& s, UiButton&) { s.Button("top", kButtonRect); }, "top"},
        {"sorting order over creation order",
         [](UiScreen& s, UiButton&) {
             // Button hangs new elements from screen.canvas, so swapping that pointer chooses the
             // canvas they land on. The orders end up as -1 for "under", 0 for "top" and -2 for
             // "bottom": the canvas created last lies lowest, so creation order alone would give
             // the wrong winner.
             s.canvas->sortingOrder = -1;
             s.canvas = &s.AddCanvas(0);
             s.Button("top", kButtonRect);
             s.canvas = &s.AddCanvas(-2);
             s.Button("bottom", kButtonRect);
         },
         "top"},
        {"an icon inside the button", [](UiScreen& s, UiButton& under) {
             // Covers 120 to 140 both ways, so the tap does land on the icon. The icon has no
             // button of its own, and the click goes to the button it sits inside.
             s.Element("icon", {20, 20, 20, 20}, &under.object()).AddComponent<UiImage>();
         },
         "under"},
        {"a full-screen image on a higher canvas",
         [](UiScreen& s, UiButton&) {
             // The order must be above the first canvas's 0 for the shade to come out on top.
             s.canvas = &s.AddCanvas(1);
             s.Element("shade", {0, 0, 960, 640}).AddComponent<UiImage>();
         },
         ""},
        {"the modal's own button over its shade",
         [](UiScreen& s, UiButton&) {
             s.canvas = &s.AddCanvas(1);
             s.Element("shade", {0, 0, 960, 640}).AddComponent<UiImage>();
             // Added after the shade on the same canvas, so it lies above it, and its 120 to 140
             // span contains the tapped point.
             s.Button("ok", {120, 120, 20, 20});
         },
         "ok"},
        {"a blocking canvas with nothing at the point",
         [](UiScreen& s, UiButton&) {
             s.canvas = &s.AddCanvas(1);
             // The only element here spans 500 to 550, far from the tap, so it is the flag alone
             // that keeps the tap from "under".
             s.canvas->blocksInput = true;
             s.Button("ok", {500, 500, 50, 50});
         },
         ""},
        {"a disabled button on top", [](UiScreen& s, UiButton&) { s.Button("top", kButtonRect).interactable = false; },
         ""},
        {"a higher canvas with nothing at the point", [](UiScreen& s, UiButton&) { s.canvas = &s.AddCanvas(1); },
         "under"},
        {"an image that is not a raycast target",
         [](UiScreen& s, UiButton&) { s.Element("glow", kButtonRect).AddComponent<UiImage>().raycastTarget = false; },
         "under"},
        {"a label", [](UiScreen& s, UiButton&) { s.Element("label", kButtonRect).AddComponent<UiText>().text = "Jogar"; },
         "under"},
        {"a shade that is switched off",
         [](UiScreen& s, UiButton&) {
             s.canvas = &s.AddCanvas(1);
             s.Element("shade", {0, 0, 960, 640}).AddComponent<UiImage>();
             // Switching off the canvas object takes its child shade out of the hit test too,
             // although the shade itself stays active.
             s.canvas->object().SetActive(false);
         },
         "under"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScreen screen;
        // The button is created before cover runs, so whatever cover adds to the same parent is a
        // later sibling and lies above it.
        c.cover(screen, screen.Button("under", kButtonRect));
        screen.Tap(0, {125, 125});
        Log clicks;
        // Keeps only clicks and strips the six characters of " click", so "top click" becomes
        // "top".
        for (const std::string& entry : screen.log)
            if (entry.ends_with(" click")) clicks.push_back(entry.substr(0, entry.size() - 6));
        // An empty name has to turn into an empty log, as Log{""} would expect one click with no
        // name.
        EXPECT_EQ(c.clicked.empty() ? Log{} : Log{c.clicked}, clicks);
    }
}

// Opens a chest when its bound button is clicked.
class Chest : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "UiTestChest";
    // Makes Open callable by its name, which is how the binding in the test below refers to it.
    static void Describe(engine::TypeBuilder<Chest>& type) { type.Operation("Open", &Chest::Open); }
    void Open() { ++opened; }
    int opened = 0;
};

// Two copies of one template lie exactly on top of each other, and one tap must open only the
// upper copy's chest. The binding is made against the template's root, so it has to be redirected
// to the matching copy at instantiation; otherwise the second chest's count would stay 0.
TEST(UiButtonBinding, ClickCallsTheBoundOperationAndACopiedPanelCallsItsOwnCopy) {
    UiScreen screen;
    screen.engine.RegisterTemplate("chest panel", [](SceneObject& root) {
        // Offsets count upwards, so -100 puts the panel 100 below the canvas top. It covers 100 to
        // 300 both ways, and "open" fills its top-left 100 by 100, with kOn at the centre.
        root.AddComponent<RectTransform>().Anchor({0, 1}, {200, 200}, {100, -100});
        root.AddComponent<Chest>();
        SceneObject& open = root.CreateChild("open");
        open.AddComponent<RectTransform>().Anchor({0, 1}, {100, 100});
        open.AddComponent<UiButton>().onClickBindings.push_back({&root, "Open"});
    });
    const SceneObject& panel = *screen.engine.FindTemplate("chest panel");
    SceneObject& first = screen.engine.Instantiate(panel, {}, 0, &screen.canvas->object());
    SceneObject& second = screen.engine.Instantiate(panel, {}, 0, &screen.canvas->object());
    screen.Tap(0, kOn);  // the later panel is on top
    EXPECT_EQ(0, first.GetComponent<Chest>()->opened);
    EXPECT_EQ(1, second.GetComponent<Chest>()->opened);

    // Has to exist before the tap so that it catches what the click logs.
    engine::LogCapture log;
    // Chest describes no operation of this name. The click must then log a message naming it and
    // leave the count at 1.
    second.children()[0]->GetComponent<UiButton>()->onClickBindings[0].operation = "Close";
    screen.Tap(0, kOn);
    EXPECT_TRUE(log.Contains("Close"));
    EXPECT_EQ(1, second.GetComponent<Chest>()->opened);
}

// Changes the set of canvases between layouts and expects each result to match the scene at that
// moment, so a list of canvases kept from an earlier layout would fail here.
TEST(UiLayout, EachLayoutTakesTheCanvasesAsTheyAreThen) {
    UiScreen screen;
    auto laidOut = [&] {
        std::string names;
        for (const engine::UiElement& element : screen.ui.Layout({960, 640})) names += element.object->name() + " ";
        return names;
    };
    EXPECT_EQ("canvas ", laidOut());

    Canvas& top = screen.AddCanvas(1);
    top.object().SetName("top");
    screen.Element("badge", {0, 0, 10, 10}, &top.object());
    Canvas& bottom = screen.AddCanvas(-1);
    bottom.object().SetName("bottom");
    // Canvases come lowest sorting order first, -1, 0, 1, each followed by its own elements, which
    // is also the order from back to front.
    EXPECT_EQ("bottom canvas top badge ", laidOut());

    top.object().SetActive(false);
    EXPECT_EQ("bottom canvas ", laidOut());
    // The object stays in the scene, but without its Canvas it is no longer laid out.
    bottom.object().RemoveComponent(bottom);
    EXPECT_EQ("canvas ", laidOut());
    top.object().SetActive(true);
    top.object().SetParent(&screen.canvas->object());  // drawn with its outer canvas now
    // Once nested, "top" must appear once, within its outer canvas, and not a second time as a
    // canvas of its own.
    EXPECT_EQ("canvas top badge ", laidOut());
}

// A layout that needs its width scales by width on a screen too narrow for it, by height on
// every other.
TEST(UiLayout, ACanvasThatNeedsItsWidthShrinksOnAnUprightScreen) {
    UiScreen screen;
    // With a reference width set, the smaller of the two ratios is the scale. At 720x1280 that is
    // 720/960 = 0.75 and not 1280/640 = 2; at 2400x1080 it is 1080/640 = 1.6875 and not 2400/960 =
    // 2.5.
    screen.canvas->referenceWidth = 960;
    RectTransform& coins = screen.engine.CreateObject("coins", &screen.canvas->object()).AddComponent<RectTransform>();
    // Hangs from the top-right corner, 10 in from both edges. At scale 0.75 the left edge is 720 -
    // 7.5 - 75 = 637.5.
    coins.Anchor({1, 1}, {100, 50}, {-10, -10});
    struct Case {
        SizeI size;
        float scale;
        RectF coins;
    };
    for (const Case& c : {Case{{720, 1280}, 0.75f, {637.5f, 7.5f, 75, 37.5f}},
                          Case{{960, 640}, 1.0f, {850, 10, 100, 50}},
                          Case{{2400, 1080}, 1.6875f, {2214.375f, 16.875f, 168.75f, 84.375f}}}) {
        SCOPED_TRACE(std::to_string(c.size.w) + "x" + std::to_string(c.size.h));
        EXPECT_FLOAT_EQ(UiScaleOf(coins.object(), c.size), c.scale);
        ExpectRect(c.coins, coins.ScreenRect(c.size));
    }
}

// A canvas with a narrow arrangement: an upright screen lays it out for a second reference size,
// and each element takes the parts its narrow placement gives (the rest stay); a canvas inside
// it that has none stays as it is.
class NarrowLayout : public ::testing::Test {
protected:
    // Builds a card with a label inside it on the canvas that has a narrow arrangement, and a
    // badge on an inner canvas that has none. Each narrow placement sets a single part, so the
    // tests can see that the remaining parts keep their wide values.
    NarrowLayout() {
        Canvas& canvas = *screen.canvas;
        canvas.referenceWidth = 640;
        canvas.narrowBelowAspect = 1.0f;
        canvas.narrowReferenceWidth = 400;
        canvas.narrowReferenceHeight = 800;
        // The empty rectangle is only a placeholder, replaced by the Anchor call that follows.
        RectTransform& card = *screen.Button("card", {}).object().GetComponent<RectTransform>();
        card.Anchor({0.5f, 0.5f}, {200, 100}, {-200, 0});
        card.narrow.anchoredPosition = Vec2{0, 150};
        RectTransform& label = screen.engine.CreateObject("label", &card.object()).AddComponent<RectTransform>();
        label.Stretch(10, 10, 10, 10);
        // Stretching by 10 on each side equals a size delta of -20 both ways. The narrow -60
        // leaves 30 free at left and right, so in the 200 wide card the label shrinks from 180 to
        // 140.
        label.narrow.sizeDelta = Vec2{-60, -20};
        SceneObject& inner = screen.engine.CreateObject("inner", &canvas.object());
        inner.AddComponent<Canvas>();
        RectTransform& badge = screen.engine.CreateObject("badge", &inner).AddComponent<RectTransform>();
        badge.Anchor({0, 1}, {50, 50}, {10, -10});
        // Must have no effect: the badge answers to the inner canvas, which sets no aspect to
        // switch at.
        badge.narrow.anchoredPosition = Vec2{100, -100};
    }
    UiScreen screen;
};

// Runs sizes on both sides of the aspect limit. At 639x640 the narrow references apply, and the
// scale is the smaller of 639/400 and 640/800, so 0.8. The card's centre then sits 150 * 0.8 = 120
// above the middle, at y 200, and its top at 160. The badge scales by its own canvas, 640/640 = 1,
// and stays 50 wide.
TEST_F(NarrowLayout, AScreenBelowTheCanvasAspectTakesTheNarrowArrangement) {
    struct Case {
        SizeI size;
        float scale;
        RectF card, label, badge;
    };
    const Case cases[] = {
        {{960, 640}, 1.0f, {180, 270, 200, 100}, {190, 280, 180, 80}, {10, 10, 50, 50}},
        // Exactly square is not below 1.
        {{640, 640}, 1.0f, {20, 270, 200, 100}, {30, 280, 180, 80}, {10, 10, 50, 50}},
        {{639, 640}, 0.8f, {239.5f, 160, 160, 80}, {263.5f, 168, 112, 64}, {10, 10, 50, 50}},
        {{500, 700}, 0.875f, {162.5f, 175, 175, 87.5f}, {188.75f, 183.75f, 122.5f, 70}, {10.9375f, 10.9375f, 54.6875f, 54.6875f}},
        // The narrow reference width binds.
        {{1080, 2400}, 2.7f, {270, 660, 540, 270}, {351, 687, 378, 216}, {37.5f, 37.5f, 187.5f, 187.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.w) + "x" + std::to_string(c.size.h));
        const std::map<std::string, RectF> expected = {
            {"canvas", {0, 0, static_cast<float>(c.size.w), static_cast<float>(c.size.h)}},
            {"inner", {0, 0, static_cast<float>(c.size.w), static_cast<float>(c.size.h)}},
            {"card", c.card}, {"label", c.label}, {"badge", c.badge}};
        const auto laidOut = screen.ui.Layout(c.size);
        // Stops here on a missing or extra element, before the lookups by name below, which would
        // throw for a name not in the map.
        ASSERT_EQ(expected.size(), laidOut.size());
        for (const engine::UiElement& element : laidOut) {
            const std::string& name = element.object->name();
            SCOPED_TRACE(name);
            ExpectRect(expected.at(name), element.rect);
            // The same rectangle is asked for one object alone, so the full layout and the single
            // query have to agree on the arrangement.
            ExpectRect(expected.at(name), engine::UiRectOf(*element.object, c.size));
            // The expected scale is that of the outer canvas; the badge follows the inner one,
            // whose scale differs on narrow screens.
            if (name == "card" || name == "label") {
                EXPECT_FLOAT_EQ(c.scale, element.scale);
                EXPECT_FLOAT_EQ(c.scale, engine::UiScaleOf(*element.object, c.size));
            }
        }
    }
}

// The arrangement is chosen at each layout: a window resized to upright and back moves the
// button its taps meet, and nothing stays behind.
TEST_F(NarrowLayout, AResizedWindowSwitchesArrangementBothWays) {
    // The card's centre in each arrangement: 180 + 100 by 270 + 50 at 960x640, and 162.5 + 87.5 by
    // 175 + 43.75 at 500x700. Each point misses the card in the other arrangement, so a tap tells
    // which one is in force.
    constexpr Vec2 kWideCard{280, 320};
    constexpr Vec2 kNarrowCard{250, 218.75f};
    struct Step {
        SizeI size;
        Vec2 tap;
        bool clicks;
    };
    const Step steps[] = {
        {{960, 640}, kWideCard, true},  {{500, 700}, kWideCard, false}, {{500, 700}, kNarrowCard, true},
        {{960, 640}, kNarrowCard, false}, {{960, 640}, kWideCard, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.size.w) + "x" + std::to_string(step.size.h) + " at " +
                     std::to_string(step.tap.x) + ", " + std::to_string(step.tap.y));
        // Set before the tap, since the frames inside Tap lay out for the size the device reports
        // then.
        screen.engine.device().screenSize = step.size;
        screen.log.clear();
        screen.Tap(1, step.tap);
        EXPECT_EQ(step.clicks, std::find(screen.log.begin(), screen.log.end(), "card click") != screen.log.end());
    }
}

TEST(UiLayout, AnchoredCornersAndStretchesFitEachScreenSize) {
    UiScreen screen;
    SceneObject& canvas = screen.canvas->object();
    // Its 10 by 10 size must be ignored. The component is also needed for the ScreenRect check
    // below, which asks every laid out object for its RectTransform, the canvas included.
    canvas.AddComponent<RectTransform>().Anchor({0, 0}, {10, 10});  // a canvas covers the screen regardless
    auto place = [&](const char* name, SceneObject& parent) -> RectTransform& {
        return screen.engine.CreateObject(name, &parent).AddComponent<RectTransform>();
    };
    place("coins", canvas).Anchor({1, 1}, {100, 50}, {-10, -10});
    place("pause", canvas).Anchor({0, 1}, {60, 60}, {10, -10});
    RectTransform& panel = place("panel", canvas);
    // The arguments run left, bottom, right, top: at 960x640 the panel starts at (20, 10) and
    // measures 960 - 20 - 40 = 900 by 640 - 30 - 10 = 600.
    panel.Stretch(20, 30, 40, 10);
    // Anchored to the panel and not the screen: the panel's middle is at 20 + 450 = 470, so the
    // title starts at x 370, and 5 below the panel's top at y 15.
    place("title", panel.object()).Anchor({0.5f, 1}, {200, 40}, {0, -5});
    RectTransform& bar = place("bar", canvas);
    // Anchors at both bottom corners make the width follow the parent, with a size delta of 0
    // adding nothing. The pivot on the bottom edge lets the 80 of height grow upwards, so the bar
    // starts at 640 - 80 = 560.
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};
    bar.sizeDelta = {0, 80};

    struct Case {
        SizeI size;
        std::map<std::string, RectF> expected;
    };
    // 1080 high is 27/16 reference pixels a pixel.
    const Case cases[] = {
        {{960, 640},
         {{"canvas", {0, 0, 960, 640}},
          {"coins", {850, 10, 100, 50}},
          {"pause", {10, 10, 60, 60}},
          {"panel", {20, 10, 900, 600}},
          {"title", {370, 15, 200, 40}},
          {"bar", {0, 560, 960, 80}}}},
        {{1920, 1080},
         {{"canvas", {0, 0, 1920, 1080}},
          {"coins", {1734.375f, 16.875f, 168.75f, 84.375f}},
          {"pause", {16.875f, 16.875f, 101.25f, 101.25f}},
          {"panel", {33.75f, 16.875f, 1818.75f, 1012.5f}},
          {"title", {774.375f, 25.3125f, 337.5f, 67.5f}},
          {"bar", {0, 945, 1920, 135}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.w) + "x" + std::to_string(c.size.h));
        auto laidOut = screen.ui.Layout(c.size);
        ASSERT_EQ(c.expected.size(), laidOut.size());
        for (const engine::UiElement& element : laidOut) {
            const std::string& name = element.object->name();
            SCOPED_TRACE(name);
            ExpectRect(c.expected.at(name), element.rect);
            ExpectRect(c.expected.at(name), element.object->GetComponent<RectTransform>()->ScreenRect(c.size));
        }
    }
}

// Drawn on black into an off-screen canvas the size of the screen, one reference pixel a pixel.
class UiDraw : public ::testing::Test {
protected:
    // The screen takes the size of the off-screen canvas, and a reference height of 80 makes the
    // scale 80/80 = 1. Note the two canvases: screen.canvas holds the UI elements, while canvas
    // receives the pixels.
    UiDraw() : canvas({320, 80}) {
        screen.engine.device().screenSize = canvas.size();
        screen.canvas->referenceHeight = 80;
    }

    UiText& Label(const std::string& utf8, RectF rect) {
        auto& label = screen.Element("label", rect).AddComponent<UiText>();
        label.text = utf8;
        return label;
    }
    // Clears first, so a test may draw several times without pixels of the previous picture
    // counting as lit. It paints directly, without running a frame.
    void Draw() {
        canvas.target().Clear(Color::Black());
        screen.ui.Draw(canvas.target());
    }
    // Reads red alone, which serves labels whose colour has plenty of it. The threshold leaves out
    // the faintest edges of smoothed glyphs.
    bool Lit(int x, int y) const { return canvas.PixelAt(x, y).r > 0.1f; }

    UiScreen screen;
    OffscreenCanvas canvas;
};

TEST_F(UiDraw, CyrillicLabelPaintsTextColouredPixelsInsideItsRect) {
    const Color gold{1.0f, 0.8f, 0.0f, 1.0f};
    const RectF rect{10, 10, 300, 60};
    UiText& label = Label("Здоровье", rect);
    label.fontSize = 32;
    label.color = gold;
    label.alignment = TextAlignment::MiddleLeft;
    Draw();

    int gilded = 0;
    int litOutside = 0;
    for (int y = 0; y < canvas.size().h; ++y)
        for (int x = 0; x < canvas.size().w; ++x) {
            if (!rect.Contains(static_cast<float>(x), static_cast<float>(y))) {
                litOutside += Lit(x, y) ? 1 : 0;
                continue;
            }
            Color c = canvas.PixelAt(x, y);
            // Counts only pixels at full text colour; glyph edges blended with the black
            // background fall outside the tolerance.
            if (std::abs(c.r - gold.r) < 0.02f && std::abs(c.g - gold.g) < 0.02f && c.b < 0.02f) ++gilded;
        }
    EXPECT_GT(gilded, 100);
    EXPECT_EQ(0, litOutside);
}

TEST_F(UiDraw, ImageFillShowsItsLeftPartAndPreserveAspectCentresTheSprite) {
    auto& bar = screen.Element("bar", {0, 0, 160, 80}).AddComponent<UiImage>();
    bar.color = {1, 0, 0, 1};
    // A quarter of 160 is 40, so the bar is painted up to x 40: the probe at 20 is red and the one
    // at 60 black.
    bar.fillAmount = 0.25f;

    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = std::make_shared<engine::Texture>("green, blue", 2, 1,
                                                        std::vector<uint8_t>{0, 255, 0, 255, 0, 0, 255, 255});
    sprite->region = {0, 0, 2, 1};
    auto& flag = screen.Element("flag", {200, 0, 80, 80}).AddComponent<UiImage>();
    flag.sprite = sprite;
    flag.preserveAspect = true;  // lands in {200, 20, 80, 40}
    // Half of the fitted 80 shows, x 200 to 240, which is just the green texel. Had the whole
    // sprite been squeezed into that half, blue would begin at 220, where green is expected.
    flag.fillAmount = 0.5f;
    Draw();

    auto at = [&](int x, int y) { return canvas.PixelAt(x, y); };
    EXPECT_EQ((Color{1, 0, 0, 1}), at(20, 40));
    EXPECT_EQ(Color::Black(), at(60, 40));
    EXPECT_EQ((Color{0, 1, 0, 1}), at(220, 40));
    EXPECT_EQ(Color::Black(), at(260, 40));  // cut off, not squeezed in
    EXPECT_EQ(Color::Black(), at(220, 10));  // above the fitted picture
}

TEST(UiTextGlyphs, CyrillicAndPortugueseLettersHaveTheirOwnGlyphs) {
    // A font without them would draw the same placeholder box for each.
    const std::pair<const char*, const char*> pairs[] = {{"Ж", "Ш"}, {"ç", "õ"}, {"ã", "a"}};
    for (const auto& [one, other] : pairs) {
        SCOPED_TRACE(one);
        engine::GlyphFont& font = engine::UiFont(32);
        const auto& a = font.GlyphOf(engine::DecodeUtf8(one).front()).picture;
        const auto& b = font.GlyphOf(engine::DecodeUtf8(other).front()).picture;
        // Both pictures must exist before their pixels are compared, as the next check
        // dereferences them.
        ASSERT_TRUE(a && b);
        EXPECT_NE(a->rgba(), b->rgba());
    }
}

TEST_F(UiDraw, AlignmentPlacesTheGlyphsInTheirCornerOfTheRect) {
    const RectF rect{40, 10, 240, 60};
    UiText& label = Label("Opções", rect);
    label.fontSize = 16;
    // How far the glyphs sit from where the alignment puts them: inside the rect, and no further
    // off than the bearings and the font's line spacing account for.
    auto offBy = [](int place, int low, int high, float from, float to) {
        // Place 0 measures the gap to the near edge, 1 the distance between the two centres, and 2
        // the gap to the far edge. Glyphs from 100 to 224 in a rect from 40 to 280 are |324 - 320|
        // * 0.5 = 2 off centre.
        if (place == 0) return static_cast<float>(low) - from;
        if (place == 1) return std::abs(static_cast<float>(low + high) - (from + to)) * 0.5f;
        return to - static_cast<float>(high);
    };
    for (int i = 0; i < 9; ++i) {
        // The nine values run row by row, so i / 3 gives the row and i % 3 the column: 5 is row 1,
        // column 2, the middle right.
        label.alignment = static_cast<TextAlignment>(i);
        SCOPED_TRACE(i);
        Draw();
        // Starts as an inside-out box, so a drawing with no lit pixel leaves left above right and
        // the assertion below stops the test.
        int left = canvas.size().w, right = -1, top = canvas.size().h, bottom = -1;
        for (int y = 0; y < canvas.size().h; ++y)
            for (int x = 0; x < canvas.size().w; ++x)
                if (Lit(x, y)) {
                    left = std::min(left, x);
                    // One past the last lit pixel, so the box's far edges compare directly with
                    // rect.x + rect.w and rect.y + rect.h.
                    right = std::max(right, x + 1);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                }
        ASSERT_LT(left, right);
        float across = offBy(i % 3, left, right, rect.x, rect.x + rect.w);
        float down = offBy(i / 3, top, bottom, rect.y, rect.y + rect.h);
        // A negative gap would mean glyphs sticking out of the rect on the side they are aligned
        // to.
        EXPECT_GE(across, 0.0f);
        EXPECT_LE(across, 3.0f);
        EXPECT_GE(down, 0.0f);
        EXPECT_LE(down, 6.0f);
    }
}

TEST(UiTextWrap, LongTextBreaksAtTheRectWidthOnlyWhenWrapping) {
    UiText text;
    text.text = "Salvar o progresso da navegação";
    // A width of 0 asks for no wrapping and gives the single-line size that the wrapped layout is
    // measured against.
    const engine::TextLayout* one = text.LaidOut(16, 0);
    ASSERT_NE(nullptr, one);
    // Sizes are copied out before the second LaidOut call, so nothing depends on the first layout
    // still being there after it.
    const int lineWidth = one->size.w;
    const int lineHeight = one->size.h;
    const engine::TextLayout* wrapped = text.LaidOut(16, 120);
    ASSERT_NE(nullptr, wrapped);
    EXPECT_LE(wrapped->size.w, 120);
    EXPECT_GE(wrapped->size.h, 2 * lineHeight);
    // Confirms that the text really is too long for 120; without this the wrapped result would
    // prove little.
    EXPECT_GT(lineWidth, 120);
}

// A stick 200 reference pixels wide, 40 in from the bottom-left, on a 1920x1280 screen: two
// screen pixels a reference pixel, so its centre is at (280, 1000) and its reach 120 pixels.
class UiJoystick : public ::testing::Test {
protected:
    UiJoystick() {
        screen.engine.device().screenSize = {1920, 1280};
        SceneObject& base = screen.engine.CreateObject("stick", &screen.canvas->object());
        base.AddComponent<RectTransform>().Anchor({0, 0}, {200, 200}, {40, 40});
        stick = &base.AddComponent<Joystick>();
        knob = &screen.engine.CreateObject("knob", &base).AddComponent<RectTransform>();
        // With no offset the knob rests at the centre of the base, so its anchoredPosition is the
        // deflection itself, in reference pixels.
        knob->Anchor({0.5f, 0.5f}, {80, 80});
    }

    void ExpectAxes(float horizontal, float vertical) {
        EXPECT_NEAR(horizontal, screen.engine.input().GetAxis("Horizontal"), 1e-4);
        EXPECT_NEAR(vertical, screen.engine.input().GetAxis("Vertical"), 1e-4);
    }

    static constexpr Vec2 kCentre{280, 1000};
    UiScreen screen;
    Joystick* stick = nullptr;
    RectTransform* knob = nullptr;
};

// One pointer drags the stick to several places. The offset from the centre is divided by the
// reach and cut to length 1 with its direction kept: 60 pixels right is 60/120 = 0.5, and 1000 by
// 1000 down and right becomes about (0.707, -0.707).
TEST_F(UiJoystick, DragFeedsTheAxesWithinReachAndLettingGoCentresThem) {
    struct Drag {
        Vec2 to;
        Vec2 axes;
    };
    const float diagonal = std::sqrt(0.5f);
    const Drag drags[] = {
        {kCentre, {0, 0}},
        {kCentre + Vec2{60, 0}, {0.5f, 0}},
        {kCentre + Vec2{0, -600}, {0, 1}},  // screen y is down, the stick's is up
        {kCentre + Vec2{1000, 1000}, {diagonal, -diagonal}},
    };
    // Still queued when the first Move is added, so the first frame takes both.
    screen.Down(5, kCentre);
    for (const Drag& drag : drags) {
        SCOPED_TRACE(::testing::PrintToString(drag.to.x) + ", " + ::testing::PrintToString(drag.to.y));
        screen.Move(5, drag.to);
        screen.Frame();
        ExpectAxes(drag.axes.x, drag.axes.y);
        // The knob moves in reference pixels while the pointer moves in screen pixels: at scale 2
        // the reach of 120 is a radius of 60, so half deflection puts the knob at 30.
        EXPECT_NEAR(drag.axes.x * stick->radius, knob->anchoredPosition.x, 1e-3);
        EXPECT_NEAR(drag.axes.y * stick->radius, knob->anchoredPosition.y, 1e-3);
    }
    // Let go far outside the base, yet the stick must still see it, because the pointer has
    // belonged to it since the down.
    screen.Up(5, kCentre + Vec2{1000, 1000});
    screen.Frame();
    ExpectAxes(0, 0);
    EXPECT_EQ(Vec2{}, knob->anchoredPosition);
    EXPECT_FALSE(stick->dragging());
}

TEST_F(UiJoystick, OtherTouchesTapButtonsWithoutMovingTheStick) {
    screen.Button("jump", {760, 500, 50, 50});  // screen pixels 1520..1620 by 1000..1100

    screen.Down(1, kCentre + Vec2{60, 0});
    screen.Frame();
    screen.Down(2, {1560, 1040});
    // Stays inside the button, so the up that follows still counts as a click.
    screen.Move(2, {1580, 1060});
    screen.Frame();
    screen.Up(2, {1580, 1060});
    screen.Frame();
    EXPECT_EQ((Log{"jump press", "jump release", "jump click"}), screen.log);
    ExpectAxes(0.5f, 0);

    // A second finger on the stick does not take it over.
    screen.Down(3, kCentre + Vec2{-120, 0});
    screen.Frame();
    ExpectAxes(0.5f, 0);

    // Pointers 1 and 3 are still down. Disabling must centre the axes at once, as no frame runs
    // before they are read.
    stick->SetEnabled(false);
    ExpectAxes(0, 0);
}

}  // namespace
