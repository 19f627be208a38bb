/*
 * Creates addition records and fills them in two steps: the shared columns through the base class,
 * then the carry setting.
 */
#include "data/models/skilltypes/SkillTypeAdditionModel.h"

SkillTypeAdditionModel* SkillTypeAdditionModel::create() { return makeAutoreleased<SkillTypeAdditionModel>(); }

void SkillTypeAdditionModel::setValues(int entityId, float maxAnswer, float minAnswer, float maxWrongAnswer,
                                       float minWrongAnswer, int minAnswersPerPlay, int maxNum1, int minNum1,
                                       int sequence, int maxParallelSkillTypes, int skillId, int isWithCarry) {
    // The qualified name selects the base version, which takes the eleven shared columns and knows
    // nothing of isWithCarry.
    SkillTypeModel::setValues(entityId, maxAnswer, minAnswer, maxWrongAnswer, minWrongAnswer, minAnswersPerPlay,
                              maxNum1, minNum1, sequence, maxParallelSkillTypes, skillId);
    setIsWithCarry(BoxedInteger::create(isWithCarry));
}
