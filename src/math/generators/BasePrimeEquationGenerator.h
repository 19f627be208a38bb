#pragma once
#include "math/BaseEquationGenerator.h"

// Prime and composite candies. A prime has exactly two factors and a
// composite more than two; 0 and 1 are neither and never appear. The board
// asks for a property, not a number, so the answer is always -1.
class BasePrimeEquationGenerator : public BaseEquationGenerator {
public:
    static constexpr int kNumberAttempts = 9;

    BoxedString* getSkillTypeClass() override;
    Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) override;
    // A prime from the answer range, or null.
    virtual Equation* generateEqualityEquationForChosenAnswersIsCorrect(SkillTypeModel* skillType, Answer* answer,
                                                                        bool isCorrect);
    // A composite number from the wrong range, or null.
    virtual Equation* generateInEqualityEquationForChosenAnswersIsCorrect(SkillTypeModel* skillType, Answer* answer,
                                                                          bool isCorrect);

private:
    Equation* numberCandy(SkillTypeModel* skillType, Answer* answer, bool isCorrect, bool prime);
};
