#pragma once
#include "engine/RefCounted.h"

class RefArray;
class TopicResultSubTypeModel;

// What a board tests: the topic result sub-type (prompt and result sub-type)
// and the skill types with their answer and counts, in generation order.
class TopicResultSubTypeSkillTypes : public RefCounted {
public:
    TopicResultSubTypeSkillTypes() = default;
    ~TopicResultSubTypeSkillTypes() override;
    static TopicResultSubTypeSkillTypes* create();

    virtual TopicResultSubTypeModel* getTopicResultSubType() const { return topicResultSubType_; }
    virtual void setTopicResultSubType(TopicResultSubTypeModel* topicResultSubType);
    // SkillTypeTestingDetails.
    virtual RefArray* getSkillTypes() const { return skillTypes_; }
    virtual void setSkillTypes(RefArray* skillTypes);
    virtual TopicResultSubTypeSkillTypes* initWithTopicResultSubTypeWithSkillTypes(
        TopicResultSubTypeModel* topicResultSubType, RefArray* skillTypes);
    virtual bool init() { return true; }

private:
    TopicResultSubTypeModel* topicResultSubType_ = nullptr;
    RefArray* skillTypes_ = nullptr;
};
