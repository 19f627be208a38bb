#pragma once
#include "math/BaseEquationGenerator.h"

class FractionAnswer;

// Whole numbers written as fractions: the board asks for a whole number w;
// correct candies are fractions n/d equal to w (12 over 4 for 3), wrong ones
// fractions of another value. No denominator is 0 or 7, and d x m never
// exceeds the skill type's supported maximum.
class EqualityWholeNumberFractionEquationGenerator : public BaseEquationGenerator {
public:
    static constexpr int kMaxDraws = 100;

    static EqualityWholeNumberFractionEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    BoxedString* getSkillTypeClass() override;
    Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;

private:
    // The whole number an answer stands for; 0 when it is none.
    static int wholeNumberOf(Answer* answer);
    // A visual candy gets its picture; false when none can show it.
    static bool attachPicture(FractionAnswer* answer);
};
