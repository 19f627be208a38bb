/*
 * Checks the shape catalogues of the shared ShapeDetailBuilder, and the icons and fraction
 * pictures picked from them, against tables written out by hand. The catalogue tests compare
 * contents and order; a frame test then joins prefix and colour, or prefix and part counts, into
 * sprite names and looks them up in the shared SpriteFrameCache. Tests of random choices loop over
 * many seeds, so that a rule which holds for one lucky draw does not pass. Two tests remove a
 * frame from that cache partway, and their expectations depend on which side of the removal they
 * stand.
 */
#include <gtest/gtest.h>

#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "FractionGeometryRecords.h"
#include "MathTestSupport.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/SpriteFrameCache.h"
#include "math/answers/FractionAnswer.h"
#include "math/answers/GeometryAnswer.h"
#include "math/shapes/FractionShapeDetail.h"
#include "math/shapes/ShapeAttribute.h"
#include "math/shapes/ShapeDetailBuilder.h"
#include "math/shapes/ThreeDimentionalShapeDetail.h"
#include "math/shapes/TwoDimentionalShapeDetail.h"

namespace {

using Names = std::vector<std::string>;

// One expected entry of a flat-shape catalogue, its fields in the order the brace lists below fill
// them. The last three describe the single attribute that expectFlat demands of a shape.
struct FlatRow {
    std::string name;
    std::string prefix;
    // The circle and the symmetry pictures carry -1 here, while a star counts 10.
    int sides;
    // A colour is also the second half of a frame name, so its spelling must match the sheets:
    // penta with drkblue gives penta_drkblue.png.
    Names colours;
    Names alternates;
    ShapeAttributeType type;
    bool flag;
    std::string text;
};

// Gives the tests one way to reach the builder, to compare a whole catalogue and to find a shape
// by name. ShapeKinds builds on it for the parameterised cases.
class ShapeCatalogues : public ShapeSheetsFixture {
protected:
    ShapeDetailBuilder* builder() { return ShapeDetailBuilder::getSharedInstance(); }

    // Compares position by position, so two swapped shapes fail even when the set is complete. The
    // ASSERT lines leave this helper but not the calling test, so the catalogues after a failing
    // one are still compared.
    static void expectFlat(RefArray* catalogue, const std::vector<FlatRow>& rows, const char* what) {
        // Equal counts come first because the loop indexes the catalogue by row number.
        ASSERT_EQ(catalogue->count(), rows.size()) << what;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(std::string(what) + " " + rows[i].name);
            // The cast is checked at run time, so an entry of another class ends the comparison
            // instead of being read as a flat shape.
            auto* shape = dynamic_cast<TwoDimentionalShapeDetail*>(catalogue->at(i));
            ASSERT_NE(shape, nullptr);
            EXPECT_EQ(shape->getName(), rows[i].name);
            EXPECT_EQ(shape->getPrefix(), rows[i].prefix);
            EXPECT_EQ(shape->getSides(), rows[i].sides);
            EXPECT_EQ(shape->getColors(), rows[i].colours);
            EXPECT_EQ(shape->getAlternateNames(), rows[i].alternates);
            // The at(0) and the unchecked cast below need exactly one attribute to be there.
            ASSERT_EQ(shape->getAttributes()->count(), 1u);
            auto* attribute = static_cast<ShapeAttribute*>(shape->getAttributes()->at(0));
            EXPECT_EQ(attribute->getType(), rows[i].type);
            EXPECT_EQ(attribute->getBoolValue(), rows[i].flag);
            EXPECT_EQ(attribute->getStringValue(), rows[i].text);
        }
    }

    // Returns the first shape whose name matches exactly, or null when none does. Without a
    // catalogue it searches the named flat shapes; the irregular ones reuse names such as
    // Triangle, so their catalogue must be passed in to reach them.
    BaseShapeDetail* flat(const std::string& name, RefArray* catalogue = nullptr) {
        for (RefCounted* entry : *(catalogue ? catalogue : builder()->getTwoDimentionalShapes())) {
            auto* shape = static_cast<BaseShapeDetail*>(entry);
            if (shape->getName() == name) return shape;
        }
        return nullptr;
    }
};

