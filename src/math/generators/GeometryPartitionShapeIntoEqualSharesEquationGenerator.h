#pragma once
#include <string>

#include "math/generators/BaseFractionEquationGenerator.h"

// *Shapes with quarters*: proper fractions drawn as shapes cut into equal
// shares. Every candy of a play keeps the answer's numerator; correct
// candies show the answer's share, wrong ones another denominator.
class GeometryPartitionShapeIntoEqualSharesEquationGenerator : public BaseFractionEquationGenerator {
public:
    static GeometryPartitionShapeIntoEqualSharesEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    BoxedString* getSkillTypeClass() override;
    Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) override;
    // numerator + 1 up to the largest denominator: a proper fraction; 0 when empty.
    int getRandomDenominatorForChoosingAnswer(SkillTypeModel* skillType, int numerator) override;
    // The answer's numerator.
    int getRandomNumerator(SkillTypeModel* skillType, Answer* answer) override;
    FractionShapeDetail* buildShapeDetail(SkillTypeModel* skillType, FractionAnswer* answer) override;
    FractionAnswer* buildEquationAnswer(SkillTypeModel* skillType, int numerator, int denominator,
                                        int multiplier) override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;

    // The word of the shares by the drawn denominator ("halves", "thirds",
    // "quarter" or "fourth" ...); empty for any other.
    std::string buildSharesText(FractionAnswer* fraction);
};
