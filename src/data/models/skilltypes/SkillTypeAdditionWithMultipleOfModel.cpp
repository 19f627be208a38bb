/*
 * Creates and fills addition records whose second operand is described by a base number and a
 * multiplier range. The base class takes the eleven shared columns, and the four remaining values
 * are boxed here.
 */
#include "data/models/skilltypes/SkillTypeAdditionWithMultipleOfModel.h"

SkillTypeAdditionWithMultipleOfModel* SkillTypeAdditionWithMultipleOfModel::create() {
    return makeAutoreleased<SkillTypeAdditionWithMultipleOfModel>();
}

void SkillTypeAdditionWithMultipleOfModel::setValues(int entityId, float maxAnswer, float minAnswer,
                                                     float maxWrongAnswer, float minWrongAnswer, int minAnswersPerPlay,
                                                     int maxNum1, int minNum1, int sequence, int maxParallelSkillTypes,
                                                     int skillId, int num2MultipleOf, int minMultiplier,
                                                     int maxMultiplier, int isWithCarry) {
    SkillTypeModel::setValues(entityId, maxAnswer, minAnswer, maxWrongAnswer, minWrongAnswer, minAnswersPerPlay,
                              maxNum1, minNum1, sequence, maxParallelSkillTypes, skillId);
    // Together these describe the second operand: num2MultipleOf 5 with multipliers 2 to 4 stands
    // for 10, 15 and 20. The range is stored as given, without checking that the minimum is below
    // the maximum.
    setNum2MultipleOf(BoxedInteger::create(num2MultipleOf));
    setMinMultiplier(BoxedInteger::create(minMultiplier));
    setMaxMultiplier(BoxedInteger::create(maxMultiplier));
    setIsWithCarry(BoxedInteger::create(isWithCarry));
}