TEST_F(ShapeCatalogues, FractionPicturesAreTheSixCutShapes) {
    struct Row {
        std::string name, prefix;
        int maxParts;
        std::vector<int> avoid;
    };
    // A shape may be cut into 1 to maxParts parts, less the counts to avoid: the pentagon, with 5
    // and {3, 4}, is left with 1, 2 and 5. No row admits 7, which SeventhsHaveNoPicture relies on.
    const std::vector<Row> rows = {{"Circle", "circle", 8, {7}},          {"Triangle", "triangle", 8, {5, 7}},
                                   {"Square", "square", 8, {5, 7}},       {"Rectangle", "rectangle", 8, {5, 7}},
                                   {"Pentagon", "penta", 5, {3, 4}},      {"Hexagon", "hexa", 8, {3, 5, 7}}};
    RefArray* shapes = builder()->getFractionShapes();
    ASSERT_EQ(shapes->count(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* shape = dynamic_cast<FractionShapeDetail*>(shapes->at(i));
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->getName(), rows[i].name);
        EXPECT_EQ(shape->getPrefix(), rows[i].prefix);
        EXPECT_EQ(shape->getMaxParts(), rows[i].maxParts);
        EXPECT_EQ(shape->getPartsToAvoid(), rows[i].avoid);
    }
}

// Named and irregular shapes share prefixes, so their colours must stay apart for a frame name to
// mean one picture: penta_green.png is the regular pentagon and penta_blue.png the irregular one.
TEST_F(ShapeCatalogues, FlatShapeCataloguesHoldTheirShapesInOrder) {
    const auto equal = ShapeAttributeType::EqualSides;
    expectFlat(builder()->getTwoDimentionalShapes(),
               {{"Circle", "circle", -1, {"blue", "green", "pink", "yellow"}, {}, equal, false, ""},
                {"Triangle", "triangle", 3, {"blue", "brown", "yellow", "pink"}, {}, equal, true, "Equilateral Triangles"},
                {"Diamond", "diamond", 4, {"blue", "pink", "red", "yellow"}, {}, equal, true, "Rhombuses"},
                {"Rectangle", "rectangle", 4, {"blue", "green", "red", "yellow"}, {"Quadrilateral", "Parallelogram"},
                 equal, false, ""},
                {"Square", "square", 4, {"blue", "green", "pink", "red"}, {"Rectangle"}, equal, true, "Rhombuses"},
                {"Pentagon", "penta", 5, {"drkblue", "green", "purple", "yellow"}, {}, equal, true, "Regular Pentagons"},
                {"Hexagon", "hexa", 6, {"blue", "green", "pink", "red"}, {}, equal, true, "Regular Hexagons"},
                {"Star", "star", 10, {"blue", "golden", "pink", "red"}, {}, equal, true, "Regular Stars"}},
               "named");
    expectFlat(builder()->getIrregularTwoDimentionalShapes(),
               {{"Triangle", "triangle", 3, {"drkblue", "green", "purple", "red"}, {}, equal, false,
                 "Not Equilateral Triangles"},
                {"Quadrilateral", "quad", 4, {"blue", "green", "pink", "yellow"}, {}, equal, false, "Irregular Shapes"},
                {"Pentagon", "penta", 5, {"blue", "maroon", "pink", "red"}, {}, equal, false, "Irregular Shapes"},
                {"Hexagon", "hexa", 6, {"drkblue", "maroon", "purple", "yellow"}, {}, equal, false, "Irregular Shapes"},
                {"Star", "star", 10, {"drkblue", "green", "purple", "yellow"}, {}, equal, false, "Irregular Shapes"}},
               "irregular");
    // The symmetry shapes have numbered pictures in place of colours, so the same join of prefix
    // and colour yields symmetrical_1.png to symmetrical_8.png.
    const Names pictures = {"1", "2", "3", "4", "5", "6", "7", "8"};
    expectFlat(builder()->getSymmetryTwoDimentionalShapes(),
               {{"Symmetrical", "symmetrical", -1, pictures, {}, ShapeAttributeType::Symmetrical, true, ""},
                {"Asymmetrical", "asymmetrical", -1, pictures, {}, ShapeAttributeType::Symmetrical, false, ""}},
               "symmetry");
    // Both catalogues hold the same six shapes in the same order. The loop variable picks the
    // catalogue and also sets the one colour and the attribute's flag, so open shapes must carry
    // true and closed ones false.
    for (bool open : {true, false}) {
        const Names colour = {open ? "open" : "closed"};
        const auto type = ShapeAttributeType::Open;
        expectFlat(open ? builder()->getOpenTwoDimentionalShapes() : builder()->getCloseTwoDimentionalShapes(),
                   {{"Circle", "circle", -1, colour, {}, type, open, ""},
                    {"Triangle", "triangle", 3, colour, {}, type, open, ""},
                    {"Hexagon", "hexa", 6, colour, {}, type, open, ""},
                    {"Rectangle", "rectangle", 4, colour, {}, type, open, ""},
                    {"Square", "square", 4, colour, {}, type, open, ""},
                    {"Pentagon", "penta", 5, colour, {}, type, open, ""}},
                   open ? "open" : "closed");
    }
}

