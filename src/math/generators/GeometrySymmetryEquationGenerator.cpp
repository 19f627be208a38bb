/*
 * Makes rounds that sort flat shapes by whether they are symmetrical. The chooser draws a shape
 * and one of two wordings, and the shape's own symmetry attribute decides which kind is asked. The
 * candy methods read that attribute back from the answer's shape and draw from the same list until
 * one agrees or, for wrong candies, disagrees. Draws are limited throughout, and a search that
 * finds nothing returns null.
 */
#include "math/generators/GeometrySymmetryEquationGenerator.h"

#include "app/CLSLOG.h"
#include "app/TessavonRandom.h"
#include "data/models/skilltypes/SkillTypeGeometryModel.h"
#include "engine/BoxedString.h"
#include "math/answers/GeometryAnswer.h"
#include "math/shapes/ShapeAttribute.h"
#include "math/shapes/ShapeDetailBuilder.h"
#include "math/shapes/TwoDimentionalShapeDetail.h"

namespace {

// Null stands for three cases: no shape, a shape that is not two-dimensional, or one without the
// attribute. Callers must test for it before reading the value.
ShapeAttribute* symmetryOf(BaseShapeDetail* shape) {
    auto* flat = dynamic_cast<TwoDimentionalShapeDetail*>(shape);
    return flat ? flat->getAttribute(ShapeAttributeType::Symmetrical) : nullptr;
}

}  // namespace

GeometrySymmetryEquationGenerator* GeometrySymmetryEquationGenerator::create() {
    return makeAutoreleased<GeometrySymmetryEquationGenerator>();
}

bool GeometrySymmetryEquationGenerator::onCanGenerateFor(SkillTypeModel* skillType, ResultSubTypeModel*) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    return record != nullptr && record->isSymmetry();
}

std::string GeometrySymmetryEquationGenerator::getPromptFor(bool allWording, bool symmetrical) {
    if (allWording) return symmetrical ? "All Symmetrical" : "All Asymmetrical";
    return symmetrical ? "Can be folded in half" : "Cannot be folded in half";
}

// Takes the same two flags as getPromptFor, so that both texts match. In the folding wording the
// error is simply the prompt of the other kind: "Can be folded in half" is answered by "Cannot be
// folded in half".
std::string GeometrySymmetryEquationGenerator::getErrorPromptFor(bool allWording, bool symmetrical) {
    if (allWording) return symmetrical ? "is not a Symmetrical Shape" : "is not a Asymmetrical Shape";
    return symmetrical ? "Cannot be folded in half" : "Can be folded in half";
}

Answer* GeometrySymmetryEquationGenerator::chooseNextAnswerAndReference(SkillTypeModel* skillType,
                                                                        BoxedString* lastSessionMinAnswer) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    if (record == nullptr) return nullptr;
    RefArray* shapes = ShapeDetailBuilder::getSharedInstance()->getSymmetryTwoDimentionalShapes();
    BaseShapeDetail* shape = nullptr;
    bool allWording = false;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        BaseShapeDetail* drawn = drawFrom(shapes);
        // Skipping here leaves an earlier usable shape in place.
        if (symmetryOf(drawn) == nullptr) continue;
        // Shape and wording are stored before the refusal test, so if every usable draw is refused
        // the last one still serves and the round is not lost.
        shape = drawn;
        // The wording is drawn anew with each shape, so a symmetrical shape refused as "All
        // Symmetrical" may pass later as "Can be folded in half".
        allWording = TessavonRandom::getSharedInstance()->randomBetweenAnd(1, 100) % 2 == 0;
        if (!isRefused(lastSessionMinAnswer, getPromptFor(allWording, symmetryOf(drawn)->getBoolValue()))) break;
    }
    // Still null only if no draw gave a shape with a symmetry attribute.
    if (shape == nullptr) return nullptr;
    // No null test is needed, because shape is set only after its attribute was found.
    const bool symmetrical = symmetryOf(shape)->getBoolValue();
    CLSLOG("########The Chosen Answer NamedShape: %s", shape->getName().c_str());
    return chosenAnswer(record, shape, localizedFormat(getPromptFor(allWording, symmetrical), {}),
                        localizedFormat(getErrorPromptFor(allWording, symmetrical), {}), true);
}

Equation* GeometrySymmetryEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType,
                                                                                         int, Answer* answer) {
    // The kind asked comes from the answer's shape and not from its text, so both wordings lead to
    // the same candies.
    ShapeAttribute* asked = symmetryOf(shapeOf(answer));
    if (geometryRecordOf(skillType) == nullptr || asked == nullptr) return nullptr;
    RefArray* shapes = ShapeDetailBuilder::getSharedInstance()->getSymmetryTwoDimentionalShapes();
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        BaseShapeDetail* shape = drawFrom(shapes);
        ShapeAttribute* symmetry = symmetryOf(shape);
        // Two false values agree as well, so an asymmetrical answer gets asymmetrical candies. A
        // shape without the attribute is skipped, not counted as asymmetrical.
        if (symmetry != nullptr && symmetry->getBoolValue() == asked->getBoolValue()) {
            CLSLOG("########The Named Shape values: %s 1", shape->getName().c_str());
            return shapeEquation(skillType, answer, candyAnswer(shape, true), true);
        }
    }
    return nullptr;
}

Equation* GeometrySymmetryEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    ShapeAttribute* asked = symmetryOf(shapeOf(answer));
    if (geometryRecordOf(skillType) == nullptr || asked == nullptr) return nullptr;
    RefArray* shapes = ShapeDetailBuilder::getSharedInstance()->getSymmetryTwoDimentionalShapes();
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        BaseShapeDetail* shape = drawFrom(shapes);
        ShapeAttribute* symmetry = symmetryOf(shape);
        // The attribute must be present and opposite; a shape of unknown symmetry would make a
        // doubtful wrong candy.
        if (symmetry != nullptr && symmetry->getBoolValue() != asked->getBoolValue()) {
            CLSLOG("########The Named Shape values: %s 0", shape->getName().c_str());
            return shapeEquation(skillType, answer, candyAnswer(shape, true), false);
        }
    }
    // Reached when no draw gave the opposite kind, for example if the list held one kind only.
    return nullptr;
}
