/*
 * Builds the fixed shape catalogues and picks a fraction picture for an answer. The init step
 * fills seven arrays from literal tables, the flat ones through one shared row format, and each
 * array is handed to a setter that retains it. Picking draws random catalogue indices, rejects
 * shapes that cannot show the answer and stops at the first one whose frame is loaded. Filtering
 * by name returns the same records, so its result can serve as the allowed list for picking.
 */
#include "math/shapes/ShapeDetailBuilder.h"

#include <algorithm>

#include "app/CLSLOG.h"
#include "app/TessavonRandom.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/SpriteFrameCache.h"
#include "math/answers/FractionAnswer.h"
#include "math/shapes/FractionShapeDetail.h"
#include "math/shapes/ShapeAttribute.h"
#include "math/shapes/ThreeDimentionalShapeDetail.h"
#include "math/shapes/TwoDimentionalShapeDetail.h"

namespace {

// Owns one reference, taken in getSharedInstance, and is cleared by the destructor of the object
// it points to.
ShapeDetailBuilder* sharedBuilder = nullptr;

// One table line for a flat shape. The three attribute fields become a single ShapeAttribute, and
// the text must not be null because it is converted to a std::string.
struct FlatShapeRow {
    const char* name;
    const char* prefix;
    int sides;
    std::vector<std::string> colors;
    std::vector<std::string> alternateNames;
    ShapeAttributeType attributeType;
    bool attributeFlag;
    const char* attributeText;
};

// Makes new records on each call, in row order, so two catalogues never share a shape even when
// name and prefix match.
RefArray* flatShapesOf(const std::vector<FlatShapeRow>& rows) {
    RefArray* shapes = RefArray::createWithCapacity(rows.size());
    for (const FlatShapeRow& row : rows) {
        TwoDimentionalShapeDetail* shape = TwoDimentionalShapeDetail::create(row.name, row.prefix, row.sides);
        for (const std::string& color : row.colors) shape->addColor(color);
        for (const std::string& name : row.alternateNames) shape->addAlternateName(name);
        shape->addAttribute(ShapeAttribute::create(row.attributeType, row.attributeFlag, row.attributeText));
        shapes->append(shape);
    }
    return shapes;
}

// Linear scan that skips entries that are no BoxedInteger. The list itself must not be null.
bool holdsIndex(const RefArray* list, int index) {
    for (RefCounted* entry : *list) {
        auto* number = dynamic_cast<BoxedInteger*>(entry);
        if (number != nullptr && number->getValue() == index) return true;
    }
    return false;
}

}  // namespace

ShapeDetailBuilder* ShapeDetailBuilder::getSharedInstance() {
    if (sharedBuilder == nullptr) {
        sharedBuilder = makeAutoreleased<ShapeDetailBuilder>();
        // Kept for the rest of the run.
        sharedBuilder->retain();
    }
    return sharedBuilder;
}

// Drops the reference held on each catalogue; those never set are null and skipped.
ShapeDetailBuilder::~ShapeDetailBuilder() {
    for (RefArray* catalogue : {fractionShapes_, twoDimentionalShapes_, openTwoDimentionalShapes_,
                                closeTwoDimentionalShapes_, irregularTwoDimentionalShapes_,
                                symmetryTwoDimentionalShapes_, threeDimentionalShapes_}) {
        if (catalogue) catalogue->release();
    }
    // Destroying some other instance must leave the shared pointer alone.
    if (sharedBuilder == this) sharedBuilder = nullptr;
}

