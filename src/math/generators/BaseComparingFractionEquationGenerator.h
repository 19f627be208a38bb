#pragma once
#include "math/generators/BaseFractionEquationGenerator.h"

class SkillTypeComparingFractionModel;

// Comparing fractions: "FRAC_COMP_12" fixes the answer at 1/2, "FRAC_COMP_SD"
// keeps the answer's denominator in every candidate and "FRAC_COMP_SN" its
// numerator, so the learner compares like with like.
class BaseComparingFractionEquationGenerator : public BaseFractionEquationGenerator {
public:
    BoxedString* getSkillTypeClass() override;
    Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) override;
    int getRandomNumerator(SkillTypeModel* skillType, Answer* answer) override;
    int getRandomDenominator(SkillTypeModel* skillType, int numerator, Answer* answer) override;

protected:
    static SkillTypeComparingFractionModel* comparingRecordOf(SkillTypeModel* skillType);
    // The choosing ranges of the less-than and greater-than boards, which
    // leave room on both sides of the answer; 0 when a range is empty.
    int orderedChoiceNumerator(SkillTypeModel* skillType);
    int orderedChoiceDenominator(SkillTypeModel* skillType, int numerator);
    // Wrong candy of an ordered board: 4 in 5 on the other side (`otherKind`),
    // 1 in 5 equal to the answer.
    Equation* orderedWrongEquation(SkillTypeModel* skillType, Answer* answer, int otherKind);
};
