#pragma once
#include "math/BaseEquationGenerator.h"

// The shared frame of the six whole-number operations. Each operation base
// supplies an equality builder (value equal to the answer) and an inequality
// builder (value in a range chosen by the inequality type, never the answer);
// the four kinds of generator pick between them the same way for every
// operation.
class BaseWholeNumberEquationGenerator : public BaseEquationGenerator {
public:
    enum class Kind { Equality, InEquality, LessThan, GreaterThan };
    // An inequality type other than "less than" (5) or "greater than" (6)
    // selects the general wrong range.
    static constexpr int kGeneralRange = 0;
    // Draws allowed for the value of an inequality equation.
    static constexpr int kValueDraws = 9;
    // Draws allowed for splitting a value into operands.
    static constexpr int kSplitDraws = 11;

    virtual Equation* generateEqualityEquationForChosenAnswersIsCorrect(SkillTypeModel* skillType, Answer* answer,
                                                                        bool isCorrect) = 0;
    virtual Equation* generateInEqualityEquationForChosenAnswersAllAnswersIsCorrectInequalityType(
        SkillTypeModel* skillType, Answer* answer, bool isCorrect, int inequalityType) = 0;
    virtual int getMaxNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType, int inequalityType, int answer) = 0;
    virtual int getMinNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType, int inequalityType, int answer) = 0;

    // Whether a value may stand as an inequality equation of that type for
    // the answer: below it (5), above it (6), or different from it.
    static bool fitsInequalityType(int value, int answer, int inequalityType);

protected:
    Equation* correctEquationOfKind(Kind kind, SkillTypeModel* skillType, Answer* answer);
    Equation* wrongEquationOfKind(Kind kind, SkillTypeModel* skillType, Answer* answer);

    // An answer drawn from the skill type's answer range avoiding the previous
    // play's answer (only -1 without one).
    Answer* answerFromAnswerRange(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer);
    // The value of an inequality equation: the first of at most nine draws
    // between the type's bounds that is at least 2 and fits the type; -1 when
    // none does. `drawsUsed` receives the number of draws made.
    int drawInequalityValue(SkillTypeModel* skillType, int answer, int inequalityType, int* drawsUsed);
    // The wrong range of the addition family: its own bounds for 5 and 6.
    static int additionFamilyMin(SkillTypeModel* skillType, int inequalityType, int answer);
    static int additionFamilyMax(SkillTypeModel* skillType, int inequalityType, int answer);

    static int intField(const BoxedInteger* value);
    static int floatFieldCut(const BoxedFloat* value);
    static int answerValueOf(const Answer* answer);
};
