/*
 * Asks for shapes of one colour, whatever their kind. The question draws a flat shape, takes one
 * of its colours and attaches it to the answer as a Color attribute. The candy methods read that
 * colour back: a right candy is a shape that can have it, shown in it, and a wrong one is a shape
 * shown in another colour. Kinds are not compared, so a wrong candy may even be the same shape as
 * the asked one.
 */
#include "math/generators/GeometryNonDefiningAttributeEquationGenerator.h"

#include "app/CLSLOG.h"
#include "data/models/skilltypes/SkillTypeGeometryModel.h"
#include "engine/BoxedString.h"
#include "math/answers/GeometryAnswer.h"
#include "math/shapes/ShapeAttribute.h"
#include "math/shapes/ShapeDetailBuilder.h"
#include "math/shapes/TwoDimentionalShapeDetail.h"

GeometryNonDefiningAttributeEquationGenerator* GeometryNonDefiningAttributeEquationGenerator::create() {
    return makeAutoreleased<GeometryNonDefiningAttributeEquationGenerator>();
}

bool GeometryNonDefiningAttributeEquationGenerator::onCanGenerateFor(SkillTypeModel* skillType, ResultSubTypeModel*) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    return record != nullptr && record->isNonDefiningShapes();
}

Answer* GeometryNonDefiningAttributeEquationGenerator::chooseNextAnswerAndReference(SkillTypeModel* skillType,
                                                                                    BoxedString* lastSessionMinAnswer) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    if (record == nullptr) return nullptr;
    RefArray* shapes = ShapeDetailBuilder::getSharedInstance()->getTwoDimentionalShapes();
    TwoDimentionalShapeDetail* shape = nullptr;
    std::string colour;
    BoxedString* description = nullptr;
    // The title depends on the colour, so the colour must be drawn inside the loop, before the
    // refusal test. If the last title is refused too, it is kept.
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        shape = dynamic_cast<TwoDimentionalShapeDetail*>(drawFrom(shapes));
        if (shape == nullptr) continue;
        colour = shape->getRandomColor();
        const std::vector<std::string> word = capitalised(colour);
        description = localizedFormat("%c%s Shapes", {word[0], word[1]});
        if (!isRefused(lastSessionMinAnswer, description->text())) break;
    }
    if (shape == nullptr) return nullptr;
    // Shape, colour and title all come from the last draw here, so the error text built from this
    // colour agrees with the title.
    const std::vector<std::string> word = capitalised(colour);
    CLSLOG("########The Chosen Answer NonDefiningAttribute: %s", shape->getName().c_str());
    return chosenAnswer(record, shape, description, localizedFormat("is not a %c%s Shape", {word[0], word[1]}), true,
                        ShapeAttribute::create(ShapeAttributeType::Color, colour));
}

Equation* GeometryNonDefiningAttributeEquationGenerator::generateCorrectEquationForIndexChosenAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    const std::string colour = colourOf(answer);
    if (geometryRecordOf(skillType) == nullptr || shapeOf(answer) == nullptr) return nullptr;
    RefArray* shapes = ShapeDetailBuilder::getSharedInstance()->getTwoDimentionalShapes();
    // Remains the candy if no drawn shape has the colour, because the asked shape already carries
    // it.
    Answer* candy = answer;
    for (int draw = 0; draw < kCorrectDraws; ++draw) {
        auto* shape = dynamic_cast<TwoDimentionalShapeDetail*>(drawFrom(shapes));
        // Having the colour among its own is enough. The candy is then given exactly that colour,
        // since a random one from the same shape might be another.
        if (shape != nullptr && shape->hasColor(colour)) {
            candy = candyAnswer(shape, true, ShapeAttribute::create(ShapeAttributeType::Color, colour));
            break;
        }
    }
    CLSLOG("########The NonDefiningAttribute values: %s 1", shapeOf(candy)->getName().c_str());
    return shapeEquation(skillType, answer, candy, true);
}

Equation* GeometryNonDefiningAttributeEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    const std::string colour = colourOf(answer);
    if (geometryRecordOf(skillType) == nullptr || shapeOf(answer) == nullptr) return nullptr;
    auto* shape = dynamic_cast<TwoDimentionalShapeDetail*>(
        drawFrom(ShapeDetailBuilder::getSharedInstance()->getTwoDimentionalShapes()));
    if (shape == nullptr) return nullptr;
    std::string shown = shape->getRandomColor();
    // Only the colour is drawn again, not the shape. With blue asked, a shape that first gives
    // blue gets up to kMaxDraws more tries.
    for (int attempt = 0; shown == colour && attempt < kMaxDraws; ++attempt) shown = shape->getRandomColor();
    // The shape gave nothing but the asked colour, and showing it would make a right candy count
    // as wrong.
    if (shown == colour) return nullptr;
    CLSLOG("########The NonDefiningAttribute values: %s 0", shape->getName().c_str());
    return shapeEquation(skillType, answer,
                         candyAnswer(shape, true, ShapeAttribute::create(ShapeAttributeType::Color, shown)), false);
}