// Setting the array already held does nothing, which leaves its reference count untouched. The
// other six setters follow the same rule.
void ShapeDetailBuilder::setFractionShapes(RefArray* shapes) {
    if (shapes != fractionShapes_) assignRetained(fractionShapes_, shapes);
}
void ShapeDetailBuilder::setTwoDimentionalShapes(RefArray* shapes) {
    if (shapes != twoDimentionalShapes_) assignRetained(twoDimentionalShapes_, shapes);
}
void ShapeDetailBuilder::setOpenTwoDimentionalShapes(RefArray* shapes) {
    if (shapes != openTwoDimentionalShapes_) assignRetained(openTwoDimentionalShapes_, shapes);
}
void ShapeDetailBuilder::setCloseTwoDimentionalShapes(RefArray* shapes) {
    if (shapes != closeTwoDimentionalShapes_) assignRetained(closeTwoDimentionalShapes_, shapes);
}
void ShapeDetailBuilder::setIrregularTwoDimentionalShapes(RefArray* shapes) {
    if (shapes != irregularTwoDimentionalShapes_) assignRetained(irregularTwoDimentionalShapes_, shapes);
}
void ShapeDetailBuilder::setSymmetryTwoDimentionalShapes(RefArray* shapes) {
    if (shapes != symmetryTwoDimentionalShapes_) assignRetained(symmetryTwoDimentionalShapes_, shapes);
}
void ShapeDetailBuilder::setThreeDimentionalShapes(RefArray* shapes) {
    if (shapes != threeDimentionalShapes_) assignRetained(threeDimentionalShapes_, shapes);
}

// No step reads a catalogue filled by another, so their order carries no dependency.
bool ShapeDetailBuilder::init() {
    initializeFractionShapes();
    initializeTwoDimentionalShapes();
    initializeIrregularTwoDimentionalShapes();
    initializeSymmetryTwoDimentionalShapes();
    initializeOpenCloseTwoDimentionalShapes();
    initializeThreeDimentionalShapes();
    return true;
}

// The last two arguments are the largest number of parts and the numbers to avoid. Pentagon with 5
// and {3, 4} thus lets the denominators 1, 2 and 5 through to the frame check, and Hexagon lets 1,
// 2, 4, 6 and 8 through.
void ShapeDetailBuilder::initializeFractionShapes() {
    RefArray* shapes = RefArray::createWithCapacity(6);
    shapes->append(FractionShapeDetail::create("Circle", "circle", 8, {7}));
    shapes->append(FractionShapeDetail::create("Triangle", "triangle", 8, {5, 7}));
    shapes->append(FractionShapeDetail::create("Square", "square", 8, {5, 7}));
    shapes->append(FractionShapeDetail::create("Rectangle", "rectangle", 8, {5, 7}));
    shapes->append(FractionShapeDetail::create("Pentagon", "penta", 5, {3, 4}));
    shapes->append(FractionShapeDetail::create("Hexagon", "hexa", 8, {3, 5, 7}));
    setFractionShapes(shapes);
}

// Colours are parts of frame names, so Pentagon with "drkblue" asks for "penta_drkblue" and the
// spelling must match the assets. Diamond and Square share the group text "Rhombuses", which puts
// them in one equal-sides group.
void ShapeDetailBuilder::initializeTwoDimentionalShapes() {
    const ShapeAttributeType equal = ShapeAttributeType::EqualSides;
    setTwoDimentionalShapes(flatShapesOf({
        {"Circle", "circle", -1, {"blue", "green", "pink", "yellow"}, {}, equal, false, ""},
        {"Triangle", "triangle", 3, {"blue", "brown", "yellow", "pink"}, {}, equal, true, "Equilateral Triangles"},
        {"Diamond", "diamond", 4, {"blue", "pink", "red", "yellow"}, {}, equal, true, "Rhombuses"},
        {"Rectangle", "rectangle", 4, {"blue", "green", "red", "yellow"}, {"Quadrilateral", "Parallelogram"}, equal,
         false, ""},
        {"Square", "square", 4, {"blue", "green", "pink", "red"}, {"Rectangle"}, equal, true, "Rhombuses"},
        {"Pentagon", "penta", 5, {"drkblue", "green", "purple", "yellow"}, {}, equal, true, "Regular Pentagons"},
        {"Hexagon", "hexa", 6, {"blue", "green", "pink", "red"}, {}, equal, true, "Regular Hexagons"},
        {"Star", "star", 10, {"blue", "golden", "pink", "red"}, {}, equal, true, "Regular Stars"},
    }));
}

