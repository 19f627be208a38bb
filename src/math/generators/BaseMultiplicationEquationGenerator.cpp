/*
 * Builds times-table products and the candies compared with them. An answer is k x c, where c is
 * the table's multiplier and k is drawn from the first-number range. A matching equation divides
 * the answer by c to recover k, while a related one draws both factors and keeps a product on the
 * asked side of the answer. The two range methods supply the limits of the second factor in that
 * search.
 */
#include "math/generators/BaseMultiplicationEquationGenerator.h"

#include <algorithm>

#include "app/CLSLOG.h"
#include "app/TessavonRandom.h"
#include "data/models/skilltypes/SkillTypeMultiplicationModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "math/ResultSubTypeEnum.h"
#include "math/answers/IntegralAnswer.h"

namespace {

// Missing, zero and negative multipliers all become 0, giving callers one value to test. It does
// not log, which suits the range methods that call it as well.
int tableOf(SkillTypeModel* skillType) {
    auto* record = dynamic_cast<SkillTypeMultiplicationModel*>(skillType);
    const BoxedInteger* multiplier = record ? record->getCorrectMultiplier() : nullptr;
    return multiplier && multiplier->getValue() > 0 ? multiplier->getValue() : 0;
}

}  // namespace

int BaseMultiplicationEquationGenerator::multiplierOf(SkillTypeModel* skillType) {
    const int multiplier = tableOf(skillType);
    // The message is limited to multiplication records, which also guarantees that skillType is
    // not null when its id is read.
    if (multiplier == 0 && dynamic_cast<SkillTypeMultiplicationModel*>(skillType) != nullptr) {
        CLSLOG("Skill type %d has no times table above 0: no equation", skillType->entityIdValue());
    }
    return multiplier;
}

BoxedString* BaseMultiplicationEquationGenerator::getSkillTypeClass() {
    return BoxedString::create("SkillTypeMultiplicationModel");
}

Answer* BaseMultiplicationEquationGenerator::chooseNextAnswerAndReference(SkillTypeModel* skillType,
                                                                          BoxedString* lastSessionMinAnswer) {
    const int c = multiplierOf(skillType);
    if (c == 0) {
        return nullptr;
    }
    // The previous answer is turned back into its factor before it is excluded: 24 in the table of
    // 6 excludes k = 4. The check for c == 0 above makes this division possible and also rules out
    // a null skillType.
    BoxedInteger* excluded = lastSessionMinAnswer ? BoxedInteger::create(lastSessionMinAnswer->intValue() / c) : nullptr;
    BoxedInteger* k = TessavonRandom::getSharedInstance()->randomBetweenAndExcluding(
        BoxedInteger::create(intField(skillType->getMinNum1())), BoxedInteger::create(intField(skillType->getMaxNum1())),
        excluded);
    return IntegralAnswer::create(k->getValue() * c);
}

Equation* BaseMultiplicationEquationGenerator::generateEqualityEquationForChosenAnswersIsCorrect(
    SkillTypeModel* skillType, Answer* answer, bool isCorrect) {
    const int c = multiplierOf(skillType);
    if (c == 0 || answer == nullptr) {
        return nullptr;
    }
    const int a = answer->intValue();
    const int d = a / c;
    // Integer division drops the remainder, so multiplying back shows whether the answer belongs
    // to the table. For 24 and c = 6 the factor is 4; for 25 it is also 4, but 4 x 6 is not 25 and
    // the result is null.
    if (d * c != a) {
        return nullptr;
    }
    return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
        skillType, a, a, c, d, nullptr, '*', false, isCorrect);
}

Equation* BaseMultiplicationEquationGenerator::generateInEqualityEquationForChosenAnswersAllAnswersIsCorrectInequalityType(
    SkillTypeModel* skillType, Answer* answer, bool isCorrect, int inequalityType) {
    if (multiplierOf(skillType) == 0 || answer == nullptr) {
        return nullptr;
    }
    const int b = answer->intValue();
    const int lo = getMinNum1InequalityTypeChosenAnswer(skillType, inequalityType, b);
    const int hi = getMaxNum1InequalityTypeChosenAnswer(skillType, inequalityType, b);
    const int minWrong = floatFieldCut(skillType->getMinWrongAnswer());
    const int maxWrong = floatFieldCut(skillType->getMaxWrongAnswer());
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    for (int attempt = 0; attempt < kValueDraws; ++attempt) {
        // The first factor comes from the wrong-answer range and need not be the table's
        // multiplier. For the answer 24 in the table of 6, asked for less, the second factor is at
        // most 3: 7 x 3 = 21 fits, while 9 x 3 = 27 is too large and both factors are redrawn.
        const int g = random->randomBetweenAnd(minWrong, maxWrong);
        const int f = random->randomBetweenAnd(lo, hi);
        // The product itself must lie on the asked side of the answer: a
        // factor other than the table's could otherwise overshoot it.
        if (fitsInequalityType(g * f, b, inequalityType)) {
            return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
                skillType, b, g * f, g, f, nullptr, '*', false, isCorrect);
        }
    }
    return nullptr;
}

int BaseMultiplicationEquationGenerator::getMaxNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType,
                                                                              int inequalityType, int answer) {
    // A missing table counts as 1 here, so the division cannot fail when this is called without
    // the check that the equation methods make first.
    const int c = std::max(tableOf(skillType), 1);
    const int q = answer / c;
    if (inequalityType == kResultSubTypeLessThan) return q - 1;
    // Taking the larger value keeps the range from being empty near the end of the table. With the
    // answer 24, c = 6 and a maximum of 4, both limits become 5.
    if (inequalityType == kResultSubTypeGreaterThan) return std::max(intField(skillType->getMaxNum1()), q + 1);
    return intField(skillType->getMaxNum1());
}

int BaseMultiplicationEquationGenerator::getMinNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType,
                                                                              int inequalityType, int answer) {
    const int c = std::max(tableOf(skillType), 1);
    const int q = answer / c;
    // Lowers the minimum when the answer is small. For the answer 6 with c = 6 and a minimum of 1,
    // the upper limit is 0, so the lower limit drops to 0 as well.
    if (inequalityType == kResultSubTypeLessThan) return std::min(intField(skillType->getMinNum1()), q - 1);
    if (inequalityType == kResultSubTypeGreaterThan) return q + 1;
    return intField(skillType->getMinNum1());
}
