/*
 * Manages the references behind one skill type's entry: the setters swap the held objects, the
 * init method goes through those setters, and the destructor gives up what is still held. Calling
 * init again therefore replaces the old references properly.
 */
#include "math/SkillTypeTestingDetails.h"

#include "data/models/skilltypes/SkillTypeModel.h"
#include "math/answers/Answer.h"

SkillTypeTestingDetails::~SkillTypeTestingDetails() {
    if (skillType_) skillType_->release();
    if (answer_) answer_->release();
}

SkillTypeTestingDetails* SkillTypeTestingDetails::create() { return makeAutoreleased<SkillTypeTestingDetails>(); }

void SkillTypeTestingDetails::setSkillType(SkillTypeModel* skillType) {
    // Setting the object already held changes nothing, so its reference is left untouched.
    if (skillType != skillType_) assignRetained(skillType_, skillType);
}

void SkillTypeTestingDetails::setAnswer(Answer* answer) {
    if (answer != answer_) assignRetained(answer_, answer);
}

SkillTypeTestingDetails* SkillTypeTestingDetails::initWithSkillTypeAndAnswersAndCount(SkillTypeModel* skillType,
                                                                                       Answer* answer, int count) {
    setSkillType(skillType);
    setAnswer(answer);
    setCount(count);
    return this;
}
