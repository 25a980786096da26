/*
 * Feeds small JSON texts to the art baker, the tile set reader and the level builder, and checks
 * what they produce. Sheet tests read pixels back out of the baked textures. Layout tests chain
 * all three: baked sprites go into an asset lookup, the tile kinds find their sprites there, and
 * the layout places tiles and templates under an object called "level", whose colliders are then
 * probed through the physics world. The last table breaks one text at a time and expects an error
 * that names the file, line and column.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/content/ArtSheet.h"
#include "engine/content/LevelLayout.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

using Sprites = std::vector<std::shared_ptr<const Sprite>>;

// The reference points into a sprite owned by the list, so the list has to outlive it. A missing
// name throws, which fails the test with that name.
const Sprite& Named(const Sprites& sprites, const std::string& name) {
    for (const auto& sprite : sprites)
        if (sprite->name == name) return *sprite;
    throw std::runtime_error("no sprite " + name);
}

// Reads a pixel counted from the top left of the sprite's own region. Column and row must lie
// inside the region, or the pixel of a neighbouring frame is read instead.
uint32_t PixelAt(const Sprite& sprite, int column, int row) {
    const auto& rgba = sprite.texture->rgba();
    // Rows lie one after another, four bytes a pixel. In a texture 64 wide, column 1 of row 0 of a
    // region at (8, 2) starts at byte (2 * 64 + 9) * 4 = 548.
    size_t at = (static_cast<size_t>(sprite.region.y + row) * static_cast<size_t>(sprite.texture->width()) +
                 static_cast<size_t>(sprite.region.x + column)) *
                4;
    // Red goes into the top byte and alpha into the lowest, so a value reads like the sheet's
    // colours: "#0000ff80" is 0x0000FF80.
    return static_cast<uint32_t>(rgba[at]) << 24 | static_cast<uint32_t>(rgba[at + 1]) << 16 |
           static_cast<uint32_t>(rgba[at + 2]) << 8 | rgba[at + 3];
}

// Sprites by name, as the content library would hand them out.
class SheetAssets : public FieldContext {
public:
    // Shares ownership of the sprites, so the list passed in may be a temporary, as it is in the
    // level fixture.
    explicit SheetAssets(const Sprites& sprites) {
        for (const auto& sprite : sprites) sprites_[sprite->name] = sprite;
    }
    // None of the texts here refers to a scene object, so there is nothing to look up.
    Referenceable* Resolve(const nlohmann::json&) const override { return nullptr; }
    std::shared_ptr<const void> FindAsset(std::type_index type, const nlohmann::json& value) const override {
        auto found = value.is_string() ? sprites_.find(value.get<std::string>()) : sprites_.end();
        // dump() keeps the quotes around a string, which is why the UnknownSprite case expects
        // them in its message.
        if (type != typeid(Sprite) || found == sprites_.end()) throw FieldError("no sprite " + value.dump());
        return found->second;
    }

private:
    std::map<std::string, std::shared_ptr<const Sprite>> sprites_;
};

// ---- Art sheets

const char* kCrewSheet = R"({
  "pixelsPerUnit": 4,
  "pivot": [0.5, 0],
  "palette": {".": null, "k": "#000000", "h": "#ff0000", "s": "#0000ff80"},
  "variants": {"mate": {"h": "#00ff00"}, "bare": {"h": null, "s": "#ffffff"}},
  "frames": {
    "stand": [".hh.",
              "khhk",
              ".ss.",
              ".k.k"],
    "lunge": {"pivot": [0.25, 0.5], "rows": ["hh....",
                                             "ksssss"]},
    "dot": ["h"]
  }
})";

TEST(ContentArtSheet, FramesAreBakedIntoOneTextureWithTheirPixelsPivotsAndScale) {
    Sprites sprites = BakeArtSheet(JsonDocument::Parse("crew.json", kCrewSheet), "crew");
    ASSERT_EQ(9u, sprites.size());  // three frames for each of three palettes

    const Sprite& stand = Named(sprites, "crew/stand");
    const Sprite& lunge = Named(sprites, "crew/lunge");
    const Sprite& dot = Named(sprites, "crew/dot");
    // The frames of one palette share a texture. Each variant has a texture of its own, as the
    // palette swap test checks.
    EXPECT_EQ(stand.texture, lunge.texture);
    EXPECT_EQ(stand.texture, dot.texture);
    EXPECT_EQ(4, stand.region.w);
    EXPECT_EQ(4, stand.region.h);
    EXPECT_EQ(6, lunge.region.w);
    EXPECT_EQ(2, lunge.region.h);
    // The sheet's pivot applies to any frame that gives none; "lunge" brings its own.
    EXPECT_EQ(Vec2(0.5f, 0.0f), stand.pivot);
    EXPECT_EQ(Vec2(0.25f, 0.5f), lunge.pivot);
    // Four pixels at four pixels a unit make one unit each way.
    EXPECT_EQ(Vec2(1.0f, 1.0f), stand.worldSize());

    // Each region reads back its own frame: packing overlaps nothing.
    EXPECT_EQ(0x00000000u, PixelAt(stand, 0, 0));
    // A colour written without alpha is opaque, so "#ff0000" ends in FF. "s" keeps its alpha of
    // 80, and a null entry is zero in all four channels.
    EXPECT_EQ(0xFF0000FFu, PixelAt(stand, 1, 0));
    EXPECT_EQ(0x000000FFu, PixelAt(stand, 0, 1));
    EXPECT_EQ(0x0000FF80u, PixelAt(stand, 2, 2));
    EXPECT_EQ(0x000000FFu, PixelAt(stand, 3, 3));
    EXPECT_EQ(0xFF0000FFu, PixelAt(lunge, 1, 0));
    EXPECT_EQ(0x00000000u, PixelAt(lunge, 5, 0));
    EXPECT_EQ(0x0000FF80u, PixelAt(lunge, 5, 1));
    EXPECT_EQ(0xFF0000FFu, PixelAt(dot, 0, 0));
}

TEST(ContentArtSheet, APaletteSwapChangesExactlyTheSwappedColours) {
    Sprites sprites = BakeArtSheet(JsonDocument::Parse("crew.json", kCrewSheet), "crew");
    struct Swap {
        const char* variant;
        std::map<uint32_t, uint32_t> changed;  // base colour -> variant colour
    };
    // The swaps can be keyed by colour because the four base palette entries all differ. Turning
    // "h" into null makes its pixels fully clear, and "#ffffff" for "s" also replaces its half
    // alpha with FF.
    for (const Swap& swap : {Swap{"mate", {{0xFF0000FF, 0x00FF00FF}}},
                             Swap{"bare", {{0xFF0000FF, 0x00000000}, {0x0000FF80, 0xFFFFFFFF}}}}) {
        SCOPED_TRACE(swap.variant);
        for (const char* frame : {"stand", "lunge", "dot"}) {
            const Sprite& base = Named(sprites, std::string("crew/") + frame);
            // Variant sprites are named after the variant, base sprites after the sheet:
            // "mate/stand" beside "crew/stand".
            const Sprite& variant = Named(sprites, std::string(swap.variant) + "/" + frame);
            EXPECT_NE(base.texture, variant.texture);
            // An ASSERT, because the loops below use the base region's size to read both sprites.
            ASSERT_EQ(base.region, variant.region);
            EXPECT_EQ(base.pivot, variant.pivot);
            for (int row = 0; row < base.region.h; ++row)
                for (int column = 0; column < base.region.w; ++column) {
                    uint32_t was = PixelAt(base, column, row);
                    auto swapped = swap.changed.find(was);
                    // A colour without an entry must come through unchanged, so the test also
                    // fails if a swap touches too much.
                    EXPECT_EQ(swapped == swap.changed.end() ? was : swapped->second, PixelAt(variant, column, row))
                        << frame << " " << column << "," << row;
                }
        }
    }
}

// ---- Level layouts

// Two pixels a unit: one-unit tiles, and grass twice as tall standing on its cell.
const char* kTileArt = R"({"pixelsPerUnit": 2, "palette": {"s": "#e0c080", "w": "#8a5a2b", "g": "#40a040"},
  "frames": {"sand": ["ss", "ss"], "planks": ["ww", "ww"], "grass": {"pivot": [0.5, 0], "rows": ["gg", "gg", "gg", "gg"]}}})";
// "stone" has the same sprite and tag as "sand" but is another kind, which lets a test show that
// boxes merge by tag. "grass" is not solid and must get no collider.
const char* kTileKinds = R"({
  "sand": {"sprite": "tiles/sand", "tag": "Ground"},
  "stone": {"sprite": "tiles/sand", "tag": "Ground", "order": 1},
  "planks": {"sprite": "tiles/planks", "tag": "Wood", "sortingLayer": "Foreground"},
  "grass": {"sprite": "tiles/grass", "tag": "Decor", "solid": false}
})";

// The order of the members matters: the tile kinds are read through the assets, and the level
// object is created in the engine, so assets and engine come before them.
class ContentLevelLayout : public ::testing::Test {
protected:
    ContentLevelLayout() : assets(BakeArtSheet(JsonDocument::Parse("tiles-art.json", kTileArt), "tiles")) {
        engine.RegisterTemplate("Skeleton", [](SceneObject& root) { root.SetTag("Enemy"); });
        // Away from the world's origin, so tiles placed without regard to the level's own position
        // would miss the places the tests expect.
        level.transform().SetPosition({100, -5});
    }

    // Both arguments are JSON text pasted into the document: rows is an array of strings, origin a
    // pair. The legend is fixed, and a "." is an empty cell.
    void Build(const std::string& rows, const std::string& origin = "[0, 0]") {
        std::string text = R"({"origin": )" + origin + R"(, "legend": {"#": {"tile": "sand"}, "o": {"tile": "stone"},
            "=": {"tile": "planks"}, "g": {"tile": "grass"}, "S": {"template": "Skeleton"}, ".": null},
            "rows": )" + rows +
                           "}";
        BuildLevelLayout(engine, level, Layout(JsonDocument::Parse("level.json", text)));
    }

    // Takes the document by value and moves it on; the tile set is shared with the fixture.
    LevelLayout Layout(JsonDocument doc) const { return {"level", std::move(doc), tiles}; }

    std::vector<BoxCollider*> Colliders() const { return level.GetComponentsInChildren<BoxCollider>(); }

    Engine engine;
    SheetAssets assets;
    std::shared_ptr<const TileSet> tiles =
        std::make_shared<const TileSet>(ReadTileSet(JsonDocument::Parse("tiles.json", kTileKinds), "tiles", assets));
    SceneObject& level = engine.CreateObject("level");
};

struct MergeCase {
    const char* name;
    // JSON text, since it goes into the layout as it stands and is parsed again by the test to
    // know what each cell should hold.
    const char* rows;
    size_t colliders;
};
void PrintTo(const MergeCase& c, std::ostream* out) { *out << c.name; }

class ContentLevelColliders : public ContentLevelLayout, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(ContentLevelColliders, SolidRunsMergeIntoFewBoxesCoveringExactlyTheSolidCells) {
    Build(GetParam().rows, "[2, 3]");
    // The count alone would accept boxes of the wrong size or in the wrong place, so each cell is
    // probed as well.
    EXPECT_EQ(GetParam().colliders, Colliders().size());

    // Probe the middle of every cell in the world: a collider there exactly where a solid tile is.
    nlohmann::json rows = nlohmann::json::parse(GetParam().rows);
    const int height = static_cast<int>(rows.size());
    for (int row = 0; row < height; ++row) {
        const std::string line = rows[static_cast<size_t>(row)];
        for (int column = 0; column < static_cast<int>(line.size()); ++column) {
            // The last row of the text lies at the origin and the rows above it go up. For three
            // rows the middle of the bottom one is at -5 + 3 + 0 + 0.5 = -1.5 and that of the top
            // one at 0.5.
            Vec2 middle{100.0f + 2.0f + static_cast<float>(column) + 0.5f,
                        -5.0f + 3.0f + static_cast<float>(height - 1 - row) + 0.5f};
            // The small circle stays well inside its one-unit cell, so a box in the next cell
            // cannot answer for it.
            auto hits = engine.physics().OverlapCircle(middle, 0.1f);
            char cell = line[static_cast<size_t>(column)];
            const char* tag = cell == '#' || cell == 'o' ? "Ground" : cell == '=' ? "Wood" : nullptr;
            // Exactly one hit on a solid cell also rules out overlapping boxes, and as an ASSERT
            // it guards the use of hits[0] below.
            ASSERT_EQ(tag ? 1u : 0u, hits.size()) << "row " << row << " column " << column;
            if (tag) {
                EXPECT_EQ(tag, hits[0]->object().tag());
            }
        }
    }
}

// Neighbouring cells of one tag in a row make a run, and equal runs in rows above each other stack
// into one box. In the L shape the two single cells on top join, and the four-wide row below stays
// apart, so two boxes. The staircase has runs of 1, 2 and 3 cells, none equal, so three. Ground
// and wood side by side never join, and in "#gg#" the grass parts the two ends.
INSTANTIATE_TEST_SUITE_P(Table, ContentLevelColliders,
                         ::testing::Values(MergeCase{"Floor", R"(["....................", "####################"])", 1},
                                           MergeCase{"Block", R"(["###", "###", "###"])", 1},
                                           MergeCase{"LShape", R"(["#...", "#...", "####"])", 2},
                                           MergeCase{"SeparatePlatforms", R"(["##....###", ".........", "...###..."])",
                                                     3},
                                           MergeCase{"SameTagKindsShareABox", R"(["##oo##"])", 1},
                                           MergeCase{"WoodAndGroundApart", R"(["###===", "###==="])", 2},
                                           MergeCase{"StaircaseStacksOnlyEqualRuns", R"(["#..", "##.", "###"])", 3},
                                           MergeCase{"DecorIsNotSolid", R"(["gggg", "#gg#"])", 2}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST_F(ContentLevelLayout, TilesCarryTheirKindsTagSpriteAndLayerAndTemplatesStandInTheirCells) {
    Build(R"([".S.", "#=g"])");
    // Looks at the level's direct children alone, by name; a tile's object carries the name of its
    // kind.
    std::map<std::string, std::vector<SceneObject*>> byName;
    for (const auto& child : level.children()) byName[child->name()].push_back(child.get());

    ASSERT_EQ(1u, byName["planks"].size());
    SceneObject& planks = *byName["planks"][0];
    EXPECT_EQ("Wood", planks.tag());
    auto* renderer = planks.GetComponent<SpriteRenderer>();
    ASSERT_NE(nullptr, renderer);
    EXPECT_EQ("tiles/planks", renderer->sprite->name);
    EXPECT_EQ("Foreground", renderer->sortingLayer);
    EXPECT_EQ(Vec2(101.5f, -4.5f), planks.transform().position());  // centred pivot, cell (1, 0)
    EXPECT_EQ("Ground", byName["sand"].at(0)->tag());
    SceneObject& grass = *byName["grass"].at(0);
    EXPECT_EQ("Decor", grass.tag());
    // The grass pivot is at the middle of its bottom edge, so the position is the bottom of cell
    // (2, 0), at -5, not its centre at -4.5.
    EXPECT_EQ(Vec2(102.5f, -5.0f), grass.transform().position());

    std::vector<SceneObject*> enemies = engine.FindWithTag("Enemy");
    ASSERT_EQ(1u, enemies.size());
    // A template's object hangs under the level like the tiles, so it moves and goes with it.
    EXPECT_EQ(&level, enemies[0]->parent());
    EXPECT_EQ(Vec2(101.5f, -4.0f), enemies[0]->transform().position());  // on the tile below

    // One collider object per tag, carrying the tag.
    std::vector<std::string> colliderTags;
    for (const BoxCollider* box : Colliders()) colliderTags.push_back(box->object().tag());
    // Sorted, so the check does not depend on which collider object is made first. The grass adds
    // no "Decor" to the list.
    std::sort(colliderTags.begin(), colliderTags.end());
    EXPECT_EQ((std::vector<std::string>{"Ground", "Wood"}), colliderTags);
}

// ---- Errors

struct BrokenContent {
    const char* name;
    const char* file;  // the one that is broken
    const char* text;
    // Line and column as "line:column", both counted from 1.
    const char* place;
    const char* says;
};
void PrintTo(const BrokenContent& c, std::ostream* out) { *out << c.name; }

class ContentArtErrors : public ContentLevelLayout, public ::testing::WithParamInterface<BrokenContent> {};

// The file name picks which reader gets the broken text; the other parts of the fixture stay
// valid, so the error can only come from that text.
TEST_P(ContentArtErrors, NameTheFileThePlaceAndWhatIsWrong) {
    const BrokenContent& broken = GetParam();
    try {
        JsonDocument doc = JsonDocument::Parse(broken.file, broken.text);
        if (std::string(broken.file) == "art.json")
            BakeArtSheet(doc, "art");
        else if (std::string(broken.file) == "tiles.json")
            ReadTileSet(doc, "tiles", assets);
        else
            BuildLevelLayout(engine, level, Layout(std::move(doc)));
        // Reached only if nothing was thrown; it fails the test and returns at once.
        FAIL() << "loaded";
    } catch (const ContentError& error) {
        std::string what = error.what();
        // Found at index 0 means that the message has to begin with the file and the place, not
        // merely contain them.
        EXPECT_EQ(0u, what.find(std::string(broken.file) + ":" + broken.place + ": ")) << what;
        EXPECT_NE(std::string::npos, what.find(broken.says)) << what;
    }
    // This tells most for the layout cases: a missing template or a ragged second row must be
    // noticed before any tile of the level has been created.
    EXPECT_TRUE(level.children().empty());  // nothing half-built
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContentArtErrors,
    ::testing::Values(
        BrokenContent{"RaggedRows", "art.json",
                      "{\"palette\": {\"k\": \"#000000\"},\n \"frames\": {\"a\": [\"kk\",\n \"kkk\"]}}", "3:2",
                      "row 2 of frame \"a\" is 3 characters wide; expected 2"},
        BrokenContent{"UnknownPaletteCharacter", "art.json",
                      "{\"palette\": {\"k\": \"#000000\"},\n \"frames\": {\"a\": [\"kk\",\n   \"kx\"]}}", "3:6",
                      "'x' at column 2 of row 2 of frame \"a\" is not in the palette"},
        BrokenContent{"BadColour", "art.json", "{\"palette\": {\"k\": \"#00000\"},\n \"frames\": {\"a\": [\"k\"]}}",
                      "1:19", "expected a colour like"},
        BrokenContent{"SwapOfAMissingCharacter", "art.json",
                      "{\"palette\": {\"k\": \"#000000\"},\n \"variants\": {\"v\": {\"q\": \"#ffffff\"}},\n "
                      "\"frames\": {\"a\": [\"k\"]}}",
                      "2:26", "the swap names 'q', which is not in the palette"},
        BrokenContent{"EmptyFrame", "art.json", "{\"palette\": {\"k\": \"#000000\"},\n \"frames\": {\"a\": []}}",
                      "2:18", "frame \"a\" has no rows"},
        BrokenContent{"EmptyRow", "art.json", "{\"palette\": {\"k\": \"#000000\"},\n \"frames\": {\"a\": [\"\"]}}",
                      "2:19", "frame \"a\" has an empty first row"},
        BrokenContent{"UnknownLayoutCharacter", "level.json",
                      "{\"legend\": {\"#\": {\"tile\": \"sand\"}},\n \"rows\": [\"##\",\n          \"#?\"]}", "3:13",
                      "'?' at column 2 of row 2 of the layout is not in the legend"},
        BrokenContent{
            "MissingTemplate", "level.json",
            "{\"legend\": {\"#\": {\"tile\": \"sand\"},\n  \"K\": {\"template\": \"Kraken\"}},\n \"rows\": [\"K#\"]}",
            "2:21", "no template named \"Kraken\""},
        BrokenContent{"UnknownTileKind", "level.json",
                      "{\"legend\": {\"#\": {\"tile\": \"lava\"}},\n \"rows\": [\"#\"]}", "1:27",
                      "no tile kind \"lava\" in tiles.json"},
        BrokenContent{"RaggedLayout", "level.json",
                      "{\"legend\": {\"#\": {\"tile\": \"sand\"}},\n \"rows\": [\"##\", \"#\"]}", "2:17",
                      "row 2 of the layout is 1 character wide; expected 2"},
        BrokenContent{"UnknownSprite", "tiles.json", "{\"mud\": {\n  \"sprite\": \"tiles/mud\"}}", "2:13",
                      "no sprite \"tiles/mud\""}),
    [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace engine
