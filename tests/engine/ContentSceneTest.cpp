/*
 * Tests building scenes, templates and assets from JSON content files, and the messages given when
 * those files are wrong. Each test writes its files into a temporary folder, calls Register() to
 * connect the library to the engine, and then loads a scene or asks for a template by name. The
 * objects that come out are inspected mainly through Deckhand, a behaviour whose fields and
 * operations cover the settings, references and button arguments under test. The parameterised
 * part at the end loads one faulty scene per case and compares the start of the message with the
 * expected text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentRegistration.h"
#include "engine/math/Gradient.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiButton.h"

namespace engine {
namespace {

// Has a field for each kind of setting value the tests fill in on it: a number, references to an
// object, a component and a template, a shared gradient, sprite and animator controller, and a
// list of references. The operations differ in their argument: none, bool, int, string and object.
class Deckhand : public Behaviour {
public:
    static constexpr const char* kTypeName = "Deckhand";
    // The strings given here are what content files write, as setting keys and operation names.
    // The order matters too: the UnknownField case expects the message to list the settings
    // starting with strength, mate.
    static void Describe(TypeBuilder<Deckhand>& type) {
        type.Field("strength", &Deckhand::strength)
            .Field("mate", &Deckhand::mate)
            .Field("captain", &Deckhand::captain)
            .Field("spawn", &Deckhand::spawn)
            .Field("colors", &Deckhand::colors)
            .Field("look", &Deckhand::look)
            .Field("moves", &Deckhand::moves)
            .Field("crew", &Deckhand::crew)
            .Operation("Salute", &Deckhand::Salute)
            .Operation("Hoist", &Deckhand::Hoist)
            .Operation("Haul", &Deckhand::Haul)
            .Operation("Hail", &Deckhand::Hail)
            .Operation("Board", &Deckhand::Board);
    }
    float strength = 1.0f;
    Ref<SceneObject> mate;
    Ref<Deckhand> captain;
    Ref<SceneObject> spawn;
    std::shared_ptr<const Gradient> colors;
    std::shared_ptr<const Sprite> look;
    std::shared_ptr<const AnimatorController> moves;
    std::vector<Ref<SceneObject>> crew;
    void Salute() {}
    // What the bound buttons handed over, in order.
    void Hoist(bool up) { heard.push_back(up ? "hoist up" : "hoist down"); }
    void Haul(int rope) { heard.push_back("haul " + std::to_string(rope)); }
    void Hail(const std::string& ship) { heard.push_back("hail " + ship); }
    // A Ref that points at nothing is recorded as "board nothing" rather than dereferenced for its
    // name.
    void Board(Ref<SceneObject> ship) { heard.push_back(ship ? "board " + ship->name() : "board nothing"); }
    std::vector<std::string> heard;

    // Stays 0 for a component whose OnCreate() never ran, which is how a test tells a template's
    // component from a created one.
    float strengthAtCreate = 0.0f;
    // Copies the setting at creation time. Had the settings been filled in afterwards, this would
    // hold the default 1 instead of the file's value.
    void OnCreate() override { strengthAtCreate = strength; }
};

class ContentSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry::Instance().Register<Deckhand>();
        // Each character of a frame row is a palette key. The variant crew2 redefines only r, from
        // red to blue, and gives a second set of sprites from the same frames: crew/idle0 and
        // crew2/idle0 can both be asked for, though no art/crew2.json is written.
        Write("art/crew.json", R"({"palette": {".": null, "r": "#ff0000"}, "variants": {"crew2": {"r": "#0000ff"}},
                                  "frames": {"idle0": ["r."], "idle1": [".r"]}})");
        Write("animators/crew.json", R"({"states": [{"name": "idle", "frames": ["crew/idle0", "crew/idle1"], "frameRate": 4}]})");
        // Lists no states of its own: it takes those of the controller crew, with the frames
        // looked up under crew2, so crew/idle0 becomes crew2/idle0.
        Write("animators/crew2.json", R"({"base": "crew", "sheet": "crew2"})");
        Write("animators/salute.json", R"({"states": [{"name": "salute", "frames": ["crew/idle0"], "frameRate": 4,
            "events": [{"frame": 0, "operation": "Salute"}]}]})");
        Write("lists/watch.json", R"([{"template": "Skeleton"}, {"template": "Skeleton"}])");
        Write("gradients/dusk.json", R"({"keys": [{"time": 0, "color": "#ffe08a"}, {"time": 1, "color": "#c0392b00"}]})");
        // The mate path starts at the template's own root. Copies may get other names, such as
        // "Skeleton 1", and their mate still has to reach their own Sword, so the reference has to
        // follow the copy and not the written name.
        Write("templates/Skeleton.json", R"({"object": {"name": "Skeleton",
            "components": [{"type": "Deckhand", "strength": 3, "colors": "dusk", "mate": {"object": "Skeleton/Sword"}}],
            "children": [{"name": "Sword", "depth": 2}]}})");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Creates the folders on the way and replaces a file that is already there. The temporary
    // stream closes at the end of the statement, so the text is in the file before the next line
    // runs.
    void Write(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text;
    }
    // Called by each test once its files are written, and before the first scene load or template
    // lookup.
    void Register() { RegisterContent(engine_, library_); }

    // Apart from every other run, parallel or not.
    std::filesystem::path root_ = std::filesystem::temp_directory_path() /
                                  ("content-scene-" + std::to_string(std::random_device{}()));
    Engine engine_;
    ContentLibrary library_{root_};
};

TEST_F(ContentSceneTest, SceneFileBuildsObjectsWithSettingsAndReferences) {
    // Captain refers to Nest, which comes later in the file, and Nest refers back to Captain's
    // Deckhand, so no order of the objects would let every reference be resolved while reading.
    // The last entry copies Skeleton under a new name and sets only strength on its Deckhand.
    Write("scenes/harbour.json", R"({"objects": [
        {"name": "Captain", "tag": "Player", "position": [2, 3], "depth": -10, "rotation": 90, "scale": [2, 1],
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
    // Depth adds up the chain.
    EXPECT_FLOAT_EQ(captainObject->children()[0]->transform().depth(), -10.0f);

    auto* captain = captainObject->GetComponent<Deckhand>();
    SceneObject* nest = engine_.FindObject("Nest");
    ASSERT_NE(nest, nullptr);
    // Settings are in place before anything is created, forward references included.
    EXPECT_FLOAT_EQ(captain->strengthAtCreate, 7.5f);
    EXPECT_EQ(captain->mate.Get(), nest);
    // The setting holds the template object itself, not a copy of it.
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
    // The entry's Deckhand was merged into the one the template has. A count of 2 would mean it
    // had been added next to it.
    ASSERT_EQ(skeleton->GetComponents<Deckhand>().size(), 1u);
    auto* bones = skeleton->GetComponent<Deckhand>();
    EXPECT_FLOAT_EQ(bones->strength, 9.0f);
    EXPECT_EQ(bones->mate.Get(), skeleton->children()[0].get());
    EXPECT_NE(bones->colors, nullptr);
    EXPECT_FLOAT_EQ(skeleton->children()[0]->transform().depth(), 2.0f);
}

TEST_F(ContentSceneTest, TemplatesAndAssetsAreReadOnceAndShared) {
    Write("scenes/graveyard.json", R"({"objects": [{"template": "Skeleton", "name": "A"}, {"template": "Skeleton", "name": "B"}]})");
    Register();
    engine_.LoadSceneNow("graveyard");
    const SceneObject* skeleton = engine_.FindTemplate("Skeleton");
    // Compared by pointer below: equal pointers mean one Gradient object is shared, where equal
    // colours could also come from a second read.
    auto shared = skeleton->GetComponent<Deckhand>()->colors;
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(engine_.FindObject("A")->GetComponent<Deckhand>()->colors, shared);
    EXPECT_EQ(engine_.FindObject("B")->GetComponent<Deckhand>()->colors, shared);

    // With the files gone, a reload still finds everything it read before.
    std::filesystem::remove(root_ / "templates/Skeleton.json");
    std::filesystem::remove(root_ / "gradients/dusk.json");
    // The library is the same one, so it answers from what it holds; reading either deleted file
    // again would fail.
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

    // The copy goes through two levels: crew's child Mate, then Mate's child Sword. The reference
    // must land on the new Sword, not on the template's.
    SceneObject& copy = engine_.Instantiate(*crew, {});
    EXPECT_EQ(copy.children()[0]->GetComponent<Deckhand>()->mate.Get(), copy.children()[0]->children()[0].get());

    try {
        // This must end in an error: building Loop needs a copy of Loop, which would need another,
        // without end.
        engine_.FindTemplate("Loop");
        FAIL() << "built a template inside itself";
    } catch (const ContentError& error) {
        EXPECT_STREQ(error.what(), "templates/Loop.json:1:39: the template \"Loop\" holds a copy of itself");
    }
}

// Brute copies Skeleton, Chief copies Brute: each level overrides settings and children by
// name, and a scene copy of Chief overrides once more.
TEST_F(ContentSceneTest, TemplatesBuildOnTemplatesOverridingSettingsAndChildren) {
    // Sword has the name of Skeleton's child, so that child is changed in place: it gets a
    // position and a Deckhand it did not have. Shield matches nothing and is added.
    Write("templates/Brute.json", R"({"object": {"template": "Skeleton", "name": "Brute",
        "components": [{"type": "Deckhand", "strength": 5}],
        "children": [{"name": "Sword", "position": [1, 0], "components": [{"type": "Deckhand", "strength": 2}]},
                     {"name": "Shield"}]}})");
    // Gives no name, so the template found as Chief has a root named Brute. Its Sword entry only
    // adds Gem; the position and the Deckhand come down from Brute.
    Write("templates/Chief.json", R"({"object": {"template": "Brute",
        "children": [{"name": "Sword", "children": [{"name": "Gem"}]}]}})");
    // The two child entries look alike but act differently: the plain Shield entry changes the
    // child of that name, while the entry with a template adds a new child, even though a Sword is
    // already there.
    Write("scenes/camp.json", R"({"objects": [{"template": "Chief", "name": "Boss", "position": [4, 0],
        "children": [{"name": "Shield", "active": false}, {"template": "Skeleton", "name": "Sword"}]}]})");
    Register();

    const SceneObject* chief = engine_.FindTemplate("Chief");
    ASSERT_NE(chief, nullptr);
    EXPECT_EQ(chief->name(), "Brute");
    ASSERT_EQ(chief->GetComponents<Deckhand>().size(), 1u);
    // Skeleton's strength of 3 is overridden by Brute's 5, and Chief says nothing, so 5 stays.
    // Only Skeleton sets colors, which passes through both levels.
    auto* own = chief->GetComponent<Deckhand>();
    EXPECT_FLOAT_EQ(own->strength, 5.0f);  // Brute's
    EXPECT_NE(own->colors, nullptr);       // Skeleton's
    ASSERT_EQ(chief->children().size(), 2u) << "Sword filled, Shield added";
    const SceneObject& sword = *chief->children()[0];
    EXPECT_EQ(own->mate.Get(), &sword) << "a copied root's refs point into the copy";
    EXPECT_EQ(sword.name(), "Sword");
    EXPECT_EQ(sword.transform().localPosition(), (Vec2{1, 0})) << "kept, since Chief does not move it";
    ASSERT_EQ(sword.GetComponents<Deckhand>().size(), 1u);
    EXPECT_FLOAT_EQ(sword.GetComponent<Deckhand>()->strength, 2.0f);
    ASSERT_EQ(sword.children().size(), 1u);
    EXPECT_EQ(sword.children()[0]->name(), "Gem");
    EXPECT_EQ(chief->children()[1]->name(), "Shield");

    engine_.LoadSceneNow("camp");
    SceneObject* boss = engine_.FindObject("Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->transform().position(), (Vec2{4, 0}));
    ASSERT_EQ(boss->children().size(), 3u) << "a copy entry of the same name adds a child";
    EXPECT_EQ(boss->children()[0]->children()[0]->name(), "Gem");
    EXPECT_FALSE(boss->children()[1]->activeSelf());
    EXPECT_EQ(boss->children()[2]->children()[0]->name(), "Sword") << "the added copy of Skeleton";
    // Boss now has two children named Sword. The reference stays with the first, the one that came
    // with the copied Chief, and is not looked up again by name.
    EXPECT_EQ(boss->GetComponent<Deckhand>()->mate.Get(), boss->children()[0].get());
}

TEST_F(ContentSceneTest, ATemplateThatLeadsBackToItselfIsRefusedWhereTheRoundStarts) {
    Write("templates/A.json", "{\"object\": {\n  \"template\": \"B\"}}");
    Write("templates/B.json", R"({"object": {"template": "C"}})");
    // The round goes through both kinds of use: A builds on B and B on C, while C holds A as a
    // child. The message names the start, A, and then the templates passed on the way, B and C.
    Write("templates/C.json", R"({"object": {"name": "C", "children": [{"template": "A"}]}})");
    Register();
    try {
        engine_.FindTemplate("A");
        FAIL() << "built a round of templates";
    } catch (const ContentError& error) {
        EXPECT_STREQ(error.what(), "templates/A.json:2:15: the template \"A\" leads back to itself through B, C");
    }
}

// Names are checked once the whole file is built: a binding may point forward at a copy whose
// operation comes from a component its entry adds, and an animator's events may be handled by a
// behaviour listed after it. A list stands in for a setting's value.
TEST_F(ContentSceneTest, NamesAreCheckedAgainstTheWholeFile) {
    // Has no components, so a Crate has the operation Salute only where an entry adds a Deckhand.
    Write("templates/Crate.json", R"({"object": {"name": "Crate"}})");
    // Button binds to Crate before Crate has been read, and the Animator, whose controller calls
    // Salute on frame 0, stands before the Deckhand that handles it. Checking names as each entry
    // is read would refuse both.
    Write("scenes/deck.json", R"({"objects": [
        {"name": "Button", "components": [{"type": "UiButton",
            "onClickBindings": [{"target": {"object": "Crate"}, "operation": "Salute"}]}]},
        {"template": "Crate", "components": [{"type": "Animator", "controller": "salute"},
                                             {"type": "SpriteRenderer", "sortingLayer": "Effects"},
                                             {"type": "Deckhand", "crew": {"list": "watch"}}]}
    ]})");
    Register();
    engine_.LoadSceneNow("deck");
    auto* crate = engine_.FindObject("Crate")->GetComponent<Deckhand>();
    ASSERT_EQ(crate->crew.size(), 2u);
    EXPECT_EQ(crate->crew[1].Get(), engine_.FindTemplate("Skeleton"));
}

TEST_F(ContentSceneTest, ButtonsHandTheOperationTheArgumentTheirBindingGives) {
    // The bindings run in the order listed. Their targets are written as Deck, the template root's
    // name, though the scene's copies are called Bow and Stern. Orders is the second child, hence
    // children()[1] below.
    Write("templates/Deck.json", R"({"object": {"name": "Deck", "components": [{"type": "Deckhand"}],
        "children": [{"name": "Mast"}, {"name": "Orders", "components": [{"type": "UiButton", "onClickBindings": [
            {"target": {"object": "Deck"}, "operation": "Salute"},
            {"target": {"object": "Deck"}, "operation": "Hoist", "argument": false},
            {"target": {"object": "Deck"}, "operation": "Haul", "argument": -3},
            {"target": {"object": "Deck"}, "operation": "Hail", "argument": "https://example.org/ahoy"},
            {"target": {"object": "Deck"}, "operation": "Board", "argument": {"object": "Deck/Mast"}}]}]}]}})");
    Write("scenes/fleet.json", R"({"objects": [{"template": "Deck", "name": "Bow"}, {"template": "Deck", "name": "Stern"}]})");
    Register();
    engine_.LoadSceneNow("fleet");
    SceneObject& stern = *engine_.FindObject("Stern");
    // Five bindings run but only four entries are expected, as Salute() records nothing.
    stern.children()[1]->GetComponent<UiButton>()->Click();
    // Each copy's button hands over the copy's own object.
    EXPECT_EQ(stern.GetComponent<Deckhand>()->heard,
              (std::vector<std::string>{"hoist down", "haul -3", "hail https://example.org/ahoy", "board Mast"}));
    // Bow came from the same template, so an entry here would mean that Stern's bindings had
    // reached the wrong copy.
    EXPECT_TRUE(engine_.FindObject("Bow")->GetComponent<Deckhand>()->heard.empty());
    // Index 4 is the fifth binding, Board. The text "board Mast" would read the same for Bow's
    // Mast, so the pointer is compared as well.
    const UiBinding& board = stern.children()[1]->GetComponent<UiButton>()->onClickBindings[4];
    EXPECT_EQ(std::get<Ref<SceneObject>>(board.argument).Get(), stern.children()[0].get());
}

TEST_F(ContentSceneTest, AFailedSceneLoadIsThrownOutOfTheFrame) {
    Write("scenes/broken.json", R"({"objects": [{"name": "A", "nonsense": 1}]})");
    Register();
    // Only asks for the load. An exception thrown here would fall outside EXPECT_THROW and fail
    // the test; it has to come from the Frame() that follows.
    engine_.LoadScene("broken");
    EXPECT_THROW(engine_.Frame(1.0 / 60), ContentError);
}

struct BrokenScene {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* label;
    // Written as scenes/broken.json. The line breaks in it are part of the case, since they decide
    // the line and column in expected.
    const char* text;
    const char* expected;  // what() starts with this
};

class ContentSceneErrors : public ContentSceneTest, public ::testing::WithParamInterface<BrokenScene> {};

TEST_P(ContentSceneErrors, NameTheFileThePlaceAndWhatWasExpected) {
    Write("templates/Cursed.json", R"({"object": {"name": "Cursed",
        "rotation": "left"}})");
    Write("templates/Hailer.json", "{\"object\": {\"name\": \"Hailer\", \"components\": [{\"type\": \"Deckhand\"},\n"
                                   "  {\"type\": \"UiButton\", \"onClickBindings\": [{\"target\": {\"object\": \"Hailer\"}, "
                                   "\"operation\": \"Salut\"}]}]}}");
    Write("animators/wave.json", "{\"states\": [{\"name\": \"wave\", \"frames\": [\"crew/idle0\"], \"frameRate\": 4,\n"
                                 "  \"events\": [{\"frame\": 0, \"operation\": \"Wave\"}]}]}");
    Write("lists/odd.json", "[{\"template\": \"Skeleton\"},\n \"Skeleton\", {\"template\": \"Skeletn\"}]");
    Write("scenes/broken.json", GetParam().text);
    Register();
    try {
        engine_.LoadSceneNow("broken");
        FAIL() << "loaded";
    } catch (const ContentError& error) {
        // Compares only as many characters as expected has, so a case can leave off the tail of a
        // message, such as a long list of settings. A message shorter than that is compared whole
        // and fails.
        EXPECT_EQ(std::string(error.what()).substr(0, std::string(GetParam().expected).size()), GetParam().expected)
            << error.what();
    }
}

// Lines and columns count from 1, so adding a character before a fault moves its number. Often the
// column is that of the offending value: in BadReferencePath, 45 is the quote that opens "A/Mast".
// An unknown setting is also reported at its value: strenght starts at column 26, but 38 is
// expected, where the 2 stands. A syntax error points at what was found instead, so 2:16 in
// BadJson is the brace after the trailing comma. A binding without a target is reported at its own
// opening brace, 3:5.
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
                    "scenes/broken.json:3:37: Deckhand.captain: the reference names nothing of the right type"},
        BrokenScene{"NarrowPlacementPart",
                    "{\"objects\": [\n  {\"name\": \"A\", \"components\": [\n    {\"type\": \"RectTransform\", "
                    "\"narrow\": {\"pivot\": [0, 1], \"position\": [0, 1]}}]}]}",
                    "scenes/broken.json:3:71: RectTransform.narrow: a placement has anchorMin, anchorMax, pivot, "
                    "sizeDelta and anchoredPosition, not \"position\""},
        // Names checked once the file is built.
        BrokenScene{"ButtonOperation",
                    "{\"objects\": [\n  {\"name\": \"A\", \"components\": [{\"type\": \"Deckhand\"}, {\"type\": \"UiButton\",\n"
                    "    \"onClickBindings\": [{\"target\": {\"object\": \"A\"}, \"operation\": \"Salute\"},\n"
                    "                        {\"target\": {\"object\": \"A\"}, \"operation\": \"Slaute\"}]}]}]}",
                    "scenes/broken.json:4:66: UiButton.onClickBindings: no behaviour on \"A\" has the operation "
                    "\"Slaute\"; did you mean Salute?"},
        BrokenScene{"ButtonOperationInATemplate", "{\"objects\": [{\"template\": \"Hailer\"}]}",
                    "templates/Hailer.json:2:90: UiButton.onClickBindings: no behaviour on \"Hailer\" has the operation "
                    "\"Salut\"; did you mean Salute?"},
        BrokenScene{"ButtonArgumentOfTheWrongKind",
                    "{\"objects\": [\n  {\"name\": \"A\", \"components\": [{\"type\": \"Deckhand\"}, {\"type\": \"UiButton\",\n"
                    "    \"onClickBindings\": [{\"target\": {\"object\": \"A\"}, \"operation\": \"Haul\", \"argument\": true}]}]}]}",
                    "scenes/broken.json:3:66: UiButton.onClickBindings: the operation \"Haul\" on \"A\" takes an integer "
                    "as its \"argument\", not true or false"},
        BrokenScene{"ButtonArgumentMissing",
                    "{\"objects\": [\n  {\"name\": \"A\", \"components\": [{\"type\": \"Deckhand\"}, {\"type\": \"UiButton\",\n"
                    "    \"onClickBindings\": [{\"target\": {\"object\": \"A\"}, \"operation\": \"Board\"}]}]}]}",
                    "scenes/broken.json:3:66: UiButton.onClickBindings: the operation \"Board\" on \"A\" takes an object "
                    "as its \"argument\", not nothing"},
        BrokenScene{"ButtonArgumentGivenToAnOperationWithoutOne",
                    "{\"objects\": [\n  {\"name\": \"A\", \"components\": [{\"type\": \"Deckhand\"}, {\"type\": \"UiButton\",\n"
                    "    \"onClickBindings\": [{\"target\": {\"object\": \"A\"}, \"operation\": \"Salute\", \"argument\": 2}]}]}]}",
                    "scenes/broken.json:3:66: UiButton.onClickBindings: the operation \"Salute\" on \"A\" takes nothing "
                    "as its \"argument\", not an integer"},
        BrokenScene{"ButtonArgumentNoKindOfValue",
                    "{\"objects\": [\n  {\"name\": \"A\", \"components\": [{\"type\": \"Deckhand\"}, {\"type\": \"UiButton\",\n"
                    "    \"onClickBindings\": [{\"target\": {\"object\": \"A\"}, \"operation\": \"Haul\", \"argument\": 2.5}]}]}]}",
                    "scenes/broken.json:3:86: UiButton.onClickBindings: expected an argument: true or false, an integer"},
        BrokenScene{"BindingWithoutTarget",
                    "{\"objects\": [\n  {\"name\": \"A\", \"components\": [{\"type\": \"UiButton\", \"onPressBindings\": [\n"
                    "    {\"operation\": \"Salute\"}]}]}]}",
                    "scenes/broken.json:3:5: UiButton.onPressBindings: a binding needs a target"},
        BrokenScene{"AnimatorEvent",
                    "{\"objects\": [\n  {\"name\": \"A\", \"components\": [{\"type\": \"Deckhand\"},\n"
                    "    {\"type\": \"Animator\", \"controller\": \"wave\"}]}]}",
                    "scenes/broken.json:3:40: Animator.controller: the state \"wave\" of animator \"wave\", frame 0: "
                    "no behaviour on \"A\" has the operation \"Wave\""},
        BrokenScene{"SortingLayer",
                    "{\"objects\": [\n  {\"name\": \"A\", \"components\": [\n    {\"type\": \"SpriteRenderer\", \"sortingLayer\": \"Foregrund\"}]}]}",
                    "scenes/broken.json:3:48: SpriteRenderer.sortingLayer: no sorting layer \"Foregrund\"; the layers, "
                    "back to front, are Sky, Background, Default, Foreground, Effects, Overlay"},
        BrokenScene{"ReferenceNearAName",
                    "{\"objects\": [\n  {\"name\": \"A\", \"children\": [{\"name\": \"Nest\"}], \"components\": [\n"
                    "    {\"type\": \"Deckhand\", \"mate\": {\"object\": \"A/Nets\"}}]}]}",
                    "scenes/broken.json:3:45: no object at \"A/Nets\": \"A\" has no object named \"Nets\"; did you mean Nest?"},
        BrokenScene{"SpriteNearAName",
                    "{\"objects\": [\n  {\"name\": \"A\", \"components\": [\n    {\"type\": \"Deckhand\", \"look\": \"crew/idel1\"}]}]}",
                    "scenes/broken.json:3:34: Deckhand.look: no sprite \"crew/idel1\" in art/crew.json; did you mean "
                    "crew/idle1?"},
        BrokenScene{"TemplateNearAName", "{\"objects\": [\n  {\"template\": \"Skeletn\"}]}",
                    "scenes/broken.json:2:16: no template \"Skeletn\": there is no templates/Skeletn.json and none is "
                    "registered in code; did you mean Skeleton?"},
        // Lists.
        BrokenScene{"MissingList",
                    "{\"objects\": [\n  {\"name\": \"A\", \"components\": [\n    {\"type\": \"Deckhand\", \"crew\": {\"list\": \"wach\"}}]}]}",
                    "scenes/broken.json:3:43: no list \"wach\": there is no lists/wach.json; did you mean watch?"},
        BrokenScene{"ListItemOfTheWrongKind",
                    "{\"objects\": [\n  {\"name\": \"A\", \"components\": [\n    {\"type\": \"Deckhand\", \"crew\": {\"list\": \"odd\"}}]}]}",
                    "lists/odd.json:2:2: Deckhand.crew: expected a reference like"}),
    [](const ::testing::TestParamInfo<BrokenScene>& param) { return std::string(param.param.label); });

}  // namespace
}  // namespace engine
