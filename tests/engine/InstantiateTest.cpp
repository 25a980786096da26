/*
 * Exercises object templates, component lookup, scene order, transforms and queued random draws
 * against a live engine. The template tests share a fixture that registers one "ship" template,
 * whose components point at each other, at a child and at an object outside it; each test
 * instantiates it and compares the copy with the template. The lookup tests build small object
 * trees by hand and ask for components by type, name and tag, or take siblings out and read the
 * order back. A requested destroy is followed by one engine frame before its effects are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/FieldTraits.h"
#include "engine/runtime/Engine.h"

using engine::Engine;
using engine::Ref;
using engine::SceneObject;

namespace {

// Holds one field of each kind that copying must handle: a plain value, references to an object
// and to a component, and a list of references. The two integers stay out of Describe, so a copy
// starts them from their initialisers.
class Partner : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Partner";
    // What is named here counts as a scene setting and is carried over by Instantiate. A field
    // added to the class but not to this list keeps its default in each copy, as notASetting
    // shows: 7 in the template, 0 in the copy.
    static void Describe(engine::TypeBuilder<Partner>& type) {
        type.Field("speed", &Partner::speed)
            .Field("target", &Partner::target)
            .Field("partner", &Partner::partner)
            .Field("outside", &Partner::outside)
            .Field("path", &Partner::path);
    }
    float speed = 1.0f;
    Ref<SceneObject> target;
    Ref<Partner> partner;
    Ref<SceneObject> outside;
    std::vector<Ref<SceneObject>> path;
    int notASetting = 0;
    int creations = 0;
    // Counts how often this instance is created: 1 is expected on a copy, 0 on the template's own
    // component.
    void OnCreate() override { ++creations; }
};

class InstantiateTest : public ::testing::Test {
protected:
    // The anchor is made before the template is registered because the builder reads outside_
    // through the captured fixture. Built earlier, the template would hold a null outside
    // reference.
    void SetUp() override {
        outside_ = &engine.CreateObject("world anchor");
        engine.RegisterTemplate("ship", [this](SceneObject& root) {
            SceneObject& mast = root.CreateChild("mast");
            // The offset of 2 straight up is what the placement test later turns by 90 degrees.
            mast.transform().SetLocalPosition({0, 2});
            auto& crew = mast.AddComponent<Partner>();
            auto& captain = root.AddComponent<Partner>();
            captain.speed = 4.5f;
            // Target and partner point inside the template, so a copy has to redirect them to its
            // own mast and crew; outside points at the anchor and has to stay as it is. The path
            // list mixes both kinds, so the choice is made per element.
            captain.target = &mast;
            captain.partner = &crew;
            captain.outside = outside_;
            captain.path = {Ref<SceneObject>(mast), Ref<SceneObject>(outside_)};
            captain.notASetting = 7;
            // Closes a cycle, captain to crew and back, so one of the two references has to be set
            // before the component it names has been visited.
            crew.partner = &captain;
        });
    }
    Engine engine;
    SceneObject* outside_ = nullptr;
};

TEST_F(InstantiateTest, CopyPointsInsideRefsAtItselfAndKeepsOutsideRefs) {
    const SceneObject& ship = *engine.FindTemplate("ship");
    SceneObject& copy = engine.Instantiate(ship, {10, 0}, 90.0f);

    auto* captain = copy.GetComponent<Partner>();
    // The copy's mast is reached through the child list, not through a reference, so the checks
    // below don't depend on the redirecting they test.
    SceneObject& mast = *copy.children()[0];
    auto* crew = mast.GetComponent<Partner>();
    ASSERT_NE(nullptr, captain);
    ASSERT_NE(nullptr, crew);
    EXPECT_EQ(4.5f, captain->speed);
    EXPECT_EQ(&mast, captain->target.Get());
    EXPECT_EQ(crew, captain->partner.Get());
    EXPECT_EQ(captain, crew->partner.Get());
    EXPECT_EQ(outside_, captain->outside.Get());
    EXPECT_EQ(&mast, captain->path[0].Get());
    EXPECT_EQ(outside_, captain->path[1].Get());
    // Only scene settings are copied.
    EXPECT_EQ(0, captain->notASetting);

    // The template is untouched and never created.
    auto* original = ship.GetComponent<Partner>();
    // The template's own reference must still name the template's mast, which shows that
    // redirecting wrote to the copy alone.
    EXPECT_EQ(ship.children()[0].get(), original->target.Get());
    EXPECT_EQ(0, original->creations);
    // The count is already 1 with no frame run, so creation happens inside Instantiate.
    EXPECT_EQ(1, captain->creations);

    // Placed by world position and rotation; children follow.
    EXPECT_FLOAT_EQ(10.0f, copy.transform().position().x);
    // The mast's local (0, 2) turned by 90 degrees becomes (-2, 0); added to the ship's (10, 0) it
    // gives (8, 0), and 8 - 10 = -2. The tolerance absorbs the rounding of the rotation.
    EXPECT_NEAR(-2.0f, mast.transform().position().x - 10.0f, 1e-5);
    EXPECT_NEAR(0.0f, mast.transform().position().y, 1e-5);
}

TEST_F(InstantiateTest, TemplateIsBuiltOnceAndSharedByEveryCopy) {
    const SceneObject* first = engine.FindTemplate("ship");
    engine.Instantiate(*first, {0, 0});
    engine.Instantiate(*engine.FindTemplate("ship"), {1, 0});
    // Pointer equality is the proof that the builder did not run again: a rebuilt template would
    // be another object.
    EXPECT_EQ(first, engine.FindTemplate("ship"));
    EXPECT_EQ(nullptr, engine.FindTemplate("no such ship"));
    // Two copies with a captain and a crew each make 4. The template's own pair is not in the
    // scene; counting it would give 6.
    EXPECT_EQ(4u, engine.FindAll<Partner>().size());  // two per copy
}

TEST_F(InstantiateTest, RefsToADestroyedCopyEmptyButTheTemplateStays) {
    SceneObject& copy = engine.Instantiate(*engine.FindTemplate("ship"), {0, 0});
    // The reference is taken while the copy is alive, so the check below sees it turn empty rather
    // than start empty.
    Ref<Partner> crew(copy.children()[0]->GetComponent<Partner>());
    engine.Destroy(copy);
    // Destroy only asks for the end; the object goes during this frame, and the reference can be
    // tested for emptiness after it.
    engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(crew);
    EXPECT_NE(nullptr, engine.FindTemplate("ship")->GetComponent<Partner>()->target.Get());
}

// The tree is root with children hidden (inactive, with a Partner) and visible, whose child leaf
// has the other Partner; second is a separate root. Putting hidden first means a lookup that
// ignored the active state would answer with the wrong component.
TEST(LookupTest, ChildrenParentsSceneOrderAndTags) {
    Engine engine;
    SceneObject& root = engine.CreateObject("root");
    SceneObject& hidden = root.CreateChild("hidden");
    hidden.AddComponent<Partner>();
    hidden.SetActive(false);
    SceneObject& visible = root.CreateChild("visible");
    SceneObject& leaf = visible.CreateChild("leaf");
    auto& leafPartner = leaf.AddComponent<Partner>();
    leaf.SetTag("Wood");
    SceneObject& second = engine.CreateObject("second");
    second.SetTag("Wood");

    // Depth first, own object first; inactive ones only when asked.
    EXPECT_EQ(&leafPartner, root.GetComponentInChildren<Partner>());
    // Passing true lets inactive objects take part, so hidden, the earlier child, now wins over
    // leaf.
    EXPECT_EQ(hidden.GetComponent<Partner>(), root.GetComponentInChildren<Partner>(true));
    EXPECT_EQ(&leafPartner, engine.FindFirst<Partner>());
    // Own object, then the nearest ancestor.
    auto& rootPartner = root.AddComponent<Partner>();
    // The leaf has a Partner of its own and answers for itself; visible has none, so the search
    // climbs to root.
    EXPECT_EQ(&leafPartner, leaf.GetComponentInParent<Partner>());
    EXPECT_EQ(&rootPartner, visible.GetComponentInParent<Partner>());
    // The order is scene order: leaf lies inside root's subtree, and root was created before
    // second.
    EXPECT_EQ((std::vector<SceneObject*>{&leaf, &second}), engine.FindWithTag("Wood"));
    EXPECT_EQ(&leaf, engine.FindObject("leaf"));
    EXPECT_EQ(nullptr, engine.FindObject("hidden"));
}

// A class that components implement beside Behaviour, so it sits apart from their start.
class Hull {
public:
    virtual ~Hull() = default;
    virtual int Planks() const = 0;
};

// Hull is a second base, so its part of the object sits at another address than the Behaviour
// part. A lookup by Hull therefore has to return a converted pointer.
class Rigging : public engine::Behaviour, public Hull {
public:
    static constexpr const char* kTypeName = "Rigging";
    int planks = 3;
    int Planks() const override { return planks; }
};

// Adds nothing but a further level of inheritance, so a lookup by Rigging must also accept an
// object of a derived class.
class Mast : public Rigging {
public:
    static constexpr const char* kTypeName = "Mast";
};

TEST(LookupTest, ByClassFindsTheFirstComponentThatIsOneBasesAndInterfacesToo) {
    Engine engine;
    SceneObject& ship = engine.CreateObject("ship");
    ship.AddComponent<Partner>();
    // The Mast goes on before the plain Rigging, so the first Rigging found is the derived one.
    // Its 5 planks against the default 3 tell the two apart.
    auto& mast = ship.AddComponent<Mast>();
    mast.planks = 5;
    auto& rigging = ship.AddComponent<Rigging>();
    SceneObject& boat = engine.CreateObject("boat");
    auto& boatRigging = boat.AddComponent<Rigging>();

    // Asked twice: the second answer comes from what the first one learnt.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(&mast, ship.GetComponent<Rigging>());
        EXPECT_EQ((std::vector<Rigging*>{&mast, &rigging}), ship.GetComponents<Rigging>());
        EXPECT_EQ(&mast, ship.GetComponent<Mast>());
        // The cast moves the pointer to the Hull part, which is the address the lookup must give.
        // Returning the component's own address would fail here and call Planks through the wrong
        // table below.
        EXPECT_EQ(static_cast<Hull*>(&mast), ship.GetComponent<Hull>());
        EXPECT_EQ(5, ship.GetComponent<Hull>()->Planks());
        // The boat has a plain Rigging, and a base object is not a Mast. What was learnt from the
        // ship must not leak into this answer.
        EXPECT_EQ(nullptr, boat.GetComponent<Mast>());
        EXPECT_EQ(static_cast<Hull*>(&boatRigging), boat.GetComponent<Hull>());
        EXPECT_EQ(3, boat.GetComponent<Hull>()->Planks());
        EXPECT_EQ(nullptr, boat.GetComponent<Partner>());
        EXPECT_EQ(ship.components()[0].get(), ship.GetComponent<engine::Component>());
    }
}

TEST(LookupTest, SiblingsTakenOutAnywhereLeaveTheRestInSceneOrder) {
    Engine engine;
    engine.RegisterScene("empty", [](engine::SceneTree&) {});
    engine.LoadSceneNow("empty");
    SceneObject& deck = engine.CreateObject("deck");
    std::vector<SceneObject*> crew;
    // Positions in crew stay fixed whatever happens in the scene: 0 is a, 2 is c, 5 is f. The
    // pointers of destroyed children stay in the vector and must not be used after the next frame.
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) crew.push_back(&deck.CreateChild(name));
    // Joins the names in visiting order into one string, so a single comparison checks both order
    // and membership.
    auto names = [&] {
        std::string order;
        engine.VisitObjects([&](SceneObject& object) { order += object.name(); });
        return order;
    };
    // Takes out b, d, e and g: a single gap, two neighbours and the last child. That leaves a, c
    // and f.
    for (size_t gone : {1u, 3u, 4u, 6u}) engine.Destroy(*crew[gone]);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ("deckacf", names());
    crew[0]->SetParent(nullptr);
    deck.CreateChild("h");
    engine.CreateObject("boat");
    // With no parent, a becomes a root behind deck; h joins the end of deck's children, and boat
    // comes after a. Depth first that reads deck, c, f, h, a, boat.
    EXPECT_EQ("deckcfhaboat", names());
    ASSERT_EQ(3u, deck.children().size());
    // Index 1 is f, so the child list has no empty places where the destroyed ones were.
    EXPECT_EQ("f", deck.children()[1]->name());
    engine.KeepAcrossLoads(*crew[0]);
    crew[5]->SetParent(crew[2]);
    // Keeping a across loads moves it behind boat. Hanging f under c leaves the string's start
    // alone, since a depth-first walk still meets c, then f, then h.
    EXPECT_EQ("deckcfhboata", names());
    EXPECT_EQ(crew[5], engine.FindObject("f"));
}

// Notes its end; one that looks around counts its siblings as it goes.
class Headcount : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Headcount";
    // Static, because the components are gone by the time the notes are read. It outlives each
    // engine, so a test has to clear it first.
    static inline std::vector<std::string> gone;
    bool looksAround = false;
    void OnDestroy() override {
        std::string note = object().name();
        // Reading the parent's child list in the middle of its teardown is the point of this
        // class: the list must survive being looked at while it is walked.
        if (looksAround) note += std::to_string(object().parent()->children().size());
        gone.push_back(note);
    }
};

TEST(LookupTest, ATeardownThatLooksAtTheSiblingsStillReachesEachOfThem) {
    Headcount::gone.clear();
    Engine engine;
    engine.RegisterScene("empty", [](engine::SceneTree&) {});
    engine.LoadSceneNow("empty");
    SceneObject& deck = engine.CreateObject("deck");
    std::vector<SceneObject*> crew;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        crew.push_back(&deck.CreateChild(name));
        crew.back()->AddComponent<Headcount>();
    }
    crew[2]->GetComponent<Headcount>()->looksAround = true;
    // Gaps before and after c when the deck goes.
    engine.Destroy(*crew[1]);
    engine.Destroy(*crew[3]);
    engine.Frame(1.0 / 60.0);
    engine.Destroy(deck);
    engine.Frame(1.0 / 60.0);
    // The first frame ends b and d in the order they were asked for. When deck goes, a, c and e
    // follow in child order, and c still counts 3 siblings, itself and the already notified a
    // included. A list closed up during that look could make the walk miss e.
    EXPECT_EQ((std::vector<std::string>{"b", "d", "a", "c3", "e"}), Headcount::gone);
}

TEST(TransformTest, WorldValuesGoThroughParents) {
    Engine engine;
    SceneObject& parent = engine.CreateObject("parent");
    parent.transform().SetLocalPosition({1, 1});
    parent.transform().SetLocalRotation(90.0f);
    parent.transform().SetLocalScale({2, 2});
    SceneObject& child = parent.CreateChild("child");
    child.transform().SetLocalPosition({1, 0});
    // Scale, then rotation, then offset: (1, 0) doubled is (2, 0), turned by 90 degrees (0, 2),
    // and moved by (1, 1) it is (1, 3).
    EXPECT_NEAR(1.0f, child.transform().position().x, 1e-5);
    EXPECT_NEAR(3.0f, child.transform().position().y, 1e-5);
    EXPECT_FLOAT_EQ(90.0f, child.transform().rotation());
    // Setting a world position runs the same chain backwards: (5, 1) less (1, 1) is (4, 0), turned
    // back (0, -4), halved (0, -2) as the local position.
    child.transform().SetPosition({5, 1});
    EXPECT_NEAR(5.0f, child.transform().position().x, 1e-5);
    EXPECT_NEAR(1.0f, child.transform().position().y, 1e-5);
    // Re-parenting keeps the world position.
    child.SetParent(nullptr);
    // Without a parent, local and world values are the same, so a local x of 5 shows the world
    // position was kept.
    EXPECT_NEAR(5.0f, child.transform().localPosition().x, 1e-5);
}

TEST(RandomTest, QueuedResultsComeFirstAndMustFitTheDraw) {
    engine::Random random(7);
    // Queued results are handed out in the order they were put in, and each must match the kind of
    // the draw: the integer 3 for the integer range, then the float.
    random.Queue(3);
    random.Queue(0.25f);
    EXPECT_EQ(3, random.Range(0, 9));
    EXPECT_FLOAT_EQ(0.25f, random.Range(0.0f, 1.0f));
    random.Queue(9);
    EXPECT_THROW(random.Range(0, 9), std::logic_error);  // b itself can never come
    random.Queue(1.5f);
    EXPECT_THROW(random.Range(0, 9), std::logic_error);  // wrong kind
}

TEST(RandomTest, IntegerDrawsNeverGiveTheUpperBound) {
    engine::Random random(1);
    bool sawLow = false;
    // With three possible results, 2000 draws make it practically certain that the lower bound
    // turns up if it can.
    for (int i = 0; i < 2000; ++i) {
        int draw = random.Range(0, 3);
        ASSERT_GE(draw, 0);
        ASSERT_LT(draw, 3);
        sawLow = sawLow || draw == 0;
        float value = random.Range(-1.0f, 1.0f);
        ASSERT_GE(value, -1.0f);
        // The float range is allowed to return its upper bound, unlike the integer range above.
        ASSERT_LE(value, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    // An empty integer range gives back its bound rather than failing.
    EXPECT_EQ(5, random.Range(5, 5));
}

}  // namespace
