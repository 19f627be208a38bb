/*
 * Asks for flat shapes with a given number of sides. The question takes its count from a drawn
 * shape, and the candy methods count the sides of the answer's shape again instead of reading the
 * title. Right and wrong candies come from the same catalogue and differ only in whether the
 * counts agree. The plain and the rotated skill share all of this, and the record merely decides
 * the flag passed along with each shape.
 */
#include "math/generators/GeometryNSidedShapesEquationGenerator.h"

#include <string>

#include "app/CLSLOG.h"
#include "data/models/skilltypes/SkillTypeGeometryModel.h"
#include "engine/BoxedString.h"
#include "math/answers/GeometryAnswer.h"
#include "math/shapes/ShapeDetailBuilder.h"
#include "math/shapes/TwoDimentionalShapeDetail.h"

namespace {

// A null or non-flat shape gives -1, which the question's lower limit of 1 rejects together with a
// count of 0.
int sidesOf(BaseShapeDetail* shape) {
    auto* flat = dynamic_cast<TwoDimentionalShapeDetail*>(shape);
    return flat ? flat->getSides() : -1;
}

}  // namespace

GeometryNSidedShapesEquationGenerator* GeometryNSidedShapesEquationGenerator::create() {
    return makeAutoreleased<GeometryNSidedShapesEquationGenerator>();
}

bool GeometryNSidedShapesEquationGenerator::onCanGenerateFor(SkillTypeModel* skillType, ResultSubTypeModel*) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    return record != nullptr && (record->isNSidedShapes() || record->isNSidedShapesRotated());
}

Answer* GeometryNSidedShapesEquationGenerator::chooseNextAnswerAndReference(SkillTypeModel* skillType,
                                                                            BoxedString* lastSessionMinAnswer) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    if (record == nullptr) return nullptr;
    RefArray* shapes = ShapeDetailBuilder::getSharedInstance()->getTwoDimentionalShapes();
    BaseShapeDetail* shape = nullptr;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        BaseShapeDetail* drawn = drawFrom(shapes);
        // A circle has no sides to count.
        if (sidesOf(drawn) < 1) continue;
        // Stored before the refusal test, so a countable shape remains available even when each
        // count drawn is refused.
        shape = drawn;
        // The refusal test is given the bare number, such as "4", and not the finished title.
        if (!isRefused(lastSessionMinAnswer, std::to_string(sidesOf(drawn)))) break;
    }
    if (shape == nullptr) return nullptr;
    const std::string sides = std::to_string(sidesOf(shape));
    CLSLOG("########The Chosen Answer NSidedShape: %s", shape->getName().c_str());
    // Both texts use the same count, so a shape with 4 sides gives "4 Sided Shapes" and "is not a
    // 4 Sided Shape".
    return chosenAnswer(record, shape, localizedFormat("%d Sided Shapes", {sides}),
                        localizedFormat("is not a %d Sided Shape", {sides}), record->isNSidedShapesRotated());
}

Equation* GeometryNSidedShapesEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType,
                                                                                             int, Answer* answer) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    BaseShapeDetail* asked = shapeOf(answer);
    if (record == nullptr || asked == nullptr) return nullptr;
    RefArray* shapes = ShapeDetailBuilder::getSharedInstance()->getTwoDimentionalShapes();
    // Starting from the asked answer means that a run of kCorrectDraws misses still yields a right
    // candy.
    Answer* candy = answer;
    for (int draw = 0; draw < kCorrectDraws; ++draw) {
        BaseShapeDetail* shape = drawFrom(shapes);
        if (shape != nullptr && sidesOf(shape) == sidesOf(asked)) {
            candy = candyAnswer(shape, record->isNSidedShapesRotated());
            break;
        }
    }
    CLSLOG("########The NSide Shape values: %s 1", shapeOf(candy)->getName().c_str());
    return shapeEquation(skillType, answer, candy, true);
}

Equation* GeometryNSidedShapesEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    BaseShapeDetail* asked = shapeOf(answer);
    if (record == nullptr || asked == nullptr) return nullptr;
    RefArray* shapes = ShapeDetailBuilder::getSharedInstance()->getTwoDimentionalShapes();
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        BaseShapeDetail* shape = drawFrom(shapes);
        // The null test has to stay: a null draw counts as -1 sides, which differs from any asked
        // count and would otherwise pass as a wrong candy.
        if (shape != nullptr && sidesOf(shape) != sidesOf(asked)) {
            CLSLOG("########The NSide Shape values: %s 0", shape->getName().c_str());
            return shapeEquation(skillType, answer, candyAnswer(shape, record->isNSidedShapesRotated()), false);
        }
    }
    // There is no fallback here, because the asked answer can never be a wrong candy.
    return nullptr;
}
