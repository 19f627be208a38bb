/*
 * Asks for one kind of flat shape in one colour, so a candy has to be judged on both. Choosing the
 * question draws a shape and one of its colours, and puts the colour on the answer as a Color
 * attribute. The candy methods take shape and colour back from that answer: a right candy must
 * match in both, a wrong one must differ in at least one. The index argument is ignored, so
 * candies are drawn independently and may repeat.
 */
#include "math/generators/GeometryDefiningAndNonDefiningAttributeEquationGenerator.h"

#include "app/CLSLOG.h"
#include "app/TessavonRandom.h"
#include "data/models/skilltypes/SkillTypeGeometryModel.h"
#include "engine/BoxedString.h"
#include "math/answers/GeometryAnswer.h"
#include "math/shapes/ShapeAttribute.h"
#include "math/shapes/ShapeDetailBuilder.h"
#include "math/shapes/TwoDimentionalShapeDetail.h"

GeometryDefiningAndNonDefiningAttributeEquationGenerator*
GeometryDefiningAndNonDefiningAttributeEquationGenerator::create() {
    return makeAutoreleased<GeometryDefiningAndNonDefiningAttributeEquationGenerator>();
}

bool GeometryDefiningAndNonDefiningAttributeEquationGenerator::onCanGenerateFor(SkillTypeModel* skillType,
                                                                                ResultSubTypeModel*) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    return record != nullptr && record->isDefiningAndNonDefiningShapes();
}

Answer* GeometryDefiningAndNonDefiningAttributeEquationGenerator::chooseNextAnswerAndReference(
    SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    if (record == nullptr) return nullptr;
    RefArray* shapes = ShapeDetailBuilder::getSharedInstance()->getTwoDimentionalShapes();
    TwoDimentionalShapeDetail* shape = nullptr;
    // The refusal test sees only the shape's name, so the colour is drawn once, after the loop. A
    // refused shape is still used if it was the last draw.
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        shape = dynamic_cast<TwoDimentionalShapeDetail*>(drawFrom(shapes));
        if (shape != nullptr && !isRefused(lastSessionMinAnswer, shape->getName())) break;
    }
    if (shape == nullptr) return nullptr;
    const std::string colour = shape->getRandomColor();
    const std::vector<std::string> word = capitalised(colour);
    const std::string name = shape->getName();
    CLSLOG("########The Chosen Answer DefiningAndNonDefiningAttribute: %s", name.c_str());
    // The two parts of word fill %c and %s with no space between them, so they read as one
    // capitalised colour in front of the name.
    return chosenAnswer(record, shape, localizedFormat("%c%s %ss", {word[0], word[1], name}),
                        localizedFormat("is not a %c%s %s", {word[0], word[1], name}), true,
                        ShapeAttribute::create(ShapeAttributeType::Color, colour));
}

Equation* GeometryDefiningAndNonDefiningAttributeEquationGenerator::generateCorrectEquationForIndexChosenAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    BaseShapeDetail* asked = shapeOf(answer);
    const std::string colour = colourOf(answer);
    if (geometryRecordOf(skillType) == nullptr || asked == nullptr) return nullptr;
    RefArray* shapes = ShapeDetailBuilder::getSharedInstance()->getTwoDimentionalShapes();
    // The asked answer is the fallback. If no draw within kCorrectDraws matches in kind and
    // colour, the candy is the question's own shape, which is right by definition.
    Answer* candy = answer;
    for (int draw = 0; draw < kCorrectDraws; ++draw) {
        auto* shape = dynamic_cast<TwoDimentionalShapeDetail*>(drawFrom(shapes));
        if (shape != nullptr && shape->isKindOf(asked) && shape->hasColor(colour)) {
            candy = candyAnswer(shape, true, ShapeAttribute::create(ShapeAttributeType::Color, colour));
            break;
        }
    }
    CLSLOG("########The DefiningAndNonDefiningAttribute values: %s 1", shapeOf(candy)->getName().c_str());
    return shapeEquation(skillType, answer, candy, true);
}

Equation* GeometryDefiningAndNonDefiningAttributeEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    BaseShapeDetail* asked = shapeOf(answer);
    const std::string colour = colourOf(answer);
    if (geometryRecordOf(skillType) == nullptr || asked == nullptr) return nullptr;
    // Values divisible by five, such as 5 or 40, reuse the asked shape, which is about one value
    // in five. Such a candy can be wrong by colour alone, so these near misses do not depend on
    // the catalogue draw.
    const int draw = TessavonRandom::getSharedInstance()->randomBetweenAnd(1, 100);
    auto* shape = dynamic_cast<TwoDimentionalShapeDetail*>(
        draw % 5 == 0 ? asked : drawFrom(ShapeDetailBuilder::getSharedInstance()->getTwoDimentionalShapes()));
    if (shape == nullptr) return nullptr;
    std::string shown = shape->getRandomColor();
    if (shape->isKindOf(asked)) {
        // A shape of the asked kind is wrong only in another colour.
        for (int attempt = 0; shown == colour && attempt < kMaxDraws; ++attempt) shown = shape->getRandomColor();
        // A shape that offers just the asked colour leaves the loop unchanged. It would be a right
        // candy marked as wrong, so null is returned instead.
        if (shown == colour) return nullptr;
    }
    CLSLOG("########The DefiningAndNonDefiningAttribute values: %s 0", shape->getName().c_str());
    return shapeEquation(skillType, answer,
                         candyAnswer(shape, true, ShapeAttribute::create(ShapeAttributeType::Color, shown)), false);
}
