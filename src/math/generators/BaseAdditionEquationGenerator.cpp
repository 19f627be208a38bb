/*
 * Works backwards from a result to its operands: the first number is drawn at random, the second
 * is the difference, and a split that carries is thrown away unless the skill type permits
 * carrying. The equality method splits the answer itself, while the inequality method first gets
 * another value from drawInequalityValue and splits that. The number of draws is limited, so both
 * return null when no split turns up, and a caller has to expect that.
 */
#include "math/generators/BaseAdditionEquationGenerator.h"

#include <algorithm>

#include "app/TessavonRandom.h"
#include "data/models/skilltypes/SkillTypeAdditionModel.h"
#include "engine/BoxedString.h"
#include "math/answers/Answer.h"

BoxedString* BaseAdditionEquationGenerator::getSkillTypeClass() { return BoxedString::create("SkillTypeAdditionModel"); }

Answer* BaseAdditionEquationGenerator::chooseNextAnswerAndReference(SkillTypeModel* skillType,
                                                                    BoxedString* lastSessionMinAnswer) {
    return answerFromAnswerRange(skillType, lastSessionMinAnswer);
}

bool BaseAdditionEquationGenerator::allowsCarry(SkillTypeModel* skillType) const {
    // A record of another class (a parallel skill type) has no carry flag.
    auto* addition = dynamic_cast<SkillTypeAdditionModel*>(skillType);
    return addition != nullptr && intField(addition->getIsWithCarry()) > 0;
}

// Leaving out the incoming carry does not change the result: the lowest position that carries
// receives none, so its two digits alone reach 10. 27 and 15 give 7 + 5 = 12 and true; 23 and 45
// give 8 and 6 and false. The loop follows the larger number, the smaller one running out into
// zeros.
bool BaseAdditionEquationGenerator::hasCarryOverAnd(int a, int b) {
    int larger = std::max(a, b);
    int smaller = std::min(a, b);
    while (larger > 0) {
        if (larger % 10 + smaller % 10 >= 10) {
            return true;
        }
        larger /= 10;
        smaller /= 10;
    }
    return false;
}

Equation* BaseAdditionEquationGenerator::generateEqualityEquationForChosenAnswersIsCorrect(SkillTypeModel* skillType,
                                                                                           Answer* answer,
                                                                                           bool isCorrect) {
    if (skillType == nullptr || answer == nullptr) {
        return nullptr;
    }
    const int a = answer->intValue();
    const int minNum1 = intField(skillType->getMinNum1());
    const bool carryAllowed = allowsCarry(skillType);
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    for (int draw = 0; draw < kSplitDraws; ++draw) {
        // With an answer of 12, a minimum of 3 and no carrying, 7 + 5 is redrawn and 10 + 2 is
        // taken. The test below also drops splits whose second number falls under 1, as happens
        // when the minimum is not below the answer.
        const int num1 = random->randomBetweenAnd(minNum1, a - 1);
        const int num2 = a - num1;
        if (num1 >= 0 && num2 >= 1 && (carryAllowed || !hasCarryOverAnd(num1, num2))) {
            return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
                skillType, a, a, num1, num2, nullptr, '+', true, isCorrect);
        }
    }
    return nullptr;
}

Equation* BaseAdditionEquationGenerator::generateInEqualityEquationForChosenAnswersAllAnswersIsCorrectInequalityType(
    SkillTypeModel* skillType, Answer* answer, bool isCorrect, int inequalityType) {
    if (skillType == nullptr || answer == nullptr) {
        return nullptr;
    }
    const int b = answer->intValue();
    const int value = drawInequalityValue(skillType, b, inequalityType, nullptr);
    // A negative value means that none was found, so there is nothing to split.
    if (value < 0) {
        return nullptr;
    }
    const bool carryAllowed = allowsCarry(skillType);
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    for (int draw = 0; draw < kSplitDraws; ++draw) {
        // The first number starts at 1 here, not at the record's minNum1: a value of 9 is split
        // from 1 + 8 to 8 + 1.
        const int num1 = random->randomBetweenAnd(1, value - 1);
        const int num2 = value - num1;
        if (carryAllowed || !hasCarryOverAnd(num1, num2)) {
            // The answer and the candy's own value go in separately; the equality method passes
            // one number for both.
            return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
                skillType, b, value, num1, num2, nullptr, '+', true, isCorrect);
        }
    }
    return nullptr;
}

int BaseAdditionEquationGenerator::getMaxNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType,
                                                                        int inequalityType, int answer) {
    return additionFamilyMax(skillType, inequalityType, answer);
}

int BaseAdditionEquationGenerator::getMinNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType,
                                                                        int inequalityType, int answer) {
    return additionFamilyMin(skillType, inequalityType, answer);
}
