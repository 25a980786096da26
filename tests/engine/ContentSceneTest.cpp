#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/anim/AnimatorController.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentRegistration.h"
#include "engine/math/Gradient.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

class Deckhand : public Behaviour {
public:
    static constexpr const char* kTypeName = "Deckhand";
    static void Describe(TypeBuilder<Deckhand>& type) {
        type.Field("strength", &Deckhand::strength)
            .Field("mate", &Deckhand::mate)
            .Field("captain", &Deckhand::captain)
            .Field("spawn", &Deckhand::spawn)
            .Field("colors", &Deckhand::colors)
            .Field("look", &Deckhand::look)
            .Field("moves", &Deckhand::moves);
    }
    float strength = 1.0f;
    Ref<SceneObject> mate;
    Ref<Deckhand> captain;
    Ref<SceneObject> spawn;
    std::shared_ptr<const Gradient> colors;
    std::shared_ptr<const Sprite> look;
    std::shared_ptr<const AnimatorController> moves;

    float strengthAtCreate = 0.0f;
    void OnCreate() override { strengthAtCreate = strength; }
};

class ContentSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry::Instance().Register<Deckhand>();
        Write("art/crew.json", R"({"palette": {".": null, "r": "#ff0000"}, "variants": {"crew2": {"r": "#0000ff"}},
                                  "frames": {"idle0": ["r."], "idle1": [".r"]}})");
        Write("animators/crew.json", R"({"states": [{"name": "idle", "frames": ["crew/idle0", "crew/idle1"], "frameRate": 4}]})");
        Write("animators/crew2.json", R"({"base": "crew", "sheet": "crew2"})");
        Write("gradients/dusk.json", R"({"keys": [{"time": 0, "color": "#ffe08a"}, {"time": 1, "color": "#c0392b00"}]})");
        Write("templates/Skeleton.json", R"({"object": {"name": "Skeleton",
            "components": [{"type": "Deckhand", "strength": 3, "colors": "dusk", "mate": {"object": "Skeleton/Sword"}}],
            "children": [{"name": "Sword"}]}})");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void Write(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text;
    }
    void Register() { RegisterContent(engine_, library_); }

    // Apart from every other run, parallel or not.
    std::filesystem::path root_ = std::filesystem::temp_directory_path() /
                                  ("content-scene-" + std::to_string(std::random_device{}()));
    Engine engine_;
    ContentLibrary library_{root_};
};

TEST_F(ContentSceneTest, SceneFileBuildsObjectsWithSettingsAndReferences) {
    Write("scenes/harbour.json", R"({"objects": [
        {"name": "Captain", "tag": "Player", "position": [2, 3], "rotation": 90, "scale": [2, 1],
         "components": [{"type": "Deckhand", "strength": 7.5, "mate": {"object": "Lookout/Nest"},
                         "spawn": {"template": "Skeleton"}, "look": "crew2/idle1", "moves": "crew2"}],
         "children": [{"name": "Hat", "active": false}]},
        {"name": "Lookout", "children": [{"name": "Nest",
            "components": [{"type": "Deckhand", "enabled": false, "captain": {"object": "Captain", "component": "Deckhand"}}]}]},
        {"template": "Skeleton", "name": "Skeleton 1", "position": [5, 1], "components": [{"type": "Deckhand", "strength": 9}]}
    ]})");
    Register();
    engine_.LoadSceneNow("harbour");

    SceneObject* captainObject = engine_.FindObject("Captain");
    ASSERT_NE(captainObject, nullptr);
    EXPECT_EQ(captainObject->tag(), "Player");
    EXPECT_EQ(captainObject->transform().localPosition(), (Vec2{2, 3}));
    EXPECT_FLOAT_EQ(captainObject->transform().localRotation(), 90.0f);
    EXPECT_EQ(captainObject->transform().localScale(), (Vec2{2, 1}));
    EXPECT_FALSE(captainObject->children()[0]->activeSelf());

    auto* captain = captainObject->GetComponent<Deckhand>();
    SceneObject* nest = engine_.FindObject("Nest");
    ASSERT_NE(nest, nullptr);
    // Settings are in place before anything is created, forward references included.
    EXPECT_FLOAT_EQ(captain->strengthAtCreate, 7.5f);
    EXPECT_EQ(captain->mate.Get(), nest);
    EXPECT_EQ(captain->spawn.Get(), engine_.FindTemplate("Skeleton"));
    EXPECT_EQ(nest->GetComponent<Deckhand>()->captain.Get(), captain);
    EXPECT_FALSE(nest->GetComponent<Deckhand>()->enabled());

    // A variant's sprite, and a controller borrowing another's states for that variant.
    EXPECT_EQ(captain->look->name, "crew2/idle1");
    ASSERT_EQ(captain->moves->states.size(), 1u);
    EXPECT_EQ(captain->moves->states[0].clip->frames[0]->name, "crew2/idle0");
    EXPECT_EQ(library_.Get<AnimatorController>("crew")->states[0].clip->frames[0]->name, "crew/idle0");

    // The copy keeps the template's settings unless its entry sets them; its own refs point into it.
    SceneObject* skeleton = engine_.FindObject("Skeleton 1");
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->transform().position(), (Vec2{5, 1}));
    ASSERT_EQ(skeleton->GetComponents<Deckhand>().size(), 1u);
    auto* bones = skeleton->GetComponent<Deckhand>();
    EXPECT_FLOAT_EQ(bones->strength, 9.0f);
    EXPECT_EQ(bones->mate.Get(), skeleton->children()[0].get());
    EXPECT_NE(bones->colors, nullptr);
}

