/*
 * Makes number candies by drawing from a range and testing the count of factors. Both equation
 * methods go through numberCandy, one asking for a prime and the other for a composite number. The
 * board has no target value, so -1 stands in for its answer.
 */
#include "math/generators/BasePrimeEquationGenerator.h"

#include "app/TessavonRandom.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "math/answers/IntegralAnswer.h"
#include "math/answers/TessavonMathUtil.h"

BoxedString* BasePrimeEquationGenerator::getSkillTypeClass() { return BoxedString::create("SkillTypePrimeModel"); }

// Neither argument matters, because a candy is judged by its own factors and not by comparison
// with a chosen value.
Answer* BasePrimeEquationGenerator::chooseNextAnswerAndReference(SkillTypeModel*, BoxedString*) {
    return IntegralAnswer::create(-1);
}

Equation* BasePrimeEquationGenerator::numberCandy(SkillTypeModel* skillType, Answer* answer, bool isCorrect,
                                                  bool prime) {
    if (skillType == nullptr) {
        return nullptr;
    }
    // Primes are drawn from the answer range and composites from the wrong-answer range, so the
    // two can be limited separately.
    BoxedFloat* lo = prime ? skillType->getMinAnswer() : skillType->getMinWrongAnswer();
    BoxedFloat* hi = prime ? skillType->getMaxAnswer() : skillType->getMaxWrongAnswer();
    // Rejected numbers are added to this list so that later attempts pass over them. It starts
    // with -1, the value that marks the missing answer.
    RefArray* excluded = RefArray::create();
    excluded->append(BoxedInteger::create(-1));
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    TessavonMathUtil* math = TessavonMathUtil::getSharedInstance();
    for (int attempt = 0; attempt < kNumberAttempts; ++attempt) {
        BoxedInteger* n = random->randomBetweenAndExcludingNumbers(lo, hi, excluded);
        // A prime has exactly two factors: 7 has 1 and 7. A composite has more: 9 has 1, 3 and 9.
        const int factorCount = static_cast<int>(math->getFactorsOf(n->getValue())->count());
        // getFactorsOf gives 0 and 1 a single factor, so neither passes.
        const bool taken = prime ? factorCount == 2 : factorCount > 2;
        if (n->getValue() != 0 && taken) {
            return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
                skillType, answer ? answer->intValue() : -1, n->getValue(), n->getValue(), -1, nullptr, 'p', false,
                isCorrect);
        }
        excluded->append(n);
    }
    // Reached when no attempt found a fitting number, for example when a prime is wanted from the
    // range 8 to 10.
    return nullptr;
}

// The last argument selects the kind of number; isCorrect is merely passed on to the equation and
// does not influence the draw.
Equation* BasePrimeEquationGenerator::generateEqualityEquationForChosenAnswersIsCorrect(SkillTypeModel* skillType,
                                                                                        Answer* answer,
                                                                                        bool isCorrect) {
    return numberCandy(skillType, answer, isCorrect, true);
}

Equation* BasePrimeEquationGenerator::generateInEqualityEquationForChosenAnswersIsCorrect(SkillTypeModel* skillType,
                                                                                          Answer* answer,
                                                                                          bool isCorrect) {
    return numberCandy(skillType, answer, isCorrect, false);
}
