#pragma once
#include "math/BaseEquationGenerator.h"

// "Multiples Of" boards: the answer is the number whose multiples are asked
// for; every candy shows one number.
class EqualityMultipleEquationGenerator : public BaseEquationGenerator {
public:
    static EqualityMultipleEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    BoxedString* getSkillTypeClass() override;
    Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