TEST_F(ContentSceneTest, TemplatesAndAssetsAreReadOnceAndShared) {
    Write("scenes/graveyard.json", R"({"objects": [{"template": "Skeleton", "name": "A"}, {"template": "Skeleton", "name": "B"}]})");
    Register();
    engine_.LoadSceneNow("graveyard");
    const SceneObject* skeleton = engine_.FindTemplate("Skeleton");
    auto shared = skeleton->GetComponent<Deckhand>()->colors;
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(engine_.FindObject("A")->GetComponent<Deckhand>()->colors, shared);
    EXPECT_EQ(engine_.FindObject("B")->GetComponent<Deckhand>()->colors, shared);

    // With the files gone, a reload still finds everything it read before.
    std::filesystem::remove(root_ / "templates/Skeleton.json");
    std::filesystem::remove(root_ / "gradients/dusk.json");
    engine_.LoadSceneNow("graveyard");
    EXPECT_EQ(engine_.FindTemplate("Skeleton"), skeleton);
    EXPECT_EQ(engine_.FindObject("A")->GetComponent<Deckhand>()->colors, shared);
    EXPECT_EQ(library_.Get<Gradient>("dusk"), shared);
}

TEST_F(ContentSceneTest, TemplatesMayHoldCopiesOfOtherTemplatesButNotOfThemselves) {
    Write("templates/Crew.json", R"({"object": {"children": [{"template": "Skeleton", "name": "Mate"}]}})");
    Write("templates/Loop.json", R"({"object": {"children": [{"template": "Loop"}]}})");
    Register();
    const SceneObject* crew = engine_.FindTemplate("Crew");
    ASSERT_NE(crew, nullptr);
    const SceneObject& mate = *crew->children()[0];
    EXPECT_TRUE(mate.isTemplate());
    auto* inside = mate.GetComponent<Deckhand>();
    EXPECT_EQ(inside->strengthAtCreate, 0.0f);  // never created
    EXPECT_EQ(inside->mate.Get(), mate.children()[0].get());

    SceneObject& copy = engine_.Instantiate(*crew, {});
    EXPECT_EQ(copy.children()[0]->GetComponent<Deckhand>()->mate.Get(), copy.children()[0]->children()[0].get());

    try {
        engine_.FindTemplate("Loop");
        FAIL() << "built a template inside itself";
    } catch (const ContentError& error) {
        EXPECT_STREQ(error.what(), "templates/Loop.json:1:39: the template \"Loop\" holds a copy of itself");
    }
}

TEST_F(ContentSceneTest, AFailedSceneLoadIsThrownOutOfTheFrame) {
    Write("scenes/broken.json", R"({"objects": [{"name": "A", "nonsense": 1}]})");
    Register();
    engine_.LoadScene("broken");
    EXPECT_THROW(engine_.Frame(1.0 / 60), ContentError);
}

struct BrokenScene {
    const char* label;
    const char* text;
    const char* expected;  // what() starts with this
};

class ContentSceneErrors : public ContentSceneTest, public ::testing::WithParamInterface<BrokenScene> {};

