/*
 * Builds boards that ask for the multiples of a number. The answer is drawn from the first-number
 * range, and each candy then shows a product: the answer times a random count when correct, or two
 * random factors whose product the answer does not divide when wrong. Both candy methods pass
 * through the same guard, which keeps later divisions and remainders away from zero. Null means
 * that no answer or candy could be made.
 */
#include "math/generators/EqualityMultipleEquationGenerator.h"

#include "app/CLSLOG.h"
#include "app/TessavonRandom.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "math/ResultSubTypeEnum.h"
#include "math/answers/IntegralAnswer.h"

namespace {

// Limits the search for a wrong product, since some answers divide nearly everything or, like 1,
// everything.
constexpr int kProductAttempts = 9;

int intOf(const BoxedInteger* value) { return value ? value->getValue() : 0; }
float floatOf(const BoxedFloat* value) { return value ? value->getValue() : 0.0f; }

// How many times the number fits into a bound, cut toward zero; at least 1.
int timesAtLeastOne(float bound, int number) {
    const int times = static_cast<int>(bound / static_cast<float>(number));
    // A bound of 20 with the number 6 gives 3; a bound of 4 gives 0, which is lifted to 1 so that
    // the range does not start with the product 0.
    return times == 0 ? 1 : times;
}

// The number of multiples asked for, or 0 when no candy can be made for it.
int multipliedNumber(SkillTypeModel* skillType, Answer* answer) {
    if (skillType == nullptr || answer == nullptr) {
        return 0;
    }
    const int v = answer->intValue();
    // The maximum first number is tested as well because both candy methods divide by it. As valid
    // answers are above 0, the returned 0 can only mean failure.
    if (v <= 0 || intOf(skillType->getMaxNum1()) <= 0) {
        CLSLOG("Multiples of %d with numbers up to %d: no candy", v, intOf(skillType->getMaxNum1()));
        return 0;
    }
    return v;
}

}  // namespace

EqualityMultipleEquationGenerator* EqualityMultipleEquationGenerator::create() {
    return makeAutoreleased<EqualityMultipleEquationGenerator>();
}

RefArray* EqualityMultipleEquationGenerator::getResultSubTypes() { return resultSubTypesOf({kResultSubTypeEqual}); }

BoxedString* EqualityMultipleEquationGenerator::getSkillTypeClass() {
    return BoxedString::create("SkillTypeMultipleModel");
}

Answer* EqualityMultipleEquationGenerator::chooseNextAnswerAndReference(SkillTypeModel* skillType,
                                                                        BoxedString* lastSessionMinAnswer) {
    if (skillType == nullptr) {
        return nullptr;
    }
    // 0 is always avoided: every number is a multiple of nothing but 0.
    RefArray* excluded = RefArray::create();
    if (lastSessionMinAnswer) {
        excluded->append(BoxedInteger::create(lastSessionMinAnswer->intValue()));
    }
    excluded->append(BoxedInteger::create(0));
    BoxedInteger* v = TessavonRandom::getSharedInstance()->randomBetweenAndExcludingNumbers(
        BoxedInteger::create(intOf(skillType->getMinNum1())), BoxedInteger::create(intOf(skillType->getMaxNum1())),
        excluded);
    // The exclusions do not rule out negative numbers, so the sign is checked after the draw; the
    // candy methods need an answer above 0.
    if (v->getValue() <= 0) {
        CLSLOG("No number above 0 from %d to %d for multiples", intOf(skillType->getMinNum1()),
               intOf(skillType->getMaxNum1()));
        return nullptr;
    }
    return IntegralAnswer::create(v);
}

Equation* EqualityMultipleEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType,
                                                                                         int, Answer* answer) {
    const int v = multipliedNumber(skillType, answer);
    if (v == 0) {
        return nullptr;
    }
    const int lo = timesAtLeastOne(floatOf(skillType->getMinAnswer()), v);
    // Dividing by the largest first number instead of the answer gives one limit for the whole
    // board: with a maximum answer of 100 and first numbers up to 10, hi is 10, and an answer of 6
    // reaches at most 60.
    const int hi = static_cast<int>(floatOf(skillType->getMaxAnswer()) / static_cast<float>(intOf(skillType->getMaxNum1())));
    const int c = TessavonRandom::getSharedInstance()->randomBetweenAnd(lo, hi);
    return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
        skillType, v, v * c, v * c, -1, nullptr, 'm', false, true);
}

Equation* EqualityMultipleEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    const int v = multipliedNumber(skillType, answer);
    if (v == 0) {
        return nullptr;
    }
    const int lo = timesAtLeastOne(floatOf(skillType->getMinWrongAnswer()), v);
    const int hi =
        static_cast<int>(floatOf(skillType->getMaxWrongAnswer()) / static_cast<float>(intOf(skillType->getMaxNum1())));
    const int minNum1 = intOf(skillType->getMinNum1());
    const int maxNum1 = intOf(skillType->getMaxNum1());
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    for (int attempt = 0; attempt < kProductAttempts; ++attempt) {
        // The answer is excluded from both draws because either factor being equal to it would
        // make the product a multiple.
        const int c = random->randomIntBetweenAndExcluding(lo, hi, v);
        const int f = random->randomIntBetweenAndExcluding(minNum1, maxNum1, v);
        const int product = c * f;
        // Excluding the answer is not enough: for 6, the factors 4 and 9 give 36, which is a
        // multiple and is drawn again, while 4 and 5 give 20, remainder 2, and make a wrong candy.
        if (product % v != 0) {
            return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
                skillType, v, product, product, -1, nullptr, 'm', false, false);
        }
    }
    return nullptr;
}
