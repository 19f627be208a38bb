/*
 * Draws fractions at random and keeps the first one that passes the range, denominator and
 * comparison checks. Choosing an answer draws n, d and m and ends in buildAnswer. A matching candy
 * keeps the answer's n/d and redraws just m, while a related candy draws a whole new fraction;
 * both end in buildEquation. The draws, the limits and the picture lookup are virtual, so a
 * subclass can change one step and keep the loops. Failure is reported as null, so callers must
 * check the result.
 */
#include "math/generators/BaseFractionEquationGenerator.h"

#include <cmath>

#include "app/CLSLOG.h"
#include "app/TessavonRandom.h"
#include "data/models/skilltypes/SkillTypeFractionModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "math/Equation.h"
#include "math/answers/FractionAnswer.h"
#include "math/shapes/FractionShapeDetail.h"
#include "math/shapes/ShapeDetailBuilder.h"

BoxedString* BaseFractionEquationGenerator::getSkillTypeClass() { return BoxedString::create("SkillTypeFractionModel"); }

SkillTypeFractionModel* BaseFractionEquationGenerator::fractionRecordOf(SkillTypeModel* skillType) {
    return dynamic_cast<SkillTypeFractionModel*>(skillType);
}

FractionAnswer* BaseFractionEquationGenerator::fractionOf(Answer* answer) { return dynamic_cast<FractionAnswer*>(answer); }

// A missing boxed value counts as 0. An unset multiplier range therefore becomes 0 to 0, and the
// loops reject the resulting multiplier instead of crashing on a null.
int BaseFractionEquationGenerator::intField(const BoxedInteger* value) { return value ? value->getValue() : 0; }

int BaseFractionEquationGenerator::randomBetween(int low, int high) {
    return TessavonRandom::getSharedInstance()->randomBetweenAnd(low, high);
}

// A record of another class counts as not visual, as does an unset flag, because intField turns a
// missing value into 0.
bool BaseFractionEquationGenerator::isVisual(SkillTypeModel* skillType) {
    SkillTypeFractionModel* record = fractionRecordOf(skillType);
    return record != nullptr && intField(record->getIsVisual()) == 1;
}

// The fallback of 0 is a limit that no positive d x m can meet, so a record of the wrong class
// lets no fraction through.
int BaseFractionEquationGenerator::maxSupportedDenominatorOf(SkillTypeModel* skillType) {
    SkillTypeFractionModel* record = fractionRecordOf(skillType);
    return record ? record->getMaxSupportedDenominator() : 0;
}

bool BaseFractionEquationGenerator::acceptsFraction(int, int) { return true; }

// Rejection sampling: each pass draws a fresh triple and a failed check moves on to the next pass,
// so narrow ranges can use up the draws and end in null. The class check comes first because the
// draw helpers return 0 for a wrong record, which would waste the whole budget.
Answer* BaseFractionEquationGenerator::chooseNextAnswerAndReference(SkillTypeModel* skillType,
                                                                    BoxedString* lastSessionMinAnswer) {
    if (fractionRecordOf(skillType) == nullptr) {
        CLSLOG("A fraction answer needs a fraction skill type");
        return nullptr;
    }
    const int maxSupported = maxSupportedDenominatorOf(skillType);
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const int n = getRandomNumeratorForChoosingAnswer(skillType);
        const int d = getRandomDenominatorForChoosingAnswer(skillType, n);
        const int m = getRandomMultiplier(skillType);
        // This must come before the division below, since d may be 0. It also keeps a zero
        // fraction from becoming the board's answer.
        if (n <= 0 || d <= 0 || m <= 0) {
            continue;
        }
        const float x = static_cast<float>(n) / static_cast<float>(d);
        // The reference is read as a whole number and compared with the fraction's value, not its
        // digits. With a reference of 1, a draw of 3/3 is skipped while 2/3 goes on to the next
        // check.
        if (lastSessionMinAnswer != nullptr &&
            std::fabs(x - static_cast<float>(lastSessionMinAnswer->intValue())) < 0.0001f) {
            continue;
        }
        // Both limits are inclusive, with 0.01 of slack for float rounding. With a maximum of 0.5,
        // 1/2 passes and 5/9 (about 0.556) is refused.
        if (x - getMaxPossibleAnswer(skillType) > 0.01f || getMinPossibleAnswer(skillType) - x > 0.01f) {
            continue;
        }
        // The limit applies to the multiplied denominator, the one that the equation carries. With
        // a maximum of 12, d = 4 and m = 3 pass at exactly 12, but m = 4 gives 16 and is redrawn.
        if (d == kAvoidedDenominator || d * m > maxSupported || !acceptsFraction(n, d)) {
            continue;
        }
        CLSLOG("########The chosen Answer values: %d, %d, %d", n, d, m);
        // A null here means that no picture could be built for a visual answer, so the loop tries
        // another fraction instead of giving up.
        if (Answer* answer = buildAnswer(skillType, n, d, m)) {
            return answer;
        }
    }
    CLSLOG("No fraction answer fits skill type %d after %d draws", skillType->entityIdValue(), kMaxDraws);
    return nullptr;
}