TEST_F(ShapeCatalogues, SolidsHoldTheirTwoColours) {
    // Each row is the name, then the prefix with its colours. The solid star needs its own prefix,
    // star3D, because the flat star also comes in red and yellow and would otherwise claim the
    // same frames.
    const std::vector<std::pair<std::string, std::pair<std::string, Names>>> rows = {
        {"Cone", {"cone", {"blue", "green"}}},        {"Cube", {"cube", {"green", "red"}}},
        {"Cuboid", {"cuboid", {"blue", "green"}}},    {"Cylinder", {"cylinder", {"blue", "red"}}},
        {"Prism", {"prism", {"pink", "yellow"}}},     {"Pyramid", {"pyramid", {"green", "pink"}}},
        {"Sphere", {"sphere", {"blue", "orange"}}},   {"Star", {"star3D", {"red", "yellow"}}}};
    RefArray* solids = builder()->getThreeDimentionalShapes();
    ASSERT_EQ(solids->count(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* solid = dynamic_cast<ThreeDimentionalShapeDetail*>(solids->at(i));
        ASSERT_NE(solid, nullptr);
        EXPECT_EQ(solid->getName(), rows[i].first);
        EXPECT_EQ(solid->getPrefix(), rows[i].second.first);
        EXPECT_EQ(solid->getColors(), rows[i].second.second);
    }
}

// Ties the catalogues to the artwork: a colour or part count added to a catalogue without its
// picture fails here. The loops cast without checking, as the entry types are established by the
// catalogue tests above.
TEST_F(ShapeCatalogues, EveryFrameTheCataloguesNameIsInTheShippedSheets) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    int checked = 0;
    for (RefArray* catalogue : {builder()->getTwoDimentionalShapes(), builder()->getIrregularTwoDimentionalShapes(),
                                builder()->getSymmetryTwoDimentionalShapes(), builder()->getOpenTwoDimentionalShapes(),
                                builder()->getCloseTwoDimentionalShapes()}) {
        for (RefCounted* entry : *catalogue) {
            auto* shape = static_cast<TwoDimentionalShapeDetail*>(entry);
            for (const std::string& colour : shape->getColors()) {
                const std::string frame = shape->getPrefix() + "_" + colour + ".png";
                EXPECT_NE(frames->getSpriteFrameByName(frame), nullptr) << frame;
                ++checked;
            }
        }
    }
    for (RefCounted* entry : *builder()->getThreeDimentionalShapes()) {
        auto* solid = static_cast<ThreeDimentionalShapeDetail*>(entry);
        for (const std::string& colour : solid->getColors()) {
            EXPECT_NE(frames->getSpriteFrameByName(solid->getPrefix() + "_" + colour + ".png"), nullptr);
            ++checked;
        }
    }
    for (RefCounted* entry : *builder()->getFractionShapes()) {
        auto* shape = static_cast<FractionShapeDetail*>(entry);
        for (int parts = 1; parts <= shape->getMaxParts(); ++parts) {
            // A count to avoid needs no artwork, so no frame is looked up for it.
            if (shape->avoidsParts(parts)) continue;
            // Shading runs from none to all, so n parts need n + 1 frames: circle_0_4.png to
            // circle_4_4.png for quarters.
            for (int shaded = 0; shaded <= parts; ++shaded) {
                const std::string frame =
                    shape->getPrefix() + "_" + std::to_string(shaded) + "_" + std::to_string(parts) + ".png";
                EXPECT_NE(frames->getSpriteFrameByName(frame), nullptr) << frame;
                ++checked;
            }
        }
    }
    // Keeps the test from passing on empty catalogues. The tables above give 80 flat frames, 16
    // solid ones and 163 fraction pictures, 259 in all.
    EXPECT_GT(checked, 250);
}

