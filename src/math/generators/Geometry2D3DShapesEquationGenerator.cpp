/*
 * Builds questions that ask for either solid or flat shapes, with right and wrong candies to
 * match. The chosen answer carries a shape, and the candy methods read the asked side back from
 * that shape's class, not from the title text. A right candy then comes from the same catalogue
 * and a wrong one from the other. The methods store nothing on the generator, so the answer is the
 * only link between a question and its candies.
 */
#include "math/generators/Geometry2D3DShapesEquationGenerator.h"

#include "app/CLSLOG.h"
#include "app/TessavonRandom.h"
#include "data/models/skilltypes/SkillTypeGeometryModel.h"
#include "engine/BoxedString.h"
#include "math/answers/GeometryAnswer.h"
#include "math/shapes/ShapeDetailBuilder.h"
#include "math/shapes/TwoDimentionalShapeDetail.h"

Geometry2D3DShapesEquationGenerator* Geometry2D3DShapesEquationGenerator::create() {
    return makeAutoreleased<Geometry2D3DShapesEquationGenerator>();
}

bool Geometry2D3DShapesEquationGenerator::onCanGenerateFor(SkillTypeModel* skillType, ResultSubTypeModel*) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    return record != nullptr && record->is2D3DShapes();
}

Answer* Geometry2D3DShapesEquationGenerator::chooseNextAnswerAndReference(SkillTypeModel* skillType,
                                                                          BoxedString* lastSessionMinAnswer) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    if (record == nullptr) return nullptr;
    ShapeDetailBuilder* builder = ShapeDetailBuilder::getSharedInstance();
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    std::string description;
    std::string error;
    RefArray* catalogue = nullptr;
    // Only the wording can be refused, so the loop settles catalogue, title and error text
    // together and leaves the shape until afterwards. An odd kind such as 7 gives 3D. An even one
    // such as 4 gives 2D, and a second draw then picks one of two wordings for the same catalogue.
    // If each draw is refused, the last one stands.
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const int kind = random->randomBetweenAnd(0, 9999);
        if (kind % 2 != 0) {
            catalogue = builder->getThreeDimentionalShapes();
            description = "3D shapes";
            error = "is not a 3D shape";
        } else {
            catalogue = builder->getTwoDimentionalShapes();
            const bool flatWording = random->randomBetweenAnd(0, 9999) % 2 == 0;
            description = flatWording ? "All Flat shapes" : "2D shapes";
            error = flatWording ? "is not a Flat shape" : "is not a 2D shape";
        }
        if (!isRefused(lastSessionMinAnswer, description)) break;
    }
    BaseShapeDetail* shape = drawFrom(catalogue);
    if (shape == nullptr) return nullptr;
    CLSLOG("########The Chosen Answer 2D3D: %s", shape->getName().c_str());
    return chosenAnswer(record, shape, localizedFormat(description, {}), localizedFormat(error, {}), false);
}

Equation* Geometry2D3DShapesEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType,
                                                                                           int, Answer* answer) {
    BaseShapeDetail* asked = shapeOf(answer);
    if (geometryRecordOf(skillType) == nullptr || asked == nullptr) return nullptr;
    ShapeDetailBuilder* builder = ShapeDetailBuilder::getSharedInstance();
    // Both flat wordings arrive here alike, since only the class of the shape counts. This holds
    // as long as no entry of the 3D catalogue is a TwoDimentionalShapeDetail.
    const bool flat = dynamic_cast<TwoDimentionalShapeDetail*>(asked) != nullptr;
    BaseShapeDetail* shape =
        drawFrom(flat ? builder->getTwoDimentionalShapes() : builder->getThreeDimentionalShapes());
    if (shape == nullptr) return nullptr;
    CLSLOG("########The 2D3D Shape values: %s 1", shape->getName().c_str());
    return shapeEquation(skillType, answer, candyAnswer(shape, false), true);
}

Equation* Geometry2D3DShapesEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    BaseShapeDetail* asked = shapeOf(answer);
    if (geometryRecordOf(skillType) == nullptr || asked == nullptr) return nullptr;
    ShapeDetailBuilder* builder = ShapeDetailBuilder::getSharedInstance();
    const bool flat = dynamic_cast<TwoDimentionalShapeDetail*>(asked) != nullptr;
    // The catalogues are swapped compared with the correct method, so one draw is enough and no
    // comparison with the asked shape is needed.
    BaseShapeDetail* shape =
        drawFrom(flat ? builder->getThreeDimentionalShapes() : builder->getTwoDimentionalShapes());
    if (shape == nullptr) return nullptr;
    CLSLOG("########The 2D3D Shape values: %s 0", shape->getName().c_str());
    return shapeEquation(skillType, answer, candyAnswer(shape, false), false);
}
