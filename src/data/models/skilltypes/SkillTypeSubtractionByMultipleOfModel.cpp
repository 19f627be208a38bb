/*
 * Fills records for subtractions whose second number is built from a multiplier range and a base
 * number. The shared values are stored by SkillTypeModel, then the four extra ones are boxed here;
 * no range is checked.
 */
#include "data/models/skilltypes/SkillTypeSubtractionByMultipleOfModel.h"

SkillTypeSubtractionByMultipleOfModel* SkillTypeSubtractionByMultipleOfModel::create() {
    return makeAutoreleased<SkillTypeSubtractionByMultipleOfModel>();
}

// The multiplier maximum comes before the minimum, the reverse of
// SkillTypeGeometricFractionModel::setValues. Both are ints, so a swap compiles unnoticed.
void SkillTypeSubtractionByMultipleOfModel::setValues(int entityId, float maxAnswer, float minAnswer,
                                                      float maxWrongAnswer, float minWrongAnswer, int minAnswersPerPlay,
                                                      int maxNum1, int minNum1, int sequence, int maxParallelSkillTypes,
                                                      int skillId, int maxMultiplier, int minMultiplier,
                                                      int num2MultipleOf, int isWithBorrow) {
    SkillTypeModel::setValues(entityId, maxAnswer, minAnswer, maxWrongAnswer, minWrongAnswer, minAnswersPerPlay,
                              maxNum1, minNum1, sequence, maxParallelSkillTypes, skillId);
    setMaxMultiplier(BoxedInteger::create(maxMultiplier));
    setMinMultiplier(BoxedInteger::create(minMultiplier));
    setNum2MultipleOf(BoxedInteger::create(num2MultipleOf));
    setIsWithBorrow(BoxedInteger::create(isWithBorrow));
}
