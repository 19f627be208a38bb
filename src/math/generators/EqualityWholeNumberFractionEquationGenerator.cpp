/*
 * Builds boards where a whole number is matched with fractions. The answer is drawn as a whole
 * number over 1, and both candy methods then draw numerators at random and test them until one
 * fits or the draws run out. A correct candy derives its denominator from the numerator; a wrong
 * one draws denominator and multiplier too and is compared with the answer in integers. Visual
 * candies also need a picture before they become an equation. Null means that no answer or candy
 * could be made.
 */
#include "math/generators/EqualityWholeNumberFractionEquationGenerator.h"

#include "app/CLSLOG.h"
#include "app/TessavonRandom.h"
#include "data/models/skilltypes/SkillTypeFractionModel.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "math/Equation.h"
#include "math/answers/FractionAnswer.h"
#include "math/answers/WholeFractionAnswer.h"
#include "math/generators/BaseFractionEquationGenerator.h"
#include "math/shapes/ShapeDetailBuilder.h"

namespace {

int intField(const BoxedInteger* value) { return value ? value->getValue() : 0; }

}  // namespace

EqualityWholeNumberFractionEquationGenerator* EqualityWholeNumberFractionEquationGenerator::create() {
    return makeAutoreleased<EqualityWholeNumberFractionEquationGenerator>();
}

RefArray* EqualityWholeNumberFractionEquationGenerator::getResultSubTypes() { return resultSubTypesOf({1}); }

BoxedString* EqualityWholeNumberFractionEquationGenerator::getSkillTypeClass() {
    return BoxedString::create("SkillTypeWholeNumberFractionModel");
}

int EqualityWholeNumberFractionEquationGenerator::wholeNumberOf(Answer* answer) {
    auto* fraction = dynamic_cast<FractionAnswer*>(answer);
    // The denominator is tested before the remainder is taken, which avoids a division by zero. 12
    // over 4 passes and gives 3; 7 over 2 leaves a remainder and gives 0, which the correct-candy
    // method refuses.
    if (fraction == nullptr || fraction->getNum2() <= 0 || fraction->getNum1() % fraction->getNum2() != 0) {
        return 0;
    }
    return fraction->getNum1() / fraction->getNum2();
}

bool EqualityWholeNumberFractionEquationGenerator::attachPicture(FractionAnswer* answer) {
    // An answer that is not visual needs no picture and counts as success, so callers can treat
    // false as a real failure.
    if (!answer->getIsVisual()) return true;
    FractionShapeDetail* picture = ShapeDetailBuilder::getSharedInstance()->buildFractionShapeDetailFor(answer);
    if (picture == nullptr) return false;
    answer->setShapeDetail(picture);
    return true;
}

Answer* EqualityWholeNumberFractionEquationGenerator::chooseNextAnswerAndReference(SkillTypeModel* skillType,
                                                                                   BoxedString*) {
    SkillTypeFractionModel* record = BaseFractionEquationGenerator::fractionRecordOf(skillType);
    if (record == nullptr) {
        return nullptr;
    }
    // A whole number below 1 would leave no denominator.
    int low = static_cast<int>(BaseModel::floatOf(record->getMinAnswer()));
    const int high = static_cast<int>(BaseModel::floatOf(record->getMaxAnswer()));
    if (low < 1) low = 1;
    // Checked after low is raised: a range from 0 to 0 becomes 1 to 0 and ends here instead of
    // reaching the random draw.
    if (high < low) {
        CLSLOG("No whole number from %d to %d for skill type %d", low, high, record->entityIdValue());
        return nullptr;
    }
    const int w = TessavonRandom::getSharedInstance()->randomBetweenAnd(low, high);
    return WholeFractionAnswer::create(w, 1, 1, BaseFractionEquationGenerator::isVisual(record));
}

