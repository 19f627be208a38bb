/*
 * Creates division records and fills them: shared columns through the base class, then the
 * divisor.
 */
#include "data/models/skilltypes/SkillTypeDivisionModel.h"

SkillTypeDivisionModel* SkillTypeDivisionModel::create() { return makeAutoreleased<SkillTypeDivisionModel>(); }

void SkillTypeDivisionModel::setValues(int entityId, float maxAnswer, float minAnswer, float maxWrongAnswer,
                                       float minWrongAnswer, int minAnswersPerPlay, int maxNum1, int minNum1,
                                       int sequence, int maxParallelSkillTypes, int skillId, int correctDivisor) {
    SkillTypeModel::setValues(entityId, maxAnswer, minAnswer, maxWrongAnswer, minWrongAnswer, minAnswersPerPlay,
                              maxNum1, minNum1, sequence, maxParallelSkillTypes, skillId);
    // Stored as given, zero included; nothing here checks that the divisor can be divided by.
    setCorrectDivisor(BoxedInteger::create(correctDivisor));
}
