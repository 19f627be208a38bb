/*
 * Makes rounds on shapes cut into equal shares by adapting the fraction generator it derives from.
 * The overrides supply the denominator, the numerator, the picture and the class of the candies,
 * while the base does the choosing and comparing. The chooser takes the fraction the base picked,
 * rebuilds it as a geometry answer and words its texts by the denominator. Candies are then made
 * from that answer by the base's equality and inequality helpers.
 */
#include "math/generators/GeometryPartitionShapeIntoEqualSharesEquationGenerator.h"

#include "app/TessavonRandom.h"
#include "data/models/skilltypes/SkillTypeGeometricFractionModel.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "math/answers/GeometryFractionAnswer.h"
#include "math/generators/BaseGeometryEquationGenerator.h"
#include "math/shapes/FractionShapeDetail.h"
#include "math/shapes/ShapeDetailBuilder.h"

GeometryPartitionShapeIntoEqualSharesEquationGenerator* GeometryPartitionShapeIntoEqualSharesEquationGenerator::create() {
    return makeAutoreleased<GeometryPartitionShapeIntoEqualSharesEquationGenerator>();
}

RefArray* GeometryPartitionShapeIntoEqualSharesEquationGenerator::getResultSubTypes() { return resultSubTypesOf({1, 3}); }

// This names the same record class that buildShapeDetail casts to, so the two have to change
// together.
BoxedString* GeometryPartitionShapeIntoEqualSharesEquationGenerator::getSkillTypeClass() {
    return BoxedString::create("SkillTypeGeometricFractionModel");
}

int GeometryPartitionShapeIntoEqualSharesEquationGenerator::getRandomDenominatorForChoosingAnswer(
    SkillTypeModel* skillType, int numerator) {
    SkillTypeFractionModel* record = fractionRecordOf(skillType);
    if (record == nullptr) return 0;
    const int maxDenominator = intField(record->getMaxDenominator());
    if (numerator + 1 >= maxDenominator) return 0;
    // Starting one above the numerator keeps the fraction below a whole: for numerator 1 the draw
    // starts at 2, so 1/1 cannot come up.
    return randomBetween(numerator + 1, maxDenominator);
}

// With a fraction in hand its numerator is kept, so for an answer of 1/4 the result is 1 and only
// the denominator can set a candy apart. Without one, the base draws a numerator as usual.
int GeometryPartitionShapeIntoEqualSharesEquationGenerator::getRandomNumerator(SkillTypeModel* skillType,
                                                                              Answer* answer) {
    FractionAnswer* fraction = fractionOf(answer);
    return fraction ? fraction->getNum1() : BaseFractionEquationGenerator::getRandomNumerator(skillType, answer);
}

FractionShapeDetail* GeometryPartitionShapeIntoEqualSharesEquationGenerator::buildShapeDetail(SkillTypeModel* skillType,
                                                                                            FractionAnswer* answer) {
    // A record of another class casts to null and takes the base's picture, as does a geometric
    // one without the rectangle and circle flag.
    auto* record = dynamic_cast<SkillTypeGeometricFractionModel*>(skillType);
    ShapeDetailBuilder* builder = ShapeDetailBuilder::getSharedInstance();
    if (record != nullptr && record->isRectAndCircleEqualShares()) {
        return builder->buildFractionShapeDetailFor(answer,
                                                    builder->getFilteredFractionShapes({"Circle", "Square", "Rectangle"}));
    }
    return BaseFractionEquationGenerator::buildShapeDetail(skillType, answer);
}

FractionAnswer* GeometryPartitionShapeIntoEqualSharesEquationGenerator::buildEquationAnswer(SkillTypeModel* skillType,
                                                                                          int numerator,
                                                                                          int denominator,
                                                                                          int multiplier) {
    GeometryFractionAnswer* answer = GeometryFractionAnswer::create(numerator, denominator, multiplier, isVisual(skillType));
    // A candy whose picture cannot be attached is dropped, so callers get null rather than a candy
    // without its shape.
    return attachPicture(skillType, answer) ? answer : nullptr;
}

Answer* GeometryPartitionShapeIntoEqualSharesEquationGenerator::chooseNextAnswerAndReference(
    SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) {
    // The base makes the actual choice; a null result, or one that is not a fraction, ends the
    // method below.
    FractionAnswer* chosen =
        fractionOf(BaseFractionEquationGenerator::chooseNextAnswerAndReference(skillType, lastSessionMinAnswer));
    if (chosen == nullptr) return nullptr;
    GeometryFractionAnswer* answer = GeometryFractionAnswer::create(chosen->getNum1(), chosen->getNum2(),
                                                                    chosen->getMultipler(), chosen->getIsVisual());
    // The picture is not among the arguments of create, so it has to be handed over separately for
    // the new answer to show the shape chosen with the fraction.
    answer->setShapeDetail(chosen->getShapeDetail());
    // The word is built once and used in both texts. For denominator 4 it is random, so a second
    // call could put "quarter" in the description and "fourth" in the error text.
    const std::string shares = buildSharesText(chosen);
    answer->setDescription(BaseGeometryEquationGenerator::localizedFormat("Shapes with %s", {shares}));
    answer->setErrorDescription(BaseGeometryEquationGenerator::localizedFormat("is not Shape with %s", {shares}));
    return answer;
}

std::string GeometryPartitionShapeIntoEqualSharesEquationGenerator::buildSharesText(FractionAnswer* fraction) {
    // Only the denominator counts, so 1/8 and 3/8 both give "eighth". A null fraction is treated
    // as denominator 0 and falls to the default.
    switch (fraction ? fraction->getNum2() : 0) {
        case 2:
            return "halves";
        case 3:
            return "thirds";
        case 4:
            // Even draws give one word and odd draws the other, so both turn up about equally
            // often.
            return TessavonRandom::getSharedInstance()->randomBetweenAnd(1, 100) % 2 == 0 ? "quarter" : "fourth";
        case 5:
            return "fifth";
        case 6:
            return "sixth";
        case 8:
            return "eighth";
        default:
            return std::string();
    }
}

Equation* GeometryPartitionShapeIntoEqualSharesEquationGenerator::generateCorrectEquationForIndexChosenAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    // The flag marks the candy as correct; the wrong method passes false to the inequality helper
    // instead.
    return generateEqualityEquationForAnswers(skillType, answer, true);
}

Equation* GeometryPartitionShapeIntoEqualSharesEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    return generateInEqualityEquationForAnswers(skillType, answer, false, 1);
}