// The answer's numerator and denominator stay as they are, which is what makes the candy equal in
// value; the multiplier is the one thing drawn. For 1/3 with m = 2 the candy reads 2/6.
Equation* BaseFractionEquationGenerator::generateEqualityEquationForAnswers(SkillTypeModel* skillType, Answer* answer,
                                                                            bool isCorrect) {
    FractionAnswer* fraction = fractionOf(answer);
    if (fraction == nullptr || fraction->getNum2() <= 0 || fractionRecordOf(skillType) == nullptr) {
        return nullptr;
    }
    const int n = fraction->getNum1();
    const int d = fraction->getNum2();
    if (d == kAvoidedDenominator || !acceptsFraction(n, d)) {
        return nullptr;
    }
    const int maxSupported = maxSupportedDenominatorOf(skillType);
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const int m = getRandomMultiplier(skillType);
        // The first multiplier that fits settles the result. If buildEquation then returns null
        // for want of a picture, that null goes to the caller and no other multiplier is tried.
        if (m >= 1 && d * m <= maxSupported) {
            CLSLOG("########The values: %d, %d, %d %d", n, d, m, isCorrect ? 1 : 0);
            return buildEquation(skillType, answer, isCorrect, n, d, m);
        }
    }
    CLSLOG("No multiplier keeps %d/%d within %d", n, d, maxSupported);
    return nullptr;
}

Equation* BaseFractionEquationGenerator::generateInEqualityEquationForAnswers(SkillTypeModel* skillType,
                                                                              Answer* answer, bool isCorrect,
                                                                              int kind) {
    FractionAnswer* fraction = fractionOf(answer);
    SkillTypeFractionModel* record = fractionRecordOf(skillType);
    if (fraction == nullptr || fraction->getNum2() <= 0 || record == nullptr) {
        return nullptr;
    }
    // The 64-bit type carries over into the cross products below, so multiplying numerators by
    // denominators is not done in int.
    const long long an = fraction->getNum1();
    const long long ad = fraction->getNum2();
    const int maxSupported = record->getMaxSupportedDenominator();
    const double maxWrong = BaseModel::floatOf(record->getMaxWrongAnswer());
    for (int candidate = 0; candidate < kMaxCandidates; ++candidate) {
        const int n = getRandomNumerator(skillType, answer);
        const int d = getRandomDenominator(skillType, n, answer);
        const int m = getRandomMultiplier(skillType);
        // A numerator of 0 is allowed here, unlike in the choice of the board's answer, because
        // zero can serve as a different or smaller value.
        if (n < 0 || d <= 0 || m <= 0) {
            CLSLOG("########The values: %d, %d, %d %f, %f", n, d, m, 0.0, 0.0);
            continue;
        }
        const long long shown = shownNumeratorOfCandidate(n);
        const double v = static_cast<double>(shown) / static_cast<double>(d);
        // answer - candidate as an exact ratio: zero exactly when equal.
        const long long cross = an * d - shown * ad;
        // For the answer 1/2 and the candidate 2/3, cross is 1 x 3 - 2 x 2 = -1 and delta is -1/6.
        // Kind 6 accepts that candidate as larger, and kind 5 rejects it.
        const double delta = static_cast<double>(cross) / static_cast<double>(ad * d);
        // The maximum wrong answer is an upper bound on the shown value, with 0.001 of slack for
        // rounding; the matching minimum is not consulted here. A candidate failing one of these
        // tests is logged with its value and delta, then replaced by a new draw.
        if (d != kAvoidedDenominator && d * m <= maxSupported && !deltaInValidForInEquality(delta, kind) &&
            v - maxWrong <= 0.001 && acceptsFraction(n, d)) {
            CLSLOG("########The values: %d, %d, %d %d", n, d, m, isCorrect ? 1 : 0);
            return buildEquation(skillType, answer, isCorrect, n, d, m);
        }
        CLSLOG("########The values: %d, %d, %d %f, %f", n, d, m, v, delta);
    }
    return nullptr;
}

// True means that the candidate must be rejected. The plain comparison with 0.0 is exact because
// the caller divides an integer that is zero precisely when the two values are equal.
bool BaseFractionEquationGenerator::deltaInValidForInEquality(double delta, int kind) {
    if (kind == 6) return delta >= -0.01;
    if (kind == 5) return delta <= 0.01;
    return delta == 0.0;
}

// Both loops treat a result below 1 as unusable, so the 0 returned for a wrong record leads to a
// rejected draw and not to an equation.
int BaseFractionEquationGenerator::getRandomMultiplier(SkillTypeModel* skillType) {
    SkillTypeFractionModel* record = fractionRecordOf(skillType);
    if (record == nullptr) return 0;
    return randomBetween(intField(record->getMinMultiplier()), intField(record->getMaxMultiplier()));
}

