/*
 * Builds sums by taking a random multiple out of a result and leaving the rest as the first
 * operand. Both equation methods read the multiple and its smallest multiplier from the record
 * first, then work out the largest multiplier that fits, and give up with null when it lies below
 * the smallest. The equality method splits the answer itself; the inequality method splits a value
 * obtained from drawInequalityValue. The operands are passed as not exchangeable, which keeps the
 * multiple in second place.
 */
#include "math/generators/BaseAdditionWithMultipleOfEquationGenerator.h"

#include "app/CLSLOG.h"
#include "app/TessavonRandom.h"
#include "data/models/skilltypes/SkillTypeAdditionWithMultipleOfModel.h"
#include "engine/BoxedString.h"
#include "math/answers/Answer.h"

namespace {

// What the two equation methods need from the record, filled by readMultiple. The values count
// only when that returned true.
struct MultipleOf {
    int multiple = 0;
    int minMultiplier = 0;
};

// A record of another class has no multiple to add: nothing can be built.
bool readMultiple(SkillTypeModel* skillType, MultipleOf* out) {
    auto* record = dynamic_cast<SkillTypeAdditionWithMultipleOfModel*>(skillType);
    if (record == nullptr) {
        return false;
    }
    // An unset field reads as 0. For the multiple that ends in the refusal below; for the
    // multiplier it means that no lower limit above 0 applies.
    out->multiple = record->getNum2MultipleOf() ? record->getNum2MultipleOf()->getValue() : 0;
    out->minMultiplier = record->getMinMultiplier() ? record->getMinMultiplier()->getValue() : 0;
    // Both callers divide by the multiple, so a 0 must not get past this point.
    if (out->multiple <= 0) {
        CLSLOG("Skill type %d adds multiples of %d: no equation", skillType->entityIdValue(), out->multiple);
        return false;
    }
    return true;
}

}  // namespace

BoxedString* BaseAdditionWithMultipleOfEquationGenerator::getSkillTypeClass() {
    return BoxedString::create("SkillTypeAdditionWithMultipleOfModel");
}

Answer* BaseAdditionWithMultipleOfEquationGenerator::chooseNextAnswerAndReference(SkillTypeModel* skillType,
                                                                                  BoxedString* lastSessionMinAnswer) {
    return answerFromAnswerRange(skillType, lastSessionMinAnswer);
}

Equation* BaseAdditionWithMultipleOfEquationGenerator::generateEqualityEquationForChosenAnswersIsCorrect(
    SkillTypeModel* skillType, Answer* answer, bool isCorrect) {
    MultipleOf m;
    if (answer == nullptr || !readMultiple(skillType, &m)) {
        return nullptr;
    }
    const int a = answer->intValue();
    // The division rounds down, so the multiple cannot exceed the answer: 47 with tens gives 4,
    // and the largest split is 7 + 40.
    const int q = a / m.multiple;
    if (q < m.minMultiplier) {
        return nullptr;
    }
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    for (int draw = 0; draw < kSplitDraws; ++draw) {
        const int d = random->randomBetweenAnd(m.minMultiplier, q) * m.multiple;
        // A multiplier of 0 would make the second operand 0, so such a draw is repeated.
        if (d >= 1 && a - d >= 0) {
            return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
                skillType, a, a, a - d, d, nullptr, '+', false, isCorrect);
        }
    }
    return nullptr;
}

Equation* BaseAdditionWithMultipleOfEquationGenerator::generateInEqualityEquationForChosenAnswersAllAnswersIsCorrectInequalityType(
    SkillTypeModel* skillType, Answer* answer, bool isCorrect, int inequalityType) {
    MultipleOf m;
    if (answer == nullptr || !readMultiple(skillType, &m)) {
        return nullptr;
    }
    const int b = answer->intValue();
    const int value = drawInequalityValue(skillType, b, inequalityType, nullptr);
    if (value < 0) {
        return nullptr;
    }
    const int q = value / m.multiple;
    if (q < m.minMultiplier) {
        return nullptr;
    }
    // One draw is enough, as a multiplier of at most q keeps the first operand from going
    // negative: value 34 with fives gives q = 6, and a multiplier of 2 makes 24 + 10.
    const int num2 = TessavonRandom::getSharedInstance()->randomBetweenAnd(m.minMultiplier, q) * m.multiple;
    return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
        skillType, b, value, value - num2, num2, nullptr, '+', false, isCorrect);
}

int BaseAdditionWithMultipleOfEquationGenerator::getMaxNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType,
                                                                                      int inequalityType, int answer) {
    return additionFamilyMax(skillType, inequalityType, answer);
}

int BaseAdditionWithMultipleOfEquationGenerator::getMinNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType,
                                                                                      int inequalityType, int answer) {
    return additionFamilyMin(skillType, inequalityType, answer);
}
