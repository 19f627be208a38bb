/*
 * Asks for either open or closed flat shapes. The question picks one side at random and draws a
 * shape from that side's catalogue. The candy methods learn the side from the Open attribute of
 * the answer's shape, then draw from the same catalogue for a right candy or from the other for a
 * wrong one. Catalogue and attribute must therefore agree, or the candies would be taken from the
 * wrong side.
 */
#include "math/generators/GeometryOpenCloseShapesEquationGenerator.h"

#include "app/CLSLOG.h"
#include "app/TessavonRandom.h"
#include "data/models/skilltypes/SkillTypeGeometryModel.h"
#include "engine/BoxedString.h"
#include "math/answers/GeometryAnswer.h"
#include "math/shapes/ShapeAttribute.h"
#include "math/shapes/ShapeDetailBuilder.h"
#include "math/shapes/TwoDimentionalShapeDetail.h"

namespace {

// Closed is the default: a null shape, a non-flat one or one without the Open attribute gives
// false. Each entry of the open catalogue thus needs the attribute set to true.
bool isOpen(BaseShapeDetail* shape) {
    auto* flat = dynamic_cast<TwoDimentionalShapeDetail*>(shape);
    ShapeAttribute* open = flat ? flat->getAttribute(ShapeAttributeType::Open) : nullptr;
    return open != nullptr && open->getBoolValue();
}

}  // namespace

GeometryOpenCloseShapesEquationGenerator* GeometryOpenCloseShapesEquationGenerator::create() {
    return makeAutoreleased<GeometryOpenCloseShapesEquationGenerator>();
}

bool GeometryOpenCloseShapesEquationGenerator::onCanGenerateFor(SkillTypeModel* skillType, ResultSubTypeModel*) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    return record != nullptr && record->isOpenCloseShapes();
}

Answer* GeometryOpenCloseShapesEquationGenerator::chooseNextAnswerAndReference(SkillTypeModel* skillType,
                                                                               BoxedString* lastSessionMinAnswer) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    if (record == nullptr) return nullptr;
    ShapeDetailBuilder* builder = ShapeDetailBuilder::getSharedInstance();
    std::string description;
    std::string error;
    RefArray* catalogue = nullptr;
    // The refusal depends on the title alone, so no shape is drawn until the side is settled.
    // After kMaxDraws refusals the last side is used.
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        // An odd number such as 3 means closed and an even one such as 8 means open.
        const bool closed = TessavonRandom::getSharedInstance()->randomBetweenAnd(0, 9999) % 2 != 0;
        catalogue = closed ? builder->getCloseTwoDimentionalShapes() : builder->getOpenTwoDimentionalShapes();
        description = closed ? "Closed shapes" : "Open shapes";
        error = closed ? "is not a Closed shape" : "is not a Open shape";
        if (!isRefused(lastSessionMinAnswer, description)) break;
    }
    BaseShapeDetail* shape = drawFrom(catalogue);
    if (shape == nullptr) return nullptr;
    CLSLOG("########The Chosen Answer OpenClosed: %s", shape->getName().c_str());
    return chosenAnswer(record, shape, localizedFormat(description, {}), localizedFormat(error, {}), false);
}

Equation* GeometryOpenCloseShapesEquationGenerator::generateCorrectEquationForIndexChosenAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    BaseShapeDetail* asked = shapeOf(answer);
    if (geometryRecordOf(skillType) == nullptr || asked == nullptr) return nullptr;
    ShapeDetailBuilder* builder = ShapeDetailBuilder::getSharedInstance();
    // Membership of the catalogue decides that the candy is right, so one draw is enough.
    BaseShapeDetail* shape =
        drawFrom(isOpen(asked) ? builder->getOpenTwoDimentionalShapes() : builder->getCloseTwoDimentionalShapes());
    if (shape == nullptr) return nullptr;
    CLSLOG("########The OpenClose Shape values: %s 1", shape->getName().c_str());
    return shapeEquation(skillType, answer, candyAnswer(shape, false), true);
}

Equation* GeometryOpenCloseShapesEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    BaseShapeDetail* asked = shapeOf(answer);
    if (geometryRecordOf(skillType) == nullptr || asked == nullptr) return nullptr;
    ShapeDetailBuilder* builder = ShapeDetailBuilder::getSharedInstance();
    // The choice is reversed here: an open question draws from the closed catalogue, and a closed
    // question from the open one.
    BaseShapeDetail* shape =
        drawFrom(isOpen(asked) ? builder->getCloseTwoDimentionalShapes() : builder->getOpenTwoDimentionalShapes());
    if (shape == nullptr) return nullptr;
    CLSLOG("########The OpenClose Shape values: %s 0", shape->getName().c_str());
    return shapeEquation(skillType, answer, candyAnswer(shape, false), false);
}
