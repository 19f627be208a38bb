/*
 * Asks for flat shapes whose sides are all equal, titled either by a group name or by the number
 * of sides. Both titles lead to the same test in the candy methods: the equal-sides flag together
 * with the side count of the asked shape. Right candies come from the regular catalogue, while
 * wrong ones are drawn from a pool that also holds irregular shapes. The three local helpers
 * accept null, so raw draws can be passed straight to them.
 */
#include "math/generators/GeometryEqualSidesShapesEquationGenerator.h"

#include <string>

#include "app/CLSLOG.h"
#include "data/models/skilltypes/SkillTypeGeometryModel.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "math/answers/GeometryAnswer.h"
#include "math/shapes/ShapeAttribute.h"
#include "math/shapes/ShapeDetailBuilder.h"
#include "math/shapes/TwoDimentionalShapeDetail.h"

namespace {

// A null or non-flat shape fails the cast and gives null, so a caller that reads the attribute
// must first know that hasEqualSides holds.
ShapeAttribute* equalSidesOf(BaseShapeDetail* shape) {
    auto* flat = dynamic_cast<TwoDimentionalShapeDetail*>(shape);
    return flat ? flat->getAttribute(ShapeAttributeType::EqualSides) : nullptr;
}

// A missing attribute counts the same as one set to false.
bool hasEqualSides(BaseShapeDetail* shape) {
    ShapeAttribute* attribute = equalSidesOf(shape);
    return attribute != nullptr && attribute->getBoolValue();
}

// The -1 stands for a null or non-flat shape and cannot be mistaken for a real count.
int sidesOf(BaseShapeDetail* shape) {
    auto* flat = dynamic_cast<TwoDimentionalShapeDetail*>(shape);
    return flat ? flat->getSides() : -1;
}

}  // namespace

GeometryEqualSidesShapesEquationGenerator* GeometryEqualSidesShapesEquationGenerator::create() {
    return makeAutoreleased<GeometryEqualSidesShapesEquationGenerator>();
}

bool GeometryEqualSidesShapesEquationGenerator::onCanGenerateFor(SkillTypeModel* skillType, ResultSubTypeModel*) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    return record != nullptr && (record->isNamedShapesEqualSides() || record->isNShapesEqualSides());
}

Answer* GeometryEqualSidesShapesEquationGenerator::chooseNextAnswerAndReference(SkillTypeModel* skillType,
                                                                                BoxedString* lastSessionMinAnswer) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    if (record == nullptr) return nullptr;
    RefArray* shapes = ShapeDetailBuilder::getSharedInstance()->getTwoDimentionalShapes();
    BaseShapeDetail* shape = nullptr;
    BoxedString* description = nullptr;
    BoxedString* error = nullptr;
    // Shape, title and error text are replaced together, so they describe the same draw.
    // Unsuitable draws are skipped without touching them, which keeps an earlier refused draw as
    // the fallback. Shape stays null only if no draw had equal sides.
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        BaseShapeDetail* drawn = drawFrom(shapes);
        if (!hasEqualSides(drawn)) continue;
        shape = drawn;
        if (record->isNamedShapesEqualSides()) {
            const std::string group = equalSidesOf(drawn)->getStringValue();
            description = localizedFormat("All %s", {group});
            error = localizedFormat("is not %s", {group});
        } else {
            // The count is passed as text even though the pattern says %d: a shape with 4 equal
            // sides gives "4 Equal Sides".
            const std::string sides = std::to_string(sidesOf(drawn));
            description = localizedFormat("%d Equal Sides", {sides});
            error = localizedFormat("does not have %d Equal Sides", {sides});
        }
        if (!isRefused(lastSessionMinAnswer, description->text())) break;
    }
    if (shape == nullptr) return nullptr;
    CLSLOG("########The Chosen Answer NamedShape: %s", shape->getName().c_str());
    return chosenAnswer(record, shape, description, error, true);
}

Equation* GeometryEqualSidesShapesEquationGenerator::generateCorrectEquationForIndexChosenAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    BaseShapeDetail* asked = shapeOf(answer);
    if (geometryRecordOf(skillType) == nullptr || asked == nullptr) return nullptr;
    RefArray* shapes = ShapeDetailBuilder::getSharedInstance()->getTwoDimentionalShapes();
    // If the draws find no match, the question's own shape serves as the candy.
    Answer* candy = answer;
    for (int draw = 0; draw < kCorrectDraws; ++draw) {
        BaseShapeDetail* shape = drawFrom(shapes);
        if (hasEqualSides(shape) && sidesOf(shape) == sidesOf(asked)) {
            candy = candyAnswer(shape, true);
            break;
        }
    }
    CLSLOG("########The Named Shape values: %s 1", shapeOf(candy)->getName().c_str());
    return shapeEquation(skillType, answer, candy, true);
}

Equation* GeometryEqualSidesShapesEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    BaseShapeDetail* asked = shapeOf(answer);
    if (geometryRecordOf(skillType) == nullptr || asked == nullptr) return nullptr;
    ShapeDetailBuilder* builder = ShapeDetailBuilder::getSharedInstance();
    // The shapes without equal sides first, then the named ones.
    RefArray* candidates = RefArray::create();
    // The irregular shapes make it possible to offer the right count with unequal sides, which the
    // count alone would not give away.
    candidates->appendAll(builder->getIrregularTwoDimentionalShapes());
    candidates->appendAll(builder->getTwoDimentionalShapes());
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        BaseShapeDetail* shape = drawFrom(candidates);
        // Either difference is enough. With 4 equal sides asked, an irregular shape of 4 sides
        // passes, and so does an equal-sided one with 3. An equal-sided one with 4 is drawn again.
        if (shape != nullptr && (!hasEqualSides(shape) || sidesOf(shape) != sidesOf(asked))) {
            CLSLOG("########The Named Shape values: %s 0", shape->getName().c_str());
            return shapeEquation(skillType, answer, candyAnswer(shape, true), false);
        }
    }
    return nullptr;
}