// Triangle, Pentagon, Hexagon and Star reuse the prefixes of the equal-sided catalogue, and only
// the colour tells the pictures apart: "triangle_blue" is equilateral, "triangle_green" is not.
// Keep the colour lists of the two catalogues disjoint for each prefix, or a name would stand for
// both kinds.
void ShapeDetailBuilder::initializeIrregularTwoDimentionalShapes() {
    const ShapeAttributeType equal = ShapeAttributeType::EqualSides;
    setIrregularTwoDimentionalShapes(flatShapesOf({
        {"Triangle", "triangle", 3, {"drkblue", "green", "purple", "red"}, {}, equal, false,
         "Not Equilateral Triangles"},
        {"Quadrilateral", "quad", 4, {"blue", "green", "pink", "yellow"}, {}, equal, false, "Irregular Shapes"},
        {"Pentagon", "penta", 5, {"blue", "maroon", "pink", "red"}, {}, equal, false, "Irregular Shapes"},
        {"Hexagon", "hexa", 6, {"drkblue", "maroon", "purple", "yellow"}, {}, equal, false, "Irregular Shapes"},
        {"Star", "star", 10, {"drkblue", "green", "purple", "yellow"}, {}, equal, false, "Irregular Shapes"},
    }));
}

// The colour slot holds picture numbers here, so a random colour picks one of the frames
// "symmetrical_1" to "symmetrical_8", or the same numbers under "asymmetrical".
void ShapeDetailBuilder::initializeSymmetryTwoDimentionalShapes() {
    const std::vector<std::string> pictures = {"1", "2", "3", "4", "5", "6", "7", "8"};
    const ShapeAttributeType symmetrical = ShapeAttributeType::Symmetrical;
    setSymmetryTwoDimentionalShapes(flatShapesOf({
        {"Symmetrical", "symmetrical", -1, pictures, {}, symmetrical, true, ""},
        {"Asymmetrical", "asymmetrical", -1, pictures, {}, symmetrical, false, ""},
    }));
}

void ShapeDetailBuilder::initializeOpenCloseTwoDimentionalShapes() {
    struct Outline {
        const char* name;
        const char* prefix;
        int sides;
    };
    const std::vector<Outline> outlines = {{"Circle", "circle", -1},    {"Triangle", "triangle", 3},
                                           {"Hexagon", "hexa", 6},      {"Rectangle", "rectangle", 4},
                                           {"Square", "square", 4},     {"Pentagon", "penta", 5}};
    // Each pass turns all six outlines into one catalogue. The only colour is "open" or "closed",
    // so the random draw has a single outcome, such as "circle_open", and the flag of the Open
    // attribute agrees with it.
    for (bool open : {true, false}) {
        std::vector<FlatShapeRow> rows;
        for (const Outline& outline : outlines) {
            rows.push_back({outline.name, outline.prefix, outline.sides, {open ? "open" : "closed"}, {},
                            ShapeAttributeType::Open, open, ""});
        }
        if (open) {
            setOpenTwoDimentionalShapes(flatShapesOf(rows));
        } else {
            setCloseTwoDimentionalShapes(flatShapesOf(rows));
        }
    }
}

// The solid Star has the prefix "star3D", so its "star3D_red" does not collide with the flat
// "star_red". Solids carry colours but no attributes.
void ShapeDetailBuilder::initializeThreeDimentionalShapes() {
    struct Solid {
        const char* name;
        const char* prefix;
        const char* first;
        const char* second;
    };
    const Solid solids[] = {{"Cone", "cone", "blue", "green"},      {"Cube", "cube", "green", "red"},
                            {"Cuboid", "cuboid", "blue", "green"},  {"Cylinder", "cylinder", "blue", "red"},
                            {"Prism", "prism", "pink", "yellow"},   {"Pyramid", "pyramid", "green", "pink"},
                            {"Sphere", "sphere", "blue", "orange"}, {"Star", "star3D", "red", "yellow"}};
    RefArray* shapes = RefArray::createWithCapacity(8);
    for (const Solid& solid : solids) {
        ThreeDimentionalShapeDetail* shape = ThreeDimentionalShapeDetail::create(solid.name, solid.prefix);
        shape->addColor(solid.first);
        shape->addColor(solid.second);
        shapes->append(shape);
    }
    setThreeDimentionalShapes(shapes);
}

