/*
 * Builds plain subtractions from a chosen difference: a minuend is drawn above the difference and
 * the subtrahend follows from it. A split that needs borrowing is thrown away and redrawn unless
 * the skill type's record allows borrowing. The equality builder uses the answer as the
 * difference; the inequality builder first takes one from the shared base, and its draws count
 * against the same budget. When the budget runs out the result is null, even if a fitting split
 * exists.
 */
#include "math/generators/BaseSubtractionEquationGenerator.h"

#include "app/TessavonRandom.h"
#include "data/models/skilltypes/SkillTypeSubtractionModel.h"
#include "engine/BoxedString.h"
#include "math/answers/Answer.h"

BoxedString* BaseSubtractionEquationGenerator::getSkillTypeClass() {
    return BoxedString::create("SkillTypeSubtractionModel");
}

Answer* BaseSubtractionEquationGenerator::chooseNextAnswerAndReference(SkillTypeModel* skillType,
                                                                       BoxedString* lastSessionMinAnswer) {
    return answerFromAnswerRange(skillType, lastSessionMinAnswer);
}

// A missing flag reads as 0, so borrowing must be switched on explicitly by a record of the right
// class.
bool BaseSubtractionEquationGenerator::allowsBorrow(SkillTypeModel* skillType) const {
    // A record of another class (a parallel skill type) has no borrow flag.
    auto* subtraction = dynamic_cast<SkillTypeSubtractionModel*>(skillType);
    return subtraction != nullptr && intField(subtraction->getIsWithBorrow()) > 0;
}

// Compares the digits from the units up. 52 and 17 give true at once, since 2 is below 7; 57 and
// 12 give false, since 7 >= 2 and 5 >= 1. Not carrying a borrow on loses nothing: a chain of
// borrows has to start at a place where a's digit is the smaller, and that place already returns
// true.
bool BaseSubtractionEquationGenerator::hasBorrowOverAnd(int a, int b) {
    if (a < b) {
        return false;
    }
    // With a >= b, b has no digits left once a reaches 0, so testing a alone is enough.
    while (a > 0) {
        if (a % 10 < b % 10) {
            return true;
        }
        a /= 10;
        b /= 10;
    }
    return false;
}

Equation* BaseSubtractionEquationGenerator::generateEqualityEquationForChosenAnswersIsCorrect(
    SkillTypeModel* skillType, Answer* answer, bool isCorrect) {
    if (skillType == nullptr || answer == nullptr) {
        return nullptr;
    }
    const int a = answer->intValue();
    const int maxNum1 = intField(skillType->getMaxNum1());
    // Keeps the range a + 1 to maxNum1 from being empty, and so the subtrahend at 1 or more.
    if (a >= maxNum1) {
        return nullptr;
    }
    const bool borrowAllowed = allowsBorrow(skillType);
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    // With answer 7, maxNum1 20 and no borrowing, a minuend of 12 gives 12 - 5 and is redrawn
    // because 2 is below 5, while 19 gives 19 - 12 and is kept.
    for (int draw = 0; draw < kSplitDraws; ++draw) {
        const int num1 = random->randomBetweenAnd(a + 1, maxNum1);
        const int num2 = num1 - a;
        if (num1 >= 0 && num2 >= 0 && (borrowAllowed || !hasBorrowOverAnd(num1, num2))) {
            return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
                skillType, a, a, num1, num2, nullptr, '-', false, isCorrect);
        }
    }
    return nullptr;
}

Equation* BaseSubtractionEquationGenerator::generateInEqualityEquationForChosenAnswersAllAnswersIsCorrectInequalityType(
    SkillTypeModel* skillType, Answer* answer, bool isCorrect, int inequalityType) {
    if (skillType == nullptr || answer == nullptr) {
        return nullptr;
    }
    const int b = answer->intValue();
    int drawsUsed = 0;
    const int value = drawInequalityValue(skillType, b, inequalityType, &drawsUsed);
    if (value < 0) {
        return nullptr;
    }
    const int maxNum1 = intField(skillType->getMaxNum1());
    const bool borrowAllowed = allowsBorrow(skillType);
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    // The value draws and the minuend draws share one budget.
    for (int draw = drawsUsed; draw < kSplitDraws; ++draw) {
        const int num1 = random->randomBetweenAnd(value + 1, maxNum1);
        const int num2 = num1 - value;
        if (num2 >= 0 && (borrowAllowed || !hasBorrowOverAnd(num1, num2))) {
            return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
                skillType, b, value, num1, num2, nullptr, '-', false, isCorrect);
        }
    }
    return nullptr;
}

int BaseSubtractionEquationGenerator::getMaxNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType,
                                                                           int inequalityType, int answer) {
    return additionFamilyMax(skillType, inequalityType, answer);
}

int BaseSubtractionEquationGenerator::getMinNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType,
                                                                           int inequalityType, int answer) {
    return additionFamilyMin(skillType, inequalityType, answer);
}
