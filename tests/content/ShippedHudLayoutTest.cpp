#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ShippedUi.h"
#include "engine/data/JsonDocument.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TouchControls.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/level/UI.h"

namespace game {
namespace {

using engine::RectF;
using engine::SceneObject;
using engine::SizeI;
using namespace testing;

// The shipped levels' HUD.
class ShippedHud : public ShippedUi {};

// What a level's HUD may show at once, the skeleton's bar and the tutorial too: on every screen
// each piece stays on it, none covers another, and every button and the stick is a thumb wide.
// A key leaves none of the controls of play. The screenshots are kept in the build.
TEST_F(ShippedHud, NothingOverlapsOrLeavesTheScreenAndTargetsStayAThumbWide) {
    for (const char* scene : {"map1", "map2"}) {
        engine.input().SetMode(engine::InputMode::Touch);
        Play(scene);
        UI& hud = *engine.FindFirst<UI>();
        auto showEverything = [&] {
            hud.ShowSkeletonHealthbar(0.5f);
            hud.tutorial->SetActive(true);
        };
        showEverything();
        // Pieces: the HUD's own children, the controls of play standing for their panel.
        std::vector<const SceneObject*> pieces;
        std::vector<const SceneObject*> controls;
        for (const auto& child : hud.object().children()) {
            if (!child->activeSelf()) continue;
            if (!child->GetComponent<engine::TouchControls>()) {
                pieces.push_back(child.get());
                continue;
            }
            for (const auto& control : child->children()) {
                pieces.push_back(control.get());
                controls.push_back(control.get());
            }
        }
        ASSERT_FALSE(controls.empty()) << scene;
        for (SizeI screen : kScreens) {
            SCOPED_TRACE(std::string(scene) + " at " + SizeName(screen));
            engine.device().screenSize = screen;
            driver.RunFrames(1);
            showEverything();
            const engine::UiLayout layout = engine.ui().Layout(screen);
            const RectF whole{0, 0, static_cast<float>(screen.w), static_cast<float>(screen.h)};
            for (const engine::UiElement& element : layout)
                EXPECT_TRUE(Inside(element.rect, whole)) << element.object->name() << " leaves the screen";
            for (size_t i = 0; i < pieces.size(); ++i) {
                const RectF rect = RectOf(layout, *pieces[i]);
                for (size_t j = i + 1; j < pieces.size(); ++j)
                    EXPECT_FALSE(Overlap(rect, RectOf(layout, *pieces[j])))
                        << pieces[i]->name() << " covers " << pieces[j]->name();
            }
            for (const engine::UiElement& element : layout) {
                const SceneObject& object = *element.object;
                if (!object.GetComponent<engine::UiButton>() && !object.GetComponent<engine::Joystick>()) continue;
                EXPECT_GE(std::min(element.rect.w, element.rect.h), kLeastTarget) << object.name() << " is too small to touch";
            }
            // The ship level's few pieces are looked at on the two shapes of a phone.
            if (scene == std::string("map1") || screen == SizeI{2400, 1080} || screen == SizeI{1080, 2400})
                Shoot(scene, screen);
        }

        engine.input().SetKey("Right", true);
        const engine::UiLayout keys = engine.ui().Layout({960, 640});
        engine.input().SetKey("Right", false);
        for (const SceneObject* control : controls)
            EXPECT_TRUE(std::none_of(keys.begin(), keys.end(), [&](const engine::UiElement& e) { return e.object == control; }))
                << control->name() << " shows to a keyboard player";
        if (scene == std::string("map1")) Shoot(std::string(scene) + "-keys", {960, 640});
    }
}

// The rows of the panel art's planks: runs of rows between the seams (rows mostly of the seam's
// colour), as fractions of the panel's height from its top.
std::vector<std::pair<float, float>> PlankBands(const engine::ContentLibrary& library) {
    const engine::JsonDocument art = library.Load("art/hud.json");
    const auto& rows = art.Member(art.Member(art.root(), "frames"), "panel");
    std::vector<int> seams;
    for (size_t row = 0; row < rows.size(); ++row) {
        const std::string text = rows[row].get<std::string>();
        if (std::count(text.begin(), text.end(), 'l') * 2 > static_cast<long>(text.size())) seams.push_back(static_cast<int>(row));
    }
    std::vector<std::pair<float, float>> bands;
    const float height = static_cast<float>(rows.size());
    for (size_t i = 1; i < seams.size(); ++i)
        bands.emplace_back(static_cast<float>(seams[i - 1] + 1) / height, static_cast<float>(seams[i]) / height);
    return bands;
}

// Each menu of a level on every screen: its panel on the screen, its rows (title, buttons,
// pictures) inside the panel and clear of each other, each row on one plank of the panel's art,
// and its buttons a thumb tall.
TEST_F(ShippedHud, MenuRowsSitOnThePanelsPlanksOnEveryScreen) {
    const std::vector<std::pair<float, float>> planks = PlankBands(library);
    ASSERT_EQ(planks.size(), 4u);
    for (const char* scene : {"map1", "map7"}) {  // a level, and an arena with its waves
        for (const char* menu : {"PauseMenu", "WinMenu", "LoseMenu"}) {
            Play(scene);
            Object(menu).SetActive(true);
            const SceneObject& panel = *Object(menu).children().front();
            for (SizeI screen : kScreens) {
                SCOPED_TRACE(std::string(scene) + " " + menu + " at " + SizeName(screen));
                const engine::UiLayout layout = engine.ui().Layout(screen);
                const RectF board = RectOf(layout, panel);
                EXPECT_TRUE(Inside(board, {0, 0, static_cast<float>(screen.w), static_cast<float>(screen.h)}));
                std::vector<std::pair<const SceneObject*, RectF>> rows;
                for (const auto& row : panel.children())
                    if (row->activeSelf()) rows.emplace_back(row.get(), RectOf(layout, *row));
                for (size_t i = 0; i < rows.size(); ++i) {
                    const auto& [row, rect] = rows[i];
                    EXPECT_TRUE(Inside(rect, board)) << row->name() << " leaves the panel";
                    for (size_t j = i + 1; j < rows.size(); ++j)
                        EXPECT_FALSE(Overlap(rect, rows[j].second)) << row->name() << " covers " << rows[j].first->name();
                    const float top = (rect.y - board.y) / board.h;
                    const float bottom = (rect.y + rect.h - board.y) / board.h;
                    EXPECT_TRUE(std::any_of(planks.begin(), planks.end(),
                                            [&](auto plank) { return top >= plank.first && bottom <= plank.second; }))
                        << row->name() << " crosses a seam of the planks";
                    if (row->GetComponent<engine::UiButton>()) {
                        EXPECT_GE(rect.h, kLeastTarget) << row->name() << " is too small to touch";
                    }
                }
            }
            Shoot(std::string(scene) + "-" + menu, {960, 640});
            Shoot(std::string(scene) + "-" + menu, {500, 700});
        }
    }
}

// The titles of a level's menus and the labels of their buttons read well: 4.5:1 at the least
// against each pixel drawn behind them (drawn with the text switched off, to see them).
TEST_F(ShippedHud, MenuTitlesAndButtonLabelsStandOutFromWhatIsDrawnBehindThem) {
    constexpr SizeI kScreen{960, 640};
    for (const char* menu : {"PauseMenu", "WinMenu", "LoseMenu"}) {
        Play("map1");
        Object(menu).SetActive(true);
        std::vector<engine::UiText*> labels;
        for (engine::UiText* text : Object(menu).GetComponentsInChildren<engine::UiText>()) {
            const SceneObject& object = text->object();
            const bool title = object.name().ends_with("Title");
            if (title || (object.parent() && object.parent()->GetComponent<engine::UiButton>())) labels.push_back(text);
        }
        ASSERT_GE(labels.size(), 3u) << menu;
        // The labels lie apart: all are switched off for one drawing.
        const engine::UiLayout layout = engine.ui().Layout(kScreen);
        engine.device().screenSize = kScreen;
        for (engine::UiText* label : labels) label->SetEnabled(false);
        engine::OffscreenCanvas canvas(kScreen);
        engine.Paint(canvas.target());
        for (engine::UiText* label : labels) {
            SCOPED_TRACE(std::string(menu) + " " + label->object().name() + ": " + label->text);
            const RectF box = RectOf(layout, label->object());
            float worst = 21.0f;
            for (int y = static_cast<int>(box.y) + 1; y < static_cast<int>(box.y + box.h) - 1; ++y)
                for (int x = static_cast<int>(box.x) + 1; x < static_cast<int>(box.x + box.w) - 1; ++x)
                    worst = std::min(worst, Contrast(label->color, canvas.PixelAt(x, y)));
            EXPECT_GE(worst, 4.5f);
        }
    }
}

}  // namespace
}  // namespace game