// A variation is the same frame name with " copy" before the extension. Scripted draws force both
// outcomes while the frame is loaded, and only then is it removed.
TEST_F(ShapeCatalogues, AVariationIsShownOnlyWhenItsFrameIsLoaded) {
    GeometryAnswer* blueSquare = GeometryAnswer::create(flat("Square"));
    blueSquare->setAttribute(ShapeAttribute::create(ShapeAttributeType::Color, "blue"));
    {
        ScriptedRandom even({1});  // draws 2 of 1..10000: a variation is wanted
        EXPECT_EQ(flat("Square")->getIconNameFor(blueSquare)->text(), "square_blue copy");
    }
    {
        ScriptedRandom odd({0});  // draws 1: the plain icon
        EXPECT_EQ(flat("Square")->getIconNameFor(blueSquare)->text(), "square_blue");
    }
    SpriteFrameCache::getInstance()->removeSpriteFrameByName("square_blue copy.png");
    // With the frame gone, a draw that asks for a variation must fall back to the plain icon.
    // Fifty seeds make it all but certain that some of them ask.
    for (unsigned s = 0; s < 50; ++s) {
        SeededRandom seed(s);
        EXPECT_EQ(flat("Square")->getIconNameFor(blueSquare)->text(), "square_blue");
    }
    // The URL builders just compose a name and do not consult the cache, so the removed variation
    // is still named when asked for outright.
    EXPECT_EQ(flat("Square")->getIconUrlForAnswerWithVariation(blueSquare, true), "square_blue copy.png");
    EXPECT_EQ(flat("Square")->getIconUrlFor(blueSquare), "square_blue.png");
    EXPECT_EQ(flat("Square")->getIconPath()->text(), "%s.png");
}

TEST_F(ShapeCatalogues, AColourTheAnswerCarriesIsTheColourDrawn) {
    GeometryAnswer* pink = GeometryAnswer::create(flat("Square"));
    pink->setAttribute(ShapeAttribute::create(ShapeAttributeType::Color, "pink"));
    for (unsigned s = 0; s < 100; ++s) {
        SeededRandom seed(s);
        // An rfind from position 0 that returns 0 means "starts with", which accepts both
        // square_pink and its variation.
        EXPECT_EQ(flat("Square")->getIconNameFor(pink)->text().rfind("square_pink", 0), 0u);
    }
    // Without one, any of the shape's own colours.
    std::set<std::string> drawn;
    GeometryAnswer* plain = GeometryAnswer::create(flat("Square"));
    for (unsigned s = 0; s < 200; ++s) {
        SeededRandom seed(s);
        drawn.insert(flat("Square")->getIconNameWithoutVariation(plain));
    }
    // Equality checks two things at once: nothing outside the square's four colours is drawn, and
    // 200 seeds reach each of them.
    EXPECT_EQ(drawn, (std::set<std::string>{"square_blue", "square_green", "square_pink", "square_red"}));
}

// One seeded source spans all the calls, so its state would move on with a fresh draw. An icon
// picked again on each call would soon show another of the star's colours.
TEST_F(ShapeCatalogues, AnIconIsChosenOnceForTheAnswersLife) {
    GeometryAnswer* answer = GeometryAnswer::create(flat("Star"));
    SeededRandom seed(5);
    const std::string first = answer->getIconName()->text();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(answer->getIconName()->text(), first);
}

