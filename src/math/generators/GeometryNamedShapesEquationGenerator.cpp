/*
 * Asks for shapes of one named kind, such as all squares. The question draws a flat shape and
 * builds its texts from the name, while the candy methods compare kinds through isKindOf on the
 * answer's shape. Both draw from the same catalogue and repeat until the test comes out as needed
 * or the draws run out. The rotated skill follows the same path with a different flag.
 */
#include "math/generators/GeometryNamedShapesEquationGenerator.h"

#include "app/CLSLOG.h"
#include "data/models/skilltypes/SkillTypeGeometryModel.h"
#include "engine/BoxedString.h"
#include "math/answers/GeometryAnswer.h"
#include "math/shapes/BaseShapeDetail.h"
#include "math/shapes/ShapeDetailBuilder.h"

GeometryNamedShapesEquationGenerator* GeometryNamedShapesEquationGenerator::create() {
    return makeAutoreleased<GeometryNamedShapesEquationGenerator>();
}

bool GeometryNamedShapesEquationGenerator::onCanGenerateFor(SkillTypeModel* skillType, ResultSubTypeModel*) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    return record != nullptr && (record->isNamedShapes() || record->isNamedShapesRotated());
}

Answer* GeometryNamedShapesEquationGenerator::chooseNextAnswerAndReference(SkillTypeModel* skillType,
                                                                           BoxedString* lastSessionMinAnswer) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    if (record == nullptr) return nullptr;
    RefArray* shapes = ShapeDetailBuilder::getSharedInstance()->getTwoDimentionalShapes();
    BaseShapeDetail* shape = nullptr;
    // A refused name is drawn again, but after the last attempt the shape is used even if it was
    // refused.
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        shape = drawFrom(shapes);
        if (shape != nullptr && !isRefused(lastSessionMinAnswer, shape->getName())) break;
    }
    if (shape == nullptr) return nullptr;
    const std::string name = shape->getName();
    CLSLOG("########The Chosen Answer NamedShape: %s", name.c_str());
    // The plural is made by adding an s to the name in the pattern, so "Square" becomes "All
    // Squares".
    return chosenAnswer(record, shape, localizedFormat("All %ss", {name}), localizedFormat("is not a %s", {name}),
                        record->isNamedShapesRotated());
}

Equation* GeometryNamedShapesEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType,
                                                                                            int, Answer* answer) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    BaseShapeDetail* asked = shapeOf(answer);
    if (record == nullptr || asked == nullptr) return nullptr;
    RefArray* shapes = ShapeDetailBuilder::getSharedInstance()->getTwoDimentionalShapes();
    // Used unchanged if no draw is of the asked kind, since the asked shape answers its own
    // question.
    Answer* candy = answer;
    for (int draw = 0; draw < kCorrectDraws; ++draw) {
        BaseShapeDetail* shape = drawFrom(shapes);
        // The direction of the test matters: the drawn shape must be of the asked kind. A square
        // is accepted when rectangles are asked, but a rectangle is not accepted when squares are.
        if (shape != nullptr && shape->isKindOf(asked)) {
            candy = candyAnswer(shape, record->isNamedShapesRotated());
            break;
        }
    }
    CLSLOG("########The Named Shape values: %s 1", shapeOf(candy)->getName().c_str());
    return shapeEquation(skillType, answer, candy, true);
}

Equation* GeometryNamedShapesEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    BaseShapeDetail* asked = shapeOf(answer);
    if (record == nullptr || asked == nullptr) return nullptr;
    RefArray* shapes = ShapeDetailBuilder::getSharedInstance()->getTwoDimentionalShapes();
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        BaseShapeDetail* shape = drawFrom(shapes);
        // The exact opposite of the correct test, made in the same direction. Comparing names
        // instead would mark a square as wrong when rectangles are asked.
        if (shape != nullptr && !shape->isKindOf(asked)) {
            CLSLOG("########The Named Shape values: %s 0", shape->getName().c_str());
            return shapeEquation(skillType, answer, candyAnswer(shape, record->isNamedShapesRotated()), false);
        }
    }
    return nullptr;
}
