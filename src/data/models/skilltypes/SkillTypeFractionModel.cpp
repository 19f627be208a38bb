/*
 * Fills the columns shared by the fraction types and derives a denominator limit from them. The
 * limit reads the stored ranges, so setValues has to run first.
 */
#include "data/models/skilltypes/SkillTypeFractionModel.h"

SkillTypeFractionModel* SkillTypeFractionModel::create() { return makeAutoreleased<SkillTypeFractionModel>(); }

void SkillTypeFractionModel::setValues(int entityId, float maxAnswer, float minAnswer, float maxWrongAnswer,
                                       float minWrongAnswer, int minAnswersPerPlay, int maxNum1, int minNum1,
                                       int sequence, int maxParallelSkillTypes, int skillId, int maxDenominator,
                                       int minDenominator, int minMultiplier, int maxMultiplier, int isVisual) {
    SkillTypeModel::setValues(entityId, maxAnswer, minAnswer, maxWrongAnswer, minWrongAnswer, minAnswersPerPlay,
                              maxNum1, minNum1, sequence, maxParallelSkillTypes, skillId);
    setMaxDenominator(BoxedInteger::create(maxDenominator));
    setMinDenominator(BoxedInteger::create(minDenominator));
    setMinMultiplier(BoxedInteger::create(minMultiplier));
    setMaxMultiplier(BoxedInteger::create(maxMultiplier));
    setIsVisual(BoxedInteger::create(isVisual));
}

// Pairs each end of the denominator range with the opposite end of the multiplier range and
// returns the larger product. Denominators 4 to 6 with multipliers 2 to 5 give 6 * 2 = 12 and 4 *
// 5 = 20, so the result is 20.
int SkillTypeFractionModel::getMaxSupportedDenominator() const {
    const int byMinMultiplier = intOf(getMaxDenominator()) * intOf(getMinMultiplier());
    const int byMaxMultiplier = intOf(getMinDenominator()) * intOf(getMaxMultiplier());
    return byMinMultiplier > byMaxMultiplier ? byMinMultiplier : byMaxMultiplier;
}
