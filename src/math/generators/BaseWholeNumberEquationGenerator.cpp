/*
 * Decides, for whole-number operations, which builder makes a right or wrong candy, and supplies
 * the draws those builders share. A kind is mapped to the equality or inequality builder of the
 * derived class, with an inequality type where one is needed. The inequality builder can call back
 * into drawInequalityValue, which asks the derived class for its bounds and redraws until a value
 * fits. The additionFamily functions are ready-made bounds that a derived class may return. No
 * state is kept between calls.
 */
#include "math/generators/BaseWholeNumberEquationGenerator.h"

#include <algorithm>

#include "app/TessavonRandom.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "math/ResultSubTypeEnum.h"
#include "math/answers/IntegralAnswer.h"

// A missing field and a stored 0 look the same to callers, so their range checks have to cope with
// 0.
int BaseWholeNumberEquationGenerator::intField(const BoxedInteger* value) { return value ? value->getValue() : 0; }

// The cast cuts toward zero: 7.9 becomes 7 and -0.5 becomes 0.
int BaseWholeNumberEquationGenerator::floatFieldCut(const BoxedFloat* value) {
    return value ? static_cast<int>(value->getValue()) : 0;
}

int BaseWholeNumberEquationGenerator::answerValueOf(const Answer* answer) { return answer ? answer->intValue() : 0; }

bool BaseWholeNumberEquationGenerator::fitsInequalityType(int value, int answer, int inequalityType) {
    if (inequalityType == kResultSubTypeLessThan) return value < answer;
    if (inequalityType == kResultSubTypeGreaterThan) return value > answer;
    // Every other type, kGeneralRange included, only rules out the answer itself.
    return value != answer;
}

// The flag true means the candy is right for the kind, not that its value equals the answer: for
// LessThan a right candy has a value below it.
Equation* BaseWholeNumberEquationGenerator::correctEquationOfKind(Kind kind, SkillTypeModel* skillType,
                                                                  Answer* answer) {
    switch (kind) {
        case Kind::Equality:
            return generateEqualityEquationForChosenAnswersIsCorrect(skillType, answer, true);
        case Kind::InEquality:
            return generateInEqualityEquationForChosenAnswersAllAnswersIsCorrectInequalityType(skillType, answer, true,
                                                                                               kGeneralRange);
        case Kind::LessThan:
            return generateInEqualityEquationForChosenAnswersAllAnswersIsCorrectInequalityType(
                skillType, answer, true, kResultSubTypeLessThan);
        case Kind::GreaterThan:
            return generateInEqualityEquationForChosenAnswersAllAnswersIsCorrectInequalityType(
                skillType, answer, true, kResultSubTypeGreaterThan);
    }
    return nullptr;
}

// The mirror of correctEquationOfKind: Equality and InEquality swap builders, and the flag passed
// on is false.
Equation* BaseWholeNumberEquationGenerator::wrongEquationOfKind(Kind kind, SkillTypeModel* skillType,
                                                                Answer* answer) {
    switch (kind) {
        case Kind::Equality:
            return generateInEqualityEquationForChosenAnswersAllAnswersIsCorrectInequalityType(skillType, answer, false,
                                                                                               kGeneralRange);
        case Kind::InEquality:
            return generateEqualityEquationForChosenAnswersIsCorrect(skillType, answer, false);
        case Kind::LessThan:
        case Kind::GreaterThan: {
            // Mostly the other side of the answer, now and then the answer itself.
            const int draw = TessavonRandom::getSharedInstance()->randomBetweenAnd(1, 100);
            // 20 of the numbers from 1 to 100 divide by 5, about one wrong candy in five. The
            // answer itself is wrong here because both comparisons are strict.
            if (draw % 5 == 0) {
                return generateEqualityEquationForChosenAnswersIsCorrect(skillType, answer, false);
            }
            const int otherSide = kind == Kind::LessThan ? kResultSubTypeGreaterThan : kResultSubTypeLessThan;
            return generateInEqualityEquationForChosenAnswersAllAnswersIsCorrectInequalityType(skillType, answer, false,
                                                                                               otherSide);
        }
    }
    return nullptr;
}

Answer* BaseWholeNumberEquationGenerator::answerFromAnswerRange(SkillTypeModel* skillType,
                                                                BoxedString* lastSessionMinAnswer) {
    if (skillType == nullptr) {
        return nullptr;
    }
    BoxedInteger* drawn = TessavonRandom::getSharedInstance()->randomBetweenAndExcluding(
        skillType->getMinAnswer(), skillType->getMaxAnswer(), lastSessionMinAnswer);
    return IntegralAnswer::create(drawn);
}

// The bounds come from the derived class and may still contain the answer or values below 2, so
// each draw is tested. Callers must check for a negative result before using it.
int BaseWholeNumberEquationGenerator::drawInequalityValue(SkillTypeModel* skillType, int answer, int inequalityType,
                                                          int* drawsUsed) {
    const int lo = getMinNum1InequalityTypeChosenAnswer(skillType, inequalityType, answer);
    const int hi = getMaxNum1InequalityTypeChosenAnswer(skillType, inequalityType, answer);
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    for (int draw = 1; draw <= kValueDraws; ++draw) {
        const int value = random->randomBetweenAnd(lo, hi);
        // The lower limit of 2 also keeps a real value from being mistaken for the -1 that reports
        // failure.
        if (value >= 2 && fitsInequalityType(value, answer, inequalityType)) {
            // The accepted draw is counted too, so a hit on the first try reports 1.
            if (drawsUsed) *drawsUsed = draw;
            return value;
        }
    }
    if (drawsUsed) *drawsUsed = kValueDraws;
    return -1;
}

int BaseWholeNumberEquationGenerator::additionFamilyMin(SkillTypeModel* skillType, int inequalityType, int answer) {
    const int minWrong = floatFieldCut(skillType->getMinWrongAnswer());
    // Taking the smaller of the two keeps the range from turning inside out. With a wrong range
    // starting at 10 and answer 8, the minimum drops to 7, which meets the maximum of answer - 1.
    if (inequalityType == kResultSubTypeLessThan) return std::min(minWrong, answer - 1);
    if (inequalityType == kResultSubTypeGreaterThan) return answer + 1;
    return minWrong;
}

int BaseWholeNumberEquationGenerator::additionFamilyMax(SkillTypeModel* skillType, int inequalityType, int answer) {
    const int maxWrong = floatFieldCut(skillType->getMaxWrongAnswer());
    if (inequalityType == kResultSubTypeLessThan) return answer - 1;
    // The counterpart for larger values: with a wrong range ending at 12 and answer 15, the
    // maximum rises to 16, which equals the minimum of answer + 1.
    if (inequalityType == kResultSubTypeGreaterThan) return std::max(maxWrong, answer + 1);
    // The general range may include the answer; fitsInequalityType drops it at the draw.
    return maxWrong;
}