// One question of the form "is shape a kind of other?". The two flags say which catalogue each
// name is looked up in, since Triangle, for one, stands in both.
struct KindCase {
    const char* name;
    const char* shape;
    bool irregularShape;
    const char* other;
    bool irregularOther;
    bool kind;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on failure, where it
// would otherwise dump the struct's bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through WithParamInterface because the fixture is already a test class;
// TestWithParam would add a second Test base.
class ShapeKinds : public ShapeCatalogues, public ::testing::WithParamInterface<KindCase> {};

// The match goes by name, one way only. Square lists Rectangle as an alternate and so is one, but
// Rectangle lists just Quadrilateral and Parallelogram and so is no Square. An equal name also
// counts, even across catalogues.
TEST_P(ShapeKinds, AShapeIsAKindOfItsAlternateNames) {
    const KindCase& c = GetParam();
    RefArray* irregular = builder()->getIrregularTwoDimentionalShapes();
    BaseShapeDetail* shape = flat(c.shape, c.irregularShape ? irregular : nullptr);
    BaseShapeDetail* other = flat(c.other, c.irregularOther ? irregular : nullptr);
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(shape->isKindOf(other), c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShapeKinds,
    ::testing::Values(KindCase{"SquareIsARectangle", "Square", false, "Rectangle", false, true},
                      KindCase{"RectangleIsNoSquare", "Rectangle", false, "Square", false, false},
                      KindCase{"RectangleIsAQuadrilateral", "Rectangle", false, "Quadrilateral", true, true},
                      KindCase{"DiamondIsNoSquare", "Diamond", false, "Square", false, false},
                      KindCase{"SquareIsItself", "Square", false, "Square", false, true},
                      KindCase{"IrregularTriangleIsATriangleByName", "Triangle", true, "Triangle", false, true}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// Colour lookup is case-sensitive, and asking for an attribute the shape does not carry gives
// null.
TEST_F(ShapeCatalogues, KindsColoursAndAttributesOfAShape) {
    auto* square = static_cast<TwoDimentionalShapeDetail*>(flat("Square"));
    EXPECT_FALSE(square->isKindOf(nullptr));
    EXPECT_TRUE(square->hasColor("pink"));
    EXPECT_FALSE(square->hasColor("Pink"));
    EXPECT_FALSE(square->hasColor("yellow"));
    EXPECT_NE(square->getAttribute(ShapeAttributeType::EqualSides), nullptr);
    EXPECT_EQ(square->getAttribute(ShapeAttributeType::Open), nullptr);
}

// Square and Rectangle both avoid 5 parts, so of the three allowed shapes the circle alone can
// show 2/5, whatever is drawn.
TEST_F(ShapeCatalogues, FifthsAmongRectanglesAndCirclesAreAlwaysCircles) {
    RefArray* allowed = builder()->getFilteredFractionShapes({"Circle", "Square", "Rectangle"});
    ASSERT_EQ(allowed->count(), 3u);
    FractionAnswer* twoFifths = FractionAnswer::create(2, 5, 1, true);
    for (unsigned s = 0; s < 100; ++s) {
        SeededRandom seed(s);
        FractionShapeDetail* picture = builder()->buildFractionShapeDetailFor(twoFifths, allowed);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getName(), "Circle");
    }
}

TEST_F(ShapeCatalogues, SeventhsHaveNoPicture) {
    for (unsigned s = 0; s < 20; ++s) {
        SeededRandom seed(s);
        // Cleared for each seed, so a message left by an earlier round cannot satisfy the check
        // below.
        clearLog();
        EXPECT_EQ(builder()->buildFractionShapeDetailFor(FractionAnswer::create(1, 7, 1, true)), nullptr);
        EXPECT_TRUE(logged("Looks like we have exhaused all possible shapes for the answer: 1, 7"));
    }
    // Shown multiplied, 1/2 in sevenths of... 2/14 has no picture either.
    EXPECT_EQ(builder()->buildFractionShapeDetailFor(FractionAnswer::create(1, 2, 7, true)), nullptr);
}

// No shape avoids 1 or 2 parts, so all six qualify for 1/2 and 1/1, and 300 seeds must turn up
// each of them.
TEST_F(ShapeCatalogues, HalvesAndWholesMayTakeAnyLoadedPicture) {
    for (const auto& fraction : {std::make_pair(1, 2), std::make_pair(1, 1)}) {
        std::set<std::string> names;
        for (unsigned s = 0; s < 300; ++s) {
            SeededRandom seed(s);
            FractionShapeDetail* picture =
                builder()->buildFractionShapeDetailFor(FractionAnswer::create(fraction.first, fraction.second, 1, true));
            ASSERT_NE(picture, nullptr);
            names.insert(picture->getName());
        }
        EXPECT_EQ(names.size(), 6u);
    }
    // A picture whose frame is missing is skipped.
    SpriteFrameCache::getInstance()->removeSpriteFrameByName("circle_1_2.png");
    for (unsigned s = 0; s < 100; ++s) {
        SeededRandom seed(s);
        EXPECT_NE(builder()->buildFractionShapeDetailFor(FractionAnswer::create(1, 2, 1, true))->getName(), "Circle");
    }
    // The log spans all the seeds above. It shows that the circle was really drawn and turned down
    // in some round, not merely never picked.
    EXPECT_TRUE(logged("Could have chosen this but not chosing since asset dosent exists: Circle, 1, 2"));
}

// Names match exactly, so "circle" in lower case finds nothing, and unknown names are dropped
// without an error. The result keeps catalogue order, not the order asked for: Circle comes before
// Hexagon.
TEST_F(ShapeCatalogues, FilteringByUnknownNamesGivesNoShapes) {
    EXPECT_TRUE(builder()->getFilteredFractionShapes({"Octagon", "circle"})->empty());
    EXPECT_EQ(builder()->getFilteredFractionShapes({"Hexagon", "Circle"})->count(), 2u);
    EXPECT_EQ(static_cast<FractionShapeDetail*>(builder()->getFilteredFractionShapes({"Hexagon", "Circle"})->at(0))->getName(),
              "Circle");
}

}  // namespace
