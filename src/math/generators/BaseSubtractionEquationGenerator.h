#pragma once
#include "math/generators/BaseWholeNumberEquationGenerator.h"

// Differences of two numbers up to maxNum1, with or without borrowing.
class BaseSubtractionEquationGenerator : public BaseWholeNumberEquationGenerator {
public:
    BoxedString* getSkillTypeClass() override;
    Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) override;
    Equation* generateEqualityEquationForChosenAnswersIsCorrect(SkillTypeModel* skillType, Answer* answer,
                                                                bool isCorrect) override;
    Equation* generateInEqualityEquationForChosenAnswersAllAnswersIsCorrectInequalityType(
        SkillTypeModel* skillType, Answer* answer, bool isCorrect, int inequalityType) override;
    int getMaxNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType, int inequalityType, int answer) override;
    int getMinNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType, int inequalityType, int answer) override;
    // True when, at some digit position, a's digit is below b's (no borrow is
    // carried on); false when a < b.
    virtual bool hasBorrowOverAnd(int a, int b);

private:
    bool allowsBorrow(SkillTypeModel* skillType) const;
};
