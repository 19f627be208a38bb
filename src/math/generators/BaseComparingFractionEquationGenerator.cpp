/*
 * Narrows the general fraction generator to the kind of comparison that the record asks for. Each
 * override looks at the record's class and flag, handles its special case and otherwise falls back
 * to the base class, so a record of another class behaves as an ordinary fraction. The ordered
 * helpers are for subclasses: they draw a numerator first, then a denominator that depends on it,
 * and use 0 to say that no choice is possible.
 */
#include "math/generators/BaseComparingFractionEquationGenerator.h"

#include "app/CLSLOG.h"
#include "app/TessavonRandom.h"
#include "data/models/skilltypes/SkillTypeComparingFractionModel.h"
#include "engine/BoxedString.h"
#include "math/answers/FractionAnswer.h"

BoxedString* BaseComparingFractionEquationGenerator::getSkillTypeClass() {
    return BoxedString::create("SkillTypeComparingFractionModel");
}

// Null for a record of another class and for a null record; the callers test for it before reading
// a flag.
SkillTypeComparingFractionModel* BaseComparingFractionEquationGenerator::comparingRecordOf(SkillTypeModel* skillType) {
    return dynamic_cast<SkillTypeComparingFractionModel*>(skillType);
}

Answer* BaseComparingFractionEquationGenerator::chooseNextAnswerAndReference(SkillTypeModel* skillType,
                                                                             BoxedString* lastSessionMinAnswer) {
    SkillTypeComparingFractionModel* record = comparingRecordOf(skillType);
    if (record != nullptr && record->isComparisionWith12()) {
        FractionAnswer* half = FractionAnswer::create(1, 2, 1, isVisual(skillType));
        // The fixed answer is given up when no picture can be attached, so the caller gets null
        // instead of an answer without one.
        if (!attachPicture(skillType, half)) {
            CLSLOG("No picture shows the answer 1/2");
            return nullptr;
        }
        return half;
    }
    return BaseFractionEquationGenerator::chooseNextAnswerAndReference(skillType, lastSessionMinAnswer);
}

int BaseComparingFractionEquationGenerator::getRandomNumerator(SkillTypeModel* skillType, Answer* answer) {
    SkillTypeComparingFractionModel* record = comparingRecordOf(skillType);
    FractionAnswer* fraction = fractionOf(answer);
    if (record != nullptr && fraction != nullptr && record->isComparisionWithSN()) {
        // Repeating the answer's numerator leaves only the denominator to differ.
        return fraction->getNum1();
    }
    return BaseFractionEquationGenerator::getRandomNumerator(skillType, answer);
}

int BaseComparingFractionEquationGenerator::getRandomDenominator(SkillTypeModel* skillType, int numerator,
                                                                 Answer* answer) {
    SkillTypeComparingFractionModel* record = comparingRecordOf(skillType);
    FractionAnswer* fraction = fractionOf(answer);
    if (record != nullptr && fraction != nullptr && record->isComparisionWithSD()) {
        return fraction->getNum2();
    }
    return BaseFractionEquationGenerator::getRandomDenominator(skillType, numerator, answer);
}

int BaseComparingFractionEquationGenerator::orderedChoiceNumerator(SkillTypeModel* skillType) {
    SkillTypeComparingFractionModel* record = comparingRecordOf(skillType);
    if (record == nullptr) return 0;
    int low = intField(record->getMinNum1());
    int high = intField(record->getMaxNum1());
    // With fields 1 to 8 a shared denominator narrows the range to 2 to 5, and a shared numerator
    // to 1 to 4.
    if (record->isComparisionWithSD()) {
        low += 1;
        high -= 3;
    } else if (record->isComparisionWithSN()) {
        high -= 4;
    }
    // The comparison is strict, so a range of one value also gives 0: fields 1 to 5 with a shared
    // denominator shrink to 2 to 2 and are refused.
    return low < high ? randomBetween(low, high) : 0;
}

int BaseComparingFractionEquationGenerator::orderedChoiceDenominator(SkillTypeModel* skillType, int numerator) {
    SkillTypeComparingFractionModel* record = comparingRecordOf(skillType);
    if (record == nullptr) return 0;
    int low = numerator;
    int high = intField(record->getMaxDenominator());
    if (record->isComparisionWithSD() || record->isComparisionWithSN()) {
        // Numerator 3 with a largest denominator of 12 draws from 5 to 11, so the fraction stays
        // below 1 and clear of the limit.
        low = numerator + 2;
        high -= 1;
    }
    return low < high ? randomBetween(low, high) : 0;
}

Equation* BaseComparingFractionEquationGenerator::orderedWrongEquation(SkillTypeModel* skillType, Answer* answer,
                                                                       int otherKind) {
    const int draw = TessavonRandom::getSharedInstance()->randomBetweenAnd(1, 100);
    // 20 of the numbers from 1 to 100 are multiples of 5, which makes the 1 in 5. Both branches
    // pass false, since on an ordered board an equal fraction is a wrong candy too.
    if (draw % 5 != 0) {
        return generateInEqualityEquationForAnswers(skillType, answer, false, otherKind);
    }
    return generateEqualityEquationForAnswers(skillType, answer, false);
}
