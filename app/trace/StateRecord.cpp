/*
 * Turns the running game into JSON for reading back: DescribeState takes a snapshot of the whole
 * engine, DescribeObject looks closely at one object. Both build their parts as local values and
 * move them into the result, and both write positions through the same helper. The game's own
 * knowledge of the pirate comes in through GameProbe's callbacks, so the rest of the snapshot does
 * not depend on them.
 */
#include "app/trace/StateRecord.h"

#include "app/script/GameProbe.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/data/FieldTraits.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace app {
namespace {

// Two numbers in braces become a JSON array, so a point at 3, 4 is written as [3.0,4.0].
nlohmann::json Position(const engine::SceneObject& object) {
    engine::Vec2 position = object.transform().position();
    return {position.x, position.y};
}

}  // namespace

nlohmann::json DescribeState(engine::Engine& engine, const GameProbe& probe) {
    nlohmann::json record = {{"scene", engine.activeSceneName()}, {"timescale", engine.time().timeScale()}};

    // With no pirate callback, or when it returns null, the record has no "pirate" key at all,
    // rather than a null one.
    if (engine::SceneObject* pirate = probe.pirate ? probe.pirate(engine) : nullptr) {
        nlohmann::json described = {{"position", Position(*pirate)}};
        // Called with the position already filled in, so the game's details join it in the same
        // object.
        if (probe.describePirate) probe.describePirate(engine, *pirate, described);
        record["pirate"] = std::move(described);
    }

    // Starting from an empty object makes a scene without texts give {} instead of null.
    nlohmann::json texts = nlohmann::json::object();
    // Keyed by object name: when two active texts share a name, the one visited later replaces the
    // earlier.
    for (engine::UiText* text : engine.FindAll<engine::UiText>())
        if (text->isActiveAndEnabled()) texts[text->object().name()] = text->text;
    record["texts"] = std::move(texts);

    nlohmann::json fills = nlohmann::json::object();
    for (engine::UiImage* image : engine.FindAll<engine::UiImage>())
        if (image->isActiveAndEnabled()) fills[image->object().name()] = image->fillAmount;
    record["fills"] = std::move(fills);

    // The HUD and the menus live under canvases: what shows is what is active there.
    nlohmann::json ui = nlohmann::json::object();
    for (engine::Canvas* canvas : engine.FindAll<engine::Canvas>()) {
        // A canvas that is off gets no key, while an active one with nothing active under it gets
        // an empty array.
        if (!canvas->isActiveAndEnabled()) continue;
        nlohmann::json names = nlohmann::json::array();
        // Starts at the children, so the canvas does not list itself. Names go into an array,
        // which keeps duplicates.
        for (const auto& child : canvas->object().children())
            child->VisitTree([&](engine::SceneObject& object) {
                if (object.activeInHierarchy()) names.push_back(object.name());
            });
        ui[canvas->object().name()] = std::move(names);
    }
    record["ui"] = std::move(ui);
    // The keyboard's and gamepad's place among the buttons; null while it does not show.
    const engine::UiButton* focused = engine.ui().FocusedButton();
    record["focus"] = focused ? nlohmann::json(focused->object().name()) : nlohmann::json();

    nlohmann::json playing = nlohmann::json::object();
    // A source with no playing clip is left out; the clip pointer alone decides, without a check
    // of the active flag.
    for (engine::AudioSource* source : engine.FindAll<engine::AudioSource>())
        if (const engine::AudioClip* clip = source->playingClip()) playing[source->object().name()] = clip->name;
    record["playing"] = std::move(playing);

    const engine::Device& device = engine.device();
    record["device"] = {{"language", device.language},
                        {"day", device.dayOfMonth},
                        {"online", device.online},
                        {"size", {device.screenSize.w, device.screenSize.h}}};

    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : engine.prefs().All()) prefs[key] = value;
    record["prefs"] = std::move(prefs);
    return record;
}

// Works on inactive objects too, which report "active" as false.
nlohmann::json DescribeObject(const engine::SceneObject& object) {
    // An array keeps the components' order and lets two of the same type both appear.
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.components()) {
        const engine::ComponentType& type = component->type();
        nlohmann::json fields = nlohmann::json::object();
        // AsSetting gives one way to read fields of different types, so a newly registered field
        // shows up without a change here.
        for (const auto& field : type.fields) fields[field->name()] = engine::AsSetting(*field).Get(*component);
        components.push_back({{"type", type.name}, {"fields", std::move(fields)}});
    }
    return {{"name", object.name()},
            {"active", object.activeInHierarchy()},
            {"position", Position(object)},
            {"components", std::move(components)}};
}

}  // namespace app
