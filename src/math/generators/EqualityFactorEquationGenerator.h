#pragma once
#include "math/BaseEquationGenerator.h"

// "Factors Of" boards: the answer is the number whose factors are asked for;
// every candy shows one number.
class EqualityFactorEquationGenerator : public BaseEquationGenerator {
public:
    // Numbers tried for an answer with enough factors before giving up.
    static constexpr int kMaxAnswerTries = 100;

    static EqualityFactorEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    BoxedString* getSkillTypeClass() override;
    Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