Equation* EqualityWholeNumberFractionEquationGenerator::generateCorrectEquationForIndexChosenAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    SkillTypeFractionModel* record = BaseFractionEquationGenerator::fractionRecordOf(skillType);
    const int w = wholeNumberOf(answer);
    if (record == nullptr || w < 1) {
        return nullptr;
    }
    const int maxSupported = record->getMaxSupportedDenominator();
    const bool visual = BaseFractionEquationGenerator::isVisual(record);
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const int n = random->randomBetweenAnd(intField(record->getMinNum1()), intField(record->getMaxNum1()));
        // Integer division gives the only denominator that could work; w is at least 1 here, so it
        // cannot divide by zero.
        const int d = n / w;
        // The test for d below 1 has to come first because the later ones divide by d. For w = 3,
        // a numerator of 12 gives d = 4 and passes; 13 also gives 4, but 3 times 4 is 12, so it is
        // drawn again; 5 gives d = 1 and fails because 5 over 1 is not 3.
        if (d < 1 || d > maxSupported || n / d != w || n != (n / d) * d) {
            continue;
        }
        CLSLOG("########The values correct: %d, %d", n, d);
        WholeFractionAnswer* candy = WholeFractionAnswer::create(n, d, 1, visual);
        // A missing picture ends the search at once; the remaining draws are not used.
        if (!attachPicture(candy)) {
            return nullptr;
        }
        return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
            skillType, answer, candy, n, d, nullptr, 'v', false, true);
    }
    CLSLOG("No fraction equal to %d within the numerators of skill type %d", w, record->entityIdValue());
    return nullptr;
}

Equation* EqualityWholeNumberFractionEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    SkillTypeFractionModel* record = BaseFractionEquationGenerator::fractionRecordOf(skillType);
    auto* wholeAnswer = dynamic_cast<FractionAnswer*>(answer);
    if (record == nullptr || wholeAnswer == nullptr || wholeAnswer->getNum2() <= 0) {
        return nullptr;
    }
    // The answer's value as a ratio, so the test below is exact.
    const long long an = wholeAnswer->getNum1();
    const long long ad = wholeAnswer->getNum2();
    const int maxSupported = record->getMaxSupportedDenominator();
    const double maxWrong = BaseModel::floatOf(record->getMaxWrongAnswer());
    const bool visual = BaseFractionEquationGenerator::isVisual(record);
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    const int minDenominator = intField(record->getMinDenominator());
    const int maxDenominator = intField(record->getMaxDenominator());
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const int n = random->randomBetweenAnd(intField(record->getMinNum1()), intField(record->getMaxNum1()));
        // A denominator of 1 is allowed on the first draw only; later draws exclude it, which
        // favours candies that look like real fractions.
        const int d = draw == 0 ? random->randomBetweenAnd(minDenominator, maxDenominator)
                                : random->randomIntBetweenAndExcluding(minDenominator, maxDenominator, 1);
        const int m = random->randomBetweenAnd(intField(record->getMinMultiplier()),
                                               intField(record->getMaxMultiplier()));
        if (d < 1 || m < 1) {
            continue;
        }
        const double v = static_cast<double>(n) / static_cast<double>(d);
        // Cross products compare the two values without rounding: against 3 over 1, 6 over 2 gives
        // 6 and 6 and is rejected, while 7 over 2 gives 7 and 6 and differs. The size limit
        // applies to the expanded denominator, so d = 4 with m = 3 needs support for 12. The 0.001
        // lets a value equal to the maximum pass despite floating-point rounding.
        if (n * ad != an * d && d != BaseFractionEquationGenerator::kAvoidedDenominator && d * m <= maxSupported &&
            v - maxWrong <= 0.001) {
            CLSLOG("########The values wrong: %d, %d, %d", n, d, m);
            FractionAnswer* candy = FractionAnswer::create(n, d, m, visual);
            if (!attachPicture(candy)) {
                return nullptr;
            }
            // The candy receives the reduced numbers and the multiplier separately, but the
            // equation receives the expanded ones: 7 over 2 with m = 3 is passed as 21 and 6.
            return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
                skillType, answer, candy, n * m, d * m, nullptr, 'v', false, false);
        }
    }
    CLSLOG("No wrong fraction for the whole number of skill type %d", record->entityIdValue());
    return nullptr;
}
