/*
 * Fills geometry records and compares their exercise code. The shared generator values are stored
 * by SkillTypeModel, then the visual flag and the code are boxed on top; the header's queries
 * depend on that last step.
 */
#include "data/models/skilltypes/SkillTypeGeometryModel.h"

SkillTypeGeometryModel* SkillTypeGeometryModel::create() { return makeAutoreleased<SkillTypeGeometryModel>(); }

void SkillTypeGeometryModel::setValues(int entityId, float maxAnswer, float minAnswer, float maxWrongAnswer,
                                       float minWrongAnswer, int minAnswersPerPlay, int maxNum1, int minNum1,
                                       int sequence, int maxParallelSkillTypes, int skillId, int isVisual,
                                       const std::string& discriminatorSubType) {
    SkillTypeModel::setValues(entityId, maxAnswer, minAnswer, maxWrongAnswer, minWrongAnswer, minAnswersPerPlay,
                              maxNum1, minNum1, sequence, maxParallelSkillTypes, skillId);
    setIsVisual(BoxedInteger::create(isVisual));
    setDiscriminatorSubType(BoxedString::create(discriminatorSubType));
}

bool SkillTypeGeometryModel::isDiscriminatorSubTypeMatching(const std::string& code) const {
    const BoxedString* subType = getDiscriminatorSubType();
    // The null test comes first, so a record without a sub-type answers false to every query.
    return subType != nullptr && subType->equals(code);
}
