/*
 * Fills plain subtraction records: the shared values go to SkillTypeModel, then the borrow flag is
 * boxed here.
 */
#include "data/models/skilltypes/SkillTypeSubtractionModel.h"

SkillTypeSubtractionModel* SkillTypeSubtractionModel::create() { return makeAutoreleased<SkillTypeSubtractionModel>(); }

void SkillTypeSubtractionModel::setValues(int entityId, float maxAnswer, float minAnswer, float maxWrongAnswer,
                                          float minWrongAnswer, int minAnswersPerPlay, int maxNum1, int minNum1,
                                          int sequence, int maxParallelSkillTypes, int skillId, int isWithBorrow) {
    SkillTypeModel::setValues(entityId, maxAnswer, minAnswer, maxWrongAnswer, minWrongAnswer, minAnswersPerPlay,
                              maxNum1, minNum1, sequence, maxParallelSkillTypes, skillId);
    // Stored as the int it arrives as, with no reduction to 0 or 1.
    setIsWithBorrow(BoxedInteger::create(isWithBorrow));
}