// Allowing the whole catalogue makes the allowed test pass for each shape. A null catalogue is
// caught by the guard in the overload.
FractionShapeDetail* ShapeDetailBuilder::buildFractionShapeDetailFor(FractionAnswer* answer) {
    return buildFractionShapeDetailFor(answer, fractionShapes_);
}

// Samples without replacement: draw an index, test the shape, exclude it on failure and draw
// again. For 2/7 five shapes avoid 7 and Pentagon stops at 5 parts, so six passes end in null; for
// a denominator of 5 only Circle and Pentagon reach the frame check.
FractionShapeDetail* ShapeDetailBuilder::buildFractionShapeDetailFor(FractionAnswer* answer, RefArray* allowedShapes) {
    if (answer == nullptr || fractionShapes_ == nullptr || fractionShapes_->empty()) {
        CLSLOG("No fraction picture without an answer or a catalogue");
        return nullptr;
    }
    const int num = answer->getRealNum1();
    const int den = answer->getRealNum2();
    const int count = static_cast<int>(fractionShapes_->count());
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    // The -1 lies outside the drawn range, so it rules out no shape. It is not counted in
    // `excluded`, which must equal the number of rejected shapes for the loop bound to hold.
    RefArray* exclusions = RefArray::createWith({BoxedInteger::create(-1)});
    int excluded = 0;
    int lastReason = 0;
    // Every pass excludes one more shape, so this ends after at most `count` passes.
    while (excluded < count) {
        int index = random->randomBetweenAndExcludingNumbers(BoxedInteger::create(0), BoxedInteger::create(count - 1),
                                                             exclusions)->getValue();
        // The search for a free index stays in range because `excluded` is below `count` here:
        // with 0, 1 and 3 excluded out of 6 it stops at 2.
        if (index < 0 || index >= count || holdsIndex(exclusions, index)) {
            // The draw gave up on an excluded index: take the first one left.
            index = 0;
            while (holdsIndex(exclusions, index)) ++index;
        }
        auto* shape = static_cast<FractionShapeDetail*>(fractionShapes_->at(static_cast<std::size_t>(index)));
        // Why the shape was rejected, used only in the final log line: 0 not allowed, 1 avoids
        // this number of parts, 2 cut into too few parts, 3 no frame loaded.
        int reason = -1;
        // A null allowed list rejects each shape in turn, so the result is null rather than an
        // unrestricted pick.
        if (allowedShapes == nullptr || !allowedShapes->contains(shape)) {
            reason = 0;
        } else if (shape->avoidsParts(den)) {
            reason = 1;
        } else if (shape->getMaxParts() < den) {
            // Looks up the plain frame, without the variation suffix. A fraction name has no
            // random part, so the name tested here is the one the same answer yields later.
            reason = 2;
        } else if (SpriteFrameCache::getInstance()->getSpriteFrameByName(shape->getIconUrlFor(answer)) != nullptr) {
            return shape;
        } else {
            CLSLOG("Could have chosen this but not chosing since asset dosent exists: %s, %d, %d",
                   shape->getName().c_str(), num, den);
            reason = 3;
        }
        exclusions->append(BoxedInteger::create(index));
        ++excluded;
        lastReason = reason;
    }
    // The leading number is the reason for the last shape tried; earlier shapes may have failed
    // for others.
    CLSLOG("%d. Looks like we have exhaused all possible shapes for the answer: %d, %d", lastReason, num, den);
    return nullptr;
}

// Matches the full name exactly, so "Pentagon" finds a shape and its prefix "penta" does not.
// Unknown names are ignored and a repeated name adds its shape once. Without a catalogue the
// result is an empty array, not null.
RefArray* ShapeDetailBuilder::getFilteredFractionShapes(const std::vector<std::string>& names) {
    RefArray* filtered = RefArray::create();
    if (fractionShapes_ == nullptr) return filtered;
    for (RefCounted* entry : *fractionShapes_) {
        auto* shape = static_cast<FractionShapeDetail*>(entry);
        if (std::find(names.begin(), names.end(), shape->getName()) != names.end()) {
            filtered->append(shape);
        }
    }
    return filtered;
}
