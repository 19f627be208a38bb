/*
 * Builds subtraction equations in which the number taken away is a multiple of the skill type's
 * num2MultipleOf. Both builders first settle the value the equation must leave: the answer itself
 * for equality, or a value drawn by the shared base for inequality. They then pass it to
 * equationLeaving, which works backwards, choosing the subtrahend and adding it to the value to
 * get the minuend. The answer on the board travels beside that value, so the equation knows both.
 */
#include "math/generators/BaseSubtractionByMultipleOfEquationGenerator.h"

#include "app/CLSLOG.h"
#include "app/TessavonRandom.h"
#include "data/models/skilltypes/SkillTypeSubtractionByMultipleOfModel.h"
#include "engine/BoxedString.h"
#include "math/answers/Answer.h"

BoxedString* BaseSubtractionByMultipleOfEquationGenerator::getSkillTypeClass() {
    return BoxedString::create("SkillTypeSubtractionByMultipleOfModel");
}

Answer* BaseSubtractionByMultipleOfEquationGenerator::chooseNextAnswerAndReference(SkillTypeModel* skillType,
                                                                                   BoxedString* lastSessionMinAnswer) {
    return answerFromAnswerRange(skillType, lastSessionMinAnswer);
}

Equation* BaseSubtractionByMultipleOfEquationGenerator::equationLeaving(SkillTypeModel* skillType, int correctAnswer,
                                                                        int value, bool isCorrect) {
    // A record of another class has no multiple to take away.
    auto* record = dynamic_cast<SkillTypeSubtractionByMultipleOfModel*>(skillType);
    if (record == nullptr) {
        return nullptr;
    }
    const int multiple = intField(record->getNum2MultipleOf());
    const int minMultiplier = intField(record->getMinMultiplier());
    // Tested before the division below, which a multiple of 0 would break; a missing field reads
    // as 0 and ends here too.
    if (multiple <= 0) {
        CLSLOG("Skill type %d takes away multiples of %d: no equation", skillType->entityIdValue(), multiple);
        return nullptr;
    }
    const int maxNum1 = intField(skillType->getMaxNum1());
    // A value above maxNum1 would start above the largest minuend (the
    // quotient below cuts toward zero).
    if (value > maxNum1) {
        return nullptr;
    }
    // The largest multiplier that keeps value + num2 within maxNum1. With maxNum1 50, value 12 and
    // multiple 10, (50 - 12) / 10 gives 3, so the largest subtraction is 42 - 30.
    const int q = (maxNum1 - value) / multiple;
    // Even the smallest allowed multiplier would push the minuend past maxNum1, so the range for
    // the draw would be empty.
    if (q < minMultiplier) {
        return nullptr;
    }
    const int num2 = TessavonRandom::getSharedInstance()->randomBetweenAnd(minMultiplier, q) * multiple;
    return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
        skillType, correctAnswer, value, value + num2, num2, nullptr, '-', false, isCorrect);
}

Equation* BaseSubtractionByMultipleOfEquationGenerator::generateEqualityEquationForChosenAnswersIsCorrect(
    SkillTypeModel* skillType, Answer* answer, bool isCorrect) {
    if (skillType == nullptr || answer == nullptr) {
        return nullptr;
    }
    const int a = answer->intValue();
    // An answer equal to maxNum1 leaves no room for a subtrahend above 0.
    if (a >= intField(skillType->getMaxNum1())) {
        return nullptr;
    }
    return equationLeaving(skillType, a, a, isCorrect);
}

Equation* BaseSubtractionByMultipleOfEquationGenerator::generateInEqualityEquationForChosenAnswersAllAnswersIsCorrectInequalityType(
    SkillTypeModel* skillType, Answer* answer, bool isCorrect, int inequalityType) {
    if (skillType == nullptr || answer == nullptr) {
        return nullptr;
    }
    const int b = answer->intValue();
    // The draw count is not asked for, because equationLeaving needs a single draw and has no
    // retry budget to share.
    const int value = drawInequalityValue(skillType, b, inequalityType, nullptr);
    if (value < 0) {
        return nullptr;
    }
    // The answer b stays the correct answer while the equation itself comes to value.
    return equationLeaving(skillType, b, value, isCorrect);
}

int BaseSubtractionByMultipleOfEquationGenerator::getMaxNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType,
                                                                                       int inequalityType, int answer) {
    return additionFamilyMax(skillType, inequalityType, answer);
}

int BaseSubtractionByMultipleOfEquationGenerator::getMinNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType,
                                                                                       int inequalityType, int answer) {
    return additionFamilyMin(skillType, inequalityType, answer);
}
