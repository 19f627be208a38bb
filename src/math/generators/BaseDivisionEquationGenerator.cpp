/*
 * Builds divisions from the quotient outwards: the dividend is the product of quotient and
 * divisor, so no candy has a remainder. The equality method takes the record's fixed divisor and
 * the answer as quotient. The inequality method draws both, using the record's wrong-answer limits
 * for the divisor and the two range methods for the quotient. Either one returns null when it has
 * no usable divisor, and the inequality method also when its draws run out.
 */
#include "math/generators/BaseDivisionEquationGenerator.h"

#include <algorithm>

#include "app/CLSLOG.h"
#include "app/TessavonRandom.h"
#include "data/models/skilltypes/SkillTypeDivisionModel.h"
#include "engine/BoxedString.h"
#include "math/ResultSubTypeEnum.h"
#include "math/answers/Answer.h"

BoxedString* BaseDivisionEquationGenerator::getSkillTypeClass() { return BoxedString::create("SkillTypeDivisionModel"); }

Answer* BaseDivisionEquationGenerator::chooseNextAnswerAndReference(SkillTypeModel* skillType,
                                                                    BoxedString* lastSessionMinAnswer) {
    return answerFromAnswerRange(skillType, lastSessionMinAnswer);
}

Equation* BaseDivisionEquationGenerator::generateEqualityEquationForChosenAnswersIsCorrect(SkillTypeModel* skillType,
                                                                                           Answer* answer,
                                                                                           bool isCorrect) {
    auto* record = dynamic_cast<SkillTypeDivisionModel*>(skillType);
    if (record == nullptr || answer == nullptr) {
        return nullptr;
    }
    const int c = intField(record->getCorrectDivisor());
    // A divisor of 0 would crash the division below, and a negative one is refused along with it.
    if (c <= 0) {
        CLSLOG("Skill type %d divides by %d: no equation", skillType->entityIdValue(), c);
        return nullptr;
    }
    const int a = answer->intValue();
    // Answer 6 with divisor 4 gives 24 ÷ 4, and the quotient worked out again is 6. The order is
    // fixed, as exchanging the operands would change the value.
    return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
        skillType, a, (a * c) / c, a * c, c, nullptr, '/', false, isCorrect);
}

Equation* BaseDivisionEquationGenerator::generateInEqualityEquationForChosenAnswersAllAnswersIsCorrectInequalityType(
    SkillTypeModel* skillType, Answer* answer, bool isCorrect, int inequalityType) {
    if (skillType == nullptr || answer == nullptr) {
        return nullptr;
    }
    const int b = answer->intValue();
    // Despite the method names, these limits apply to the quotient, not to the dividend.
    const int lo = getMinNum1InequalityTypeChosenAnswer(skillType, inequalityType, b);
    const int hi = getMaxNum1InequalityTypeChosenAnswer(skillType, inequalityType, b);
    const int minWrong = floatFieldCut(skillType->getMinWrongAnswer());
    const int maxWrong = floatFieldCut(skillType->getMaxWrongAnswer());
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    for (int attempt = 0; attempt < kValueDraws; ++attempt) {
        // Both numbers are drawn afresh on each attempt. For a less-than candy against 6, quotient
        // 4 and divisor 3 give 12 ÷ 3.
        const int f = random->randomBetweenAnd(minWrong, maxWrong);
        const int g = random->randomBetweenAnd(lo, hi);
        // A divisor of 0 would put "0÷0" on a candy.
        if (f >= 1 && fitsInequalityType(g, b, inequalityType)) {
            return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
                skillType, b, g, g * f, f, nullptr, '/', false, isCorrect);
        }
    }
    return nullptr;
}

int BaseDivisionEquationGenerator::getMaxNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType, int inequalityType,
                                                                        int answer) {
    if (inequalityType == kResultSubTypeLessThan) return answer - 1;
    // Raising the limit keeps the range from being empty when the answer is at or above maxNum1:
    // answer 12 with a maximum of 10 gives 13 to 13.
    if (inequalityType == kResultSubTypeGreaterThan) return std::max(intField(skillType->getMaxNum1()), answer + 1);
    return intField(skillType->getMaxNum1());
}

int BaseDivisionEquationGenerator::getMinNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType, int inequalityType,
                                                                        int answer) {
    // The lower limit gives way in the same manner: answer 5 with a minimum of 10 gives 4 to 4.
    if (inequalityType == kResultSubTypeLessThan) return std::min(intField(skillType->getMinNum1()), answer - 1);
    if (inequalityType == kResultSubTypeGreaterThan) return answer + 1;
    // Other types get the record's full range, which may contain the answer itself, so the
    // caller's fitsInequalityType test has to sort the values out.
    return intField(skillType->getMinNum1());
}
