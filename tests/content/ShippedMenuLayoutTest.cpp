#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ShippedUi.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/meta/UpgradePirate.h"
#include "game/shared/PirateStat.h"

namespace game {
namespace {

using engine::RectF;
using engine::SceneObject;
using engine::SizeI;
using namespace testing;

// What a player sees outside a level: a scene's page, or one of its windows opened over it.
struct Screenful {
    const char* scene;
    const char* window;               // null: the page itself
    std::vector<const char*> trees;   // laid out together: the page's canvases, or the window
};

const Screenful kScreenfuls[] = {
    {"title", nullptr, {"Title"}},
    {"title", "Settings", {"Settings"}},
    {"title", "NoticeWindow", {"NoticeWindow"}},
    {"main", nullptr, {"Menu"}},
    {"main", "UpgradeWindow", {"UpgradeWindow"}},
    {"main", "RateWindow", {"RateWindow"}},
    {"main", "StoreMenu", {"StoreMenu"}},
    {"main", "LoadingMenu", {"LoadingMenu"}},
    {"main", "DailyMenu", {"DailyMenu"}},
    {"levels", nullptr, {"WorldMap"}},
    {"port3", nullptr, {"ArenaBoard", "HUD"}},
};

bool Within(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* at = &object; at; at = at->parent())
        if (at == &ancestor) return true;
    return false;
}

std::string NameOf(const Screenful& screenful) {
    return std::string(screenful.scene) + (screenful.window ? std::string("-") + screenful.window : "");
}

// The shipped menus, their windows opened one at a time, with the longest message each shows.
class ShippedMenuLayout : public ShippedUi {
protected:
    void Open(const Screenful& screenful, const std::string& language = "en") {
        engine.device().language = language;
        engine.input().SetMode(engine::InputMode::Touch);
        Play(screenful.scene);
        const bool roster = screenful.scene == std::string("main");
        // A new player's reward of the day opens over the menu by itself: the page is seen without it.
        if (roster) Object("DailyMenu").SetActive(false);
        if (!screenful.window) {
            // At a pirate not bought yet, so that his price shows too.
            if (roster) Object("NextButton").GetComponent<engine::UiButton>()->Click();
            return;
        }
        const std::string window = screenful.window;
        if (window == "UpgradeWindow") {
            engine.FindFirst<UpgradePirate>()->Upgrade(static_cast<int>(PirateStat::SpecialDamage));
            return;
        }
        Object(window).SetActive(true);
        if (window == "NoticeWindow")
            Object("NoticeText").GetComponent<engine::UiText>()->SetText(
                "Saved progress could not be read. It was kept as prefs.json.damaged-20261224-101112; a new game was started.");
    }
    // The laid out objects of the screenful's trees.
    std::vector<engine::UiElement> Shown(const Screenful& screenful, SizeI screen) {
        std::vector<engine::UiElement> shown;
        std::vector<const SceneObject*> roots;
        for (const char* name : screenful.trees) roots.push_back(&Object(name));
        for (const engine::UiElement& element : engine.ui().Layout(screen))
            if (std::any_of(roots.begin(), roots.end(), [&](const SceneObject* root) { return Within(*element.object, *root); }))
                shown.push_back(element);
        return shown;
    }
};

// Buttons, and the texts that are not a button's own label.
std::vector<engine::UiElement> Pieces(const std::vector<engine::UiElement>& shown) {
    std::vector<engine::UiElement> pieces;
    for (const engine::UiElement& element : shown) {
        const SceneObject& object = *element.object;
        if (object.GetComponent<engine::UiButton>()) {
            pieces.push_back(element);
            continue;
        }
        const engine::UiText* text = object.GetComponent<engine::UiText>();
        if (!text || text->text.empty()) continue;
        const bool label = std::any_of(shown.begin(), shown.end(), [&](const engine::UiElement& button) {
            return button.object->GetComponent<engine::UiButton>() && Within(object, *button.object) &&
                   Inside(element.rect, button.rect);
        });
        if (!label) pieces.push_back(element);
    }
    return pieces;
}

// In each language its labels are looked at in.
class ShippedMenuLayoutIn : public ShippedMenuLayout, public ::testing::WithParamInterface<const char*> {};

// On every screen shape each menu and window stays on the screen, a window's parts stay inside
// its panel, no button or text covers another, and every button is a thumb wide. The screenshots
// are kept in the build; in Russian, whose labels are longer, at the narrowest screen; the roster
// page, which changes its arrangement with the screen's shape, at every screen in both.
TEST_P(ShippedMenuLayoutIn, NothingOverlapsOrLeavesTheScreenAndTargetsStayAThumbWide) {
    const std::string language = GetParam();
    for (const Screenful& screenful : kScreenfuls) {
        Open(screenful, language);
        for (SizeI screen : kScreens) {
            SCOPED_TRACE(NameOf(screenful) + " in " + language + " at " + SizeName(screen));
            const std::vector<engine::UiElement> shown = Shown(screenful, screen);
            ASSERT_FALSE(shown.empty());
            for (const engine::UiElement& element : shown)
                EXPECT_TRUE(Inside(element.rect, WholeScreen(screen))) << element.object->name() << " leaves the screen";
            if (screenful.window) {
                const SceneObject& panel = *Object(screenful.window).children().front();
                const RectF board = RectOf(shown, panel);
                for (const engine::UiElement& element : shown) {
                    if (element.object == &panel || !Within(*element.object, panel)) continue;
                    EXPECT_TRUE(Inside(element.rect, board)) << element.object->name() << " leaves the window";
                }
            }
            const std::vector<engine::UiElement> pieces = Pieces(shown);
            for (size_t i = 0; i < pieces.size(); ++i) {
                const SceneObject& object = *pieces[i].object;
                if (object.GetComponent<engine::UiButton>()) {
                    EXPECT_GE(std::min(pieces[i].rect.w, pieces[i].rect.h), kLeastTarget)
                        << object.name() << " is too small to touch";
                }
                for (size_t j = i + 1; j < pieces.size(); ++j) {
                    const SceneObject& other = *pieces[j].object;
                    if (Within(object, other) || Within(other, object)) continue;
                    EXPECT_FALSE(Overlap(pieces[i].rect, pieces[j].rect)) << object.name() << " covers " << other.name();
                }
            }
            const bool narrowest = screen == SizeI{500, 700};
            const bool looked = narrowest || screen == SizeI{960, 640};
            const bool rearranged = screenful.scene == std::string("main") && !screenful.window;
            if (rearranged || (language == "en" ? looked : narrowest)) Shoot(NameOf(screenful) + "-" + language, screen);
        }
    }
}

// The titles of the menus, and the texts written straight on a window's panel, read well: 4.5:1
// at the least against each pixel drawn behind them (drawn with those texts switched off).
TEST_F(ShippedMenuLayout, TitlesAndPanelTextsStandOutFromWhatIsDrawnBehindThem) {
    constexpr SizeI kScreen{960, 640};
    int measured = 0;
    for (const Screenful& screenful : kScreenfuls) {
        Open(screenful);
        std::vector<std::pair<engine::UiText*, RectF>> found;
        for (const engine::UiElement& piece : Pieces(Shown(screenful, kScreen))) {
            const SceneObject& object = *piece.object;
            engine::UiText* text = object.GetComponent<engine::UiText>();
            const bool onPanel = screenful.window && object.parent() == Object(screenful.window).children().front().get();
            if (text && (onPanel || object.name().ends_with("Title"))) found.emplace_back(text, piece.rect);
        }
        engine.device().screenSize = kScreen;
        for (auto& [text, box] : found) text->SetEnabled(false);
        engine::OffscreenCanvas canvas(kScreen);
        engine.Paint(canvas.target());
        for (auto& [text, box] : found) {
            SCOPED_TRACE(NameOf(screenful) + " " + text->object().name() + ": " + text->text);
            float worst = 21.0f;
            for (int y = static_cast<int>(box.y) + 1; y < static_cast<int>(box.y + box.h) - 1; ++y)
                for (int x = static_cast<int>(box.x) + 1; x < static_cast<int>(box.x + box.w) - 1; ++x)
                    worst = std::min(worst, Contrast(text->color, canvas.PixelAt(x, y)));
            EXPECT_GE(worst, 4.5f);
            ++measured;
        }
    }
    EXPECT_GE(measured, 12);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedMenuLayoutIn, ::testing::Values("en", "ru"));

}  // namespace
}  // namespace game
