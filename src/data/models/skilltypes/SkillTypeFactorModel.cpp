/*
 * Creates factor records and fills them: shared columns through the base class, then the required
 * factor count.
 */
#include "data/models/skilltypes/SkillTypeFactorModel.h"

SkillTypeFactorModel* SkillTypeFactorModel::create() { return makeAutoreleased<SkillTypeFactorModel>(); }

void SkillTypeFactorModel::setValues(int entityId, float maxAnswer, float minAnswer, float maxWrongAnswer,
                                     float minWrongAnswer, int minAnswersPerPlay, int maxNum1, int minNum1,
                                     int sequence, int maxParallelSkillTypes, int skillId, int minFactorsRequired) {
    SkillTypeModel::setValues(entityId, maxAnswer, minAnswer, maxWrongAnswer, minWrongAnswer, minAnswersPerPlay,
                              maxNum1, minNum1, sequence, maxParallelSkillTypes, skillId);
    // Kept apart from minAnswersPerPlay, which the base call above has already received as a
    // shared column.
    setMinFactorsRequired(BoxedInteger::create(minFactorsRequired));
}