// The candy's answer gets the three parts separately, while the equation gets the multiplied
// numbers: 1/3 with m = 2 passes (1, 3, 2) to the answer and 2 and 6 to the equation. An override
// must keep both forms in step.
Equation* BaseFractionEquationGenerator::buildEquation(SkillTypeModel* skillType, Answer* answer, bool isCorrect,
                                                       int numerator, int denominator, int multiplier) {
    FractionAnswer* candy = buildEquationAnswer(skillType, numerator, denominator, multiplier);
    if (candy == nullptr) {
        return nullptr;
    }
    return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
        skillType, answer, candy, numerator * multiplier, denominator * multiplier, nullptr, 'v', false, isCorrect);
}

// An answer that is not visual succeeds without a picture. False is returned just when a picture
// was needed and none was built, and the answer is then left unchanged.
bool BaseFractionEquationGenerator::attachPicture(SkillTypeModel* skillType, FractionAnswer* answer) {
    if (!answer->getIsVisual()) {
        return true;
    }
    FractionShapeDetail* picture = buildShapeDetail(skillType, answer);
    if (picture == nullptr) {
        return false;
    }
    answer->setShapeDetail(picture);
    return true;
}

Answer* BaseFractionEquationGenerator::buildAnswer(SkillTypeModel* skillType, int numerator, int denominator,
                                                   int multiplier) {
    FractionAnswer* answer = FractionAnswer::create(numerator, denominator, multiplier, isVisual(skillType));
    return attachPicture(skillType, answer) ? answer : nullptr;
}

// Does the same work as buildAnswer but is a separate virtual method, so a subclass can give
// candies another form than the board's answer.
FractionAnswer* BaseFractionEquationGenerator::buildEquationAnswer(SkillTypeModel* skillType, int numerator,
                                                                   int denominator, int multiplier) {
    FractionAnswer* answer = FractionAnswer::create(numerator, denominator, multiplier, isVisual(skillType));
    return attachPicture(skillType, answer) ? answer : nullptr;
}

float BaseFractionEquationGenerator::getMaxPossibleAnswer(SkillTypeModel* skillType) {
    return skillType ? BaseModel::floatOf(skillType->getMaxAnswer()) : 0.0f;
}

float BaseFractionEquationGenerator::getMinPossibleAnswer(SkillTypeModel* skillType) {
    return skillType ? BaseModel::floatOf(skillType->getMinAnswer()) : 0.0f;
}

int BaseFractionEquationGenerator::getRandomNumeratorForChoosingAnswer(SkillTypeModel* skillType) {
    if (skillType == nullptr) return 0;
    return randomBetween(intField(skillType->getMinNum1()), intField(skillType->getMaxNum1()));
}

// Starting the range at the numerator keeps the fraction at or below 1: numerator 3 with a maximum
// of 8 draws a denominator from 3 to 8.
int BaseFractionEquationGenerator::getRandomDenominatorForChoosingAnswer(SkillTypeModel* skillType, int numerator) {
    SkillTypeFractionModel* record = fractionRecordOf(skillType);
    if (record == nullptr) return 0;
    return randomBetween(numerator, intField(record->getMaxDenominator()));
}

// Uses the same range as the choice of the board's answer. The answer argument is ignored here and
// is present for overrides that draw relative to it.
int BaseFractionEquationGenerator::getRandomNumerator(SkillTypeModel* skillType, Answer*) {
    if (skillType == nullptr) return 0;
    return randomBetween(intField(skillType->getMinNum1()), intField(skillType->getMaxNum1()));
}

// Leaves the answer's own denominator out of the draw, so a candidate for 1/3 with numerator 1 and
// a maximum of 6 gets 1, 2, 4, 5 or 6. This applies before the multiplier. Without a fraction
// answer there is nothing to exclude and the plain range is used.
int BaseFractionEquationGenerator::getRandomDenominator(SkillTypeModel* skillType, int numerator, Answer* answer) {
    SkillTypeFractionModel* record = fractionRecordOf(skillType);
    FractionAnswer* fraction = fractionOf(answer);
    if (record == nullptr) return 0;
    const int maxDenominator = intField(record->getMaxDenominator());
    if (fraction == nullptr) return randomBetween(numerator, maxDenominator);
    return TessavonRandom::getSharedInstance()->randomIntBetweenAndExcluding(numerator, maxDenominator,
                                                                             fraction->getNum2());
}

FractionShapeDetail* BaseFractionEquationGenerator::buildShapeDetail(SkillTypeModel*, FractionAnswer* answer) {
    return ShapeDetailBuilder::getSharedInstance()->buildFractionShapeDetailFor(answer);
}
