/*
 * Stores the multiplier of a times table and refuses answers outside that table. An answer must
 * pass the divisibility test here before the base class asks the installed callback about it.
 */
#include "data/models/skilltypes/SkillTypeMultiplicationModel.h"

SkillTypeMultiplicationModel* SkillTypeMultiplicationModel::create() {
    return makeAutoreleased<SkillTypeMultiplicationModel>();
}

void SkillTypeMultiplicationModel::setValues(int entityId, float maxAnswer, float minAnswer, float maxWrongAnswer,
                                             float minWrongAnswer, int minAnswersPerPlay, int maxNum1, int minNum1,
                                             int sequence, int maxParallelSkillTypes, int skillId,
                                             int correctMultiplier) {
    SkillTypeModel::setValues(entityId, maxAnswer, minAnswer, maxWrongAnswer, minWrongAnswer, minAnswersPerPlay,
                              maxNum1, minNum1, sequence, maxParallelSkillTypes, skillId);
    setCorrectMultiplier(BoxedInteger::create(correctMultiplier));
}

bool SkillTypeMultiplicationModel::isValidAnswer(Answer* answer) {
    // A missing answer reads as 0, which passes the test below for any multiplier; the base call
    // then refuses the null. With multiplier 4, 12 goes on to the base check and 14 (remainder 2)
    // stops here.
    const int value = answerIntValue(answer);
    const int multiplier = intOf(getCorrectMultiplier());
    // A times table of 0 has only the product 0.
    if (multiplier == 0 ? value != 0 : value % multiplier != 0) return false;
    return SkillTypeModel::isValidAnswer(answer);
}
