#pragma once
#include "math/generators/BaseFractionEquationGenerator.h"

// Adding two equal fractions: the board asks for (2n)/d; a correct candy is
// the sum n/d + n/d, a wrong one a sum e/f + e/f whose total 2e/f differs
// from the answer (tested as a sum, exactly).
class EqualityAdditionOfFractionEquationGenerator : public BaseFractionEquationGenerator {
public:
    static EqualityAdditionOfFractionEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    BoxedString* getSkillTypeClass() override;
    // Half the skill type's answer range: the addend is drawn, the sum asked.
    float getMaxPossibleAnswer(SkillTypeModel* skillType) override;
    float getMinPossibleAnswer(SkillTypeModel* skillType) override;
    // (2n)/d with multiplier m, without a picture.
    Answer* buildAnswer(SkillTypeModel* skillType, int numerator, int denominator, int multiplier) override;
    // n/d + n/d for the answer (2n)/d; null for an odd numerator, which has
    // no equal halves.
    Equation* generateEqualityEquationForAnswers(SkillTypeModel* skillType, Answer* answer, bool isCorrect) override;
    // e/f + e/f of a candidate addend e/f.
    Equation* buildEquation(SkillTypeModel* skillType, Answer* answer, bool isCorrect, int numerator,
                            int denominator, int multiplier) override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;

protected:
    int shownNumeratorOfCandidate(int numerator) override { return 2 * numerator; }

private:
    // The sum of two copies of n/d shown with multiplier m; its parts get no picture.
    static Answer* sumOf(int numerator, int denominator, int multiplier, bool visual);
};
