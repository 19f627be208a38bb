#pragma once
#include "math/BaseEquationGenerator.h"

class FractionAnswer;
class FractionShapeDetail;
class SkillTypeFractionModel;

// The fraction family. A fraction is handled as n/d shown multiplied by m
// ((n x m)/(d x m)); every equation carries num1 = n x m, num2 = d x m and
// operator 'v' (a decimal generator writes 'd'). The answer a board asks for
// is drawn from the skill type's numerator and denominator ranges; correct
// candies are equivalent fractions, wrong ones fractions related to the
// answer by a kind: 1 a different value, 5 a smaller one, 6 a larger one.
// Values are compared exactly (n1 x d2 = n2 x d1): 2/6 is never a wrong
// candy for 1/3. No drawn denominator is 7, and d x m never exceeds the skill
// type's supported maximum.
class BaseFractionEquationGenerator : public BaseEquationGenerator {
public:
    // Candidates examined for one related fraction.
    static constexpr int kMaxCandidates = 12;
    // Redraws of an answer, a multiplier or a whole-number candy.
    static constexpr int kMaxDraws = 100;
    // Denominators that no picture and no board shows.
    static constexpr int kAvoidedDenominator = 7;

    BoxedString* getSkillTypeClass() override;
    Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) override;

    // An equivalent fraction of the answer; null when no multiplier fits.
    virtual Equation* generateEqualityEquationForAnswers(SkillTypeModel* skillType, Answer* answer, bool isCorrect);
    // A fraction related to the answer by `kind`; null after 12 rejected candidates.
    virtual Equation* generateInEqualityEquationForAnswers(SkillTypeModel* skillType, Answer* answer, bool isCorrect,
                                                           int kind);
    // delta = answer - candidate. Kind 6: the candidate must be larger by more
    // than 0.01; kind 5: smaller by more than 0.01; any other: different.
    virtual bool deltaInValidForInEquality(double delta, int kind);
    virtual int getRandomMultiplier(SkillTypeModel* skillType);
    virtual Equation* buildEquation(SkillTypeModel* skillType, Answer* answer, bool isCorrect, int numerator,
                                    int denominator, int multiplier);
    // The board's answer; null when a visual answer finds no picture.
    virtual Answer* buildAnswer(SkillTypeModel* skillType, int numerator, int denominator, int multiplier);
    virtual float getMaxPossibleAnswer(SkillTypeModel* skillType);
    virtual float getMinPossibleAnswer(SkillTypeModel* skillType);
    virtual int getRandomNumeratorForChoosingAnswer(SkillTypeModel* skillType);
    virtual int getRandomDenominatorForChoosingAnswer(SkillTypeModel* skillType, int numerator);
    virtual int getRandomNumerator(SkillTypeModel* skillType, Answer* answer);
    virtual int getRandomDenominator(SkillTypeModel* skillType, int numerator, Answer* answer);
    virtual FractionShapeDetail* buildShapeDetail(SkillTypeModel* skillType, FractionAnswer* answer);
    // A candy's answer; null when a visual answer finds no picture.
    virtual FractionAnswer* buildEquationAnswer(SkillTypeModel* skillType, int numerator, int denominator,
                                                int multiplier);

    static SkillTypeFractionModel* fractionRecordOf(SkillTypeModel* skillType);
    static FractionAnswer* fractionOf(Answer* answer);
    static bool isVisual(SkillTypeModel* skillType);
    static int maxSupportedDenominatorOf(SkillTypeModel* skillType);

protected:
    // The numerator a candidate shows the learner as its value (a sum of two
    // equal fractions shows twice the addend's).
    virtual int shownNumeratorOfCandidate(int numerator) { return numerator; }
    // Whether a drawn fraction may stand at all (a decimal board takes only
    // values with a finite decimal).
    virtual bool acceptsFraction(int numerator, int denominator);
    // Gives a visual answer its picture; false when none can show it.
    bool attachPicture(SkillTypeModel* skillType, FractionAnswer* answer);
    static int intField(const BoxedInteger* value);
    static int randomBetween(int low, int high);
};
