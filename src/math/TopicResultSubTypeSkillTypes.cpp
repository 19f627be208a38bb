/*
 * Ties a board's prompt to the list of skill types tested under it, holding a reference to each
 * until it is replaced or the object is destroyed. Either part may be null.
 */
#include "math/TopicResultSubTypeSkillTypes.h"

#include "data/models/TopicResultSubTypeModel.h"
#include "engine/RefArray.h"

TopicResultSubTypeSkillTypes::~TopicResultSubTypeSkillTypes() {
    if (topicResultSubType_) topicResultSubType_->release();
    if (skillTypes_) skillTypes_->release();
}

TopicResultSubTypeSkillTypes* TopicResultSubTypeSkillTypes::create() {
    return makeAutoreleased<TopicResultSubTypeSkillTypes>();
}

void TopicResultSubTypeSkillTypes::setTopicResultSubType(TopicResultSubTypeModel* topicResultSubType) {
    if (topicResultSubType != topicResultSubType_) assignRetained(topicResultSubType_, topicResultSubType);
}

void TopicResultSubTypeSkillTypes::setSkillTypes(RefArray* skillTypes) {
    if (skillTypes != skillTypes_) assignRetained(skillTypes_, skillTypes);
}

TopicResultSubTypeSkillTypes* TopicResultSubTypeSkillTypes::initWithTopicResultSubTypeWithSkillTypes(
    TopicResultSubTypeModel* topicResultSubType, RefArray* skillTypes) {
    setTopicResultSubType(topicResultSubType);
    // The array is held, not copied. The facade passes it in empty and appends the entries later,
    // which works only while both use the same array.
    setSkillTypes(skillTypes);
    return this;
}
