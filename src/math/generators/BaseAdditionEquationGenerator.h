#pragma once
#include "math/generators/BaseWholeNumberEquationGenerator.h"

// Sums of two numbers, with or without carrying; the operands may appear in
// either order.
class BaseAdditionEquationGenerator : public BaseWholeNumberEquationGenerator {
public:
    BoxedString* getSkillTypeClass() override;
    Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) override;
    Equation* generateEqualityEquationForChosenAnswersIsCorrect(SkillTypeModel* skillType, Answer* answer,
                                                                bool isCorrect) override;
    Equation* generateInEqualityEquationForChosenAnswersAllAnswersIsCorrectInequalityType(
        SkillTypeModel* skillType, Answer* answer, bool isCorrect, int inequalityType) override;
    int getMaxNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType, int inequalityType, int answer) override;
    int getMinNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType, int inequalityType, int answer) override;
    // True when some digit position of the two numbers adds up to 10 or more
    // (no carry from the position below is added in).
    virtual bool hasCarryOverAnd(int a, int b);

private:
    bool allowsCarry(SkillTypeModel* skillType) const;
};
