/*
 * Fills fraction records that carry one extra text, the exercise code, and answers whether a given
 * code is the stored one. The numeric values go through the parent's setValues and the code is
 * boxed here; the yes/no queries in the header all end in isDiscriminatorSubTypeMatching, which
 * reads it back.
 */
#include "data/models/skilltypes/SkillTypeGeometricFractionModel.h"

SkillTypeGeometricFractionModel* SkillTypeGeometricFractionModel::create() {
    return makeAutoreleased<SkillTypeGeometricFractionModel>();
}

// Denominators come maximum first but multipliers minimum first; all are plain ints, so a swapped
// pair compiles unnoticed.
void SkillTypeGeometricFractionModel::setValues(int entityId, float maxAnswer, float minAnswer, float maxWrongAnswer,
                                                float minWrongAnswer, int minAnswersPerPlay, int maxNum1, int minNum1,
                                                int sequence, int maxParallelSkillTypes, int skillId,
                                                int maxDenominator, int minDenominator, int minMultiplier,
                                                int maxMultiplier, int isVisual,
                                                const std::string& discriminatorSubType) {
    SkillTypeFractionModel::setValues(entityId, maxAnswer, minAnswer, maxWrongAnswer, minWrongAnswer, minAnswersPerPlay,
                                      maxNum1, minNum1, sequence, maxParallelSkillTypes, skillId, maxDenominator,
                                      minDenominator, minMultiplier, maxMultiplier, isVisual);
    setDiscriminatorSubType(BoxedString::create(discriminatorSubType));
}

bool SkillTypeGeometricFractionModel::isDiscriminatorSubTypeMatching(const std::string& code) const {
    const BoxedString* subType = getDiscriminatorSubType();
    // A record whose sub-type was never set matches no code.
    return subType != nullptr && subType->equals(code);
}