TEST_P(ContentSceneErrors, NameTheFileThePlaceAndWhatWasExpected) {
    Write("templates/Cursed.json", R"({"object": {"name": "Cursed",
        "rotation": "left"}})");
    Write("scenes/broken.json", GetParam().text);
    Register();
    try {
        engine_.LoadSceneNow("broken");
        FAIL() << "loaded";
    } catch (const ContentError& error) {
        EXPECT_EQ(std::string(error.what()).substr(0, std::string(GetParam().expected).size()), GetParam().expected)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContentSceneErrors,
    ::testing::Values(
        BrokenScene{"BadJson", "{\"objects\": [\n  {\"name\": \"A\",}]}",
                    "scenes/broken.json:2:16: expected a member name in double quotes"},
        BrokenScene{"UnknownComponentType", "{\"objects\": [\n  {\"name\": \"A\", \"components\": [\n    {\"type\": \"Deckhnd\"}]}]}",
                    "scenes/broken.json:3:14: unknown component type \"Deckhnd\"; did you mean Deckhand?"},
        BrokenScene{"UnknownField",
                    "{\"objects\": [\n  {\"name\": \"A\", \"components\": [\n    {\"type\": \"Deckhand\", \"strenght\": 2}]}]}",
                    "scenes/broken.json:3:38: Deckhand has no setting \"strenght\"; its settings are: strength, mate,"},
        BrokenScene{"WrongValueType",
                    "{\"objects\": [\n  {\"name\": \"A\", \"components\": [\n    {\"type\": \"Deckhand\", \"strength\": \"strong\"}]}]}",
                    "scenes/broken.json:3:38: Deckhand.strength: expected a number"},
        BrokenScene{"MissingTemplate", "{\"objects\": [\n  {\"template\": \"Kraken\"}]}",
                    "scenes/broken.json:2:16: no template \"Kraken\""},
        BrokenScene{"BrokenTemplate", "{\"objects\": [\n  {\"template\": \"Cursed\"}]}",
                    "templates/Cursed.json:2:21: expected a number"},
        BrokenScene{"MissingAsset",
                    "{\"objects\": [\n  {\"name\": \"A\", \"components\": [\n    {\"type\": \"Deckhand\", \"colors\": \"noon\"}]}]}",
                    "scenes/broken.json:3:36: Deckhand.colors: no gradient \"noon\": there is no gradients/noon.json"},
        BrokenScene{"MissingSprite",
                    "{\"objects\": [\n  {\"name\": \"A\", \"components\": [\n    {\"type\": \"Deckhand\", \"look\": \"crew3/idle0\"}]}]}",
                    "scenes/broken.json:3:34: Deckhand.look: no sprite \"crew3/idle0\""},
        BrokenScene{"AssetNameLeavingTheContent",
                    "{\"objects\": [\n  {\"name\": \"A\", \"components\": [\n    {\"type\": \"Deckhand\", \"colors\": \"../config\"}]}]}",
                    "scenes/broken.json:3:36: Deckhand.colors: the gradient name \"../config\" must stay inside the content folder"},
        BrokenScene{"AbsoluteAssetName",
                    "{\"objects\": [\n  {\"name\": \"A\", \"components\": [\n    {\"type\": \"Deckhand\", \"look\": \"/tmp/idle0\"}]}]}",
                    "scenes/broken.json:3:34: Deckhand.look: the sprite name \"/tmp/idle0\" must stay inside"},
        BrokenScene{"BackslashInAssetName",
                    "{\"objects\": [\n  {\"name\": \"A\", \"components\": [\n    {\"type\": \"Deckhand\", \"moves\": \"..\\\\crew\"}]}]}",
                    "scenes/broken.json:3:35: Deckhand.moves: the animator name \"..\\crew\" must stay inside"},
        BrokenScene{"BadReferencePath",
                    "{\"objects\": [\n  {\"name\": \"A\", \"components\": [\n    {\"type\": \"Deckhand\", \"mate\": {\"object\": \"A/Mast\"}}]}]}",
                    "scenes/broken.json:3:45: no object at \"A/Mast\": \"A\" has no object named \"Mast\""},
        BrokenScene{"ObjectWhereAComponentIsWanted",
                    "{\"objects\": [\n  {\"name\": \"A\", \"components\": [\n    {\"type\": \"Deckhand\", \"captain\": {\"object\": \"A\"}}]}]}",
                    "scenes/broken.json:3:37: Deckhand.captain: the reference names nothing of the right type"}),
    [](const ::testing::TestParamInfo<BrokenScene>& param) { return std::string(param.param.label); });

}  // namespace
}  // namespace engine
