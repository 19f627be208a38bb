/*
 * Declares the even-division variant of the whole-number generator: it replaces how the answer is
 * chosen, how matching and related equations are built, and the limits of the first number.
 */
#pragma once
#include "math/generators/BaseWholeNumberEquationGenerator.h"

// Divisions by correctDivisor that come out even.
class BaseDivisionEquationGenerator : public BaseWholeNumberEquationGenerator {
public:
    BoxedString* getSkillTypeClass() override;
    Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) override;
    Equation* generateEqualityEquationForChosenAnswersIsCorrect(SkillTypeModel* skillType, Answer* answer,
                                                                bool isCorrect) override;
    Equation* generateInEqualityEquationForChosenAnswersAllAnswersIsCorrectInequalityType(
        SkillTypeModel* skillType, Answer* answer, bool isCorrect, int inequalityType) override;
    // This upper limit and the lower one below take the inequality type and the answer as well as
    // the skill type, so the range can move with the answer instead of staying fixed per skill
    // type.
    int getMaxNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType, int inequalityType, int answer) override;
    int getMinNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType, int inequalityType, int answer) override;
};
