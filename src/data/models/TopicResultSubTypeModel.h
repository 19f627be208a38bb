#pragma once
#include <string>

#include "data/models/BaseModel.h"

class TopicModel;
class SkillModel;
class ResultSubTypeModel;

// One row of TopicResultSubTypes: a kind of answer a topic is tested with and
// the prompt that goes with it. skillId 0 (NULL) serves every skill of the topic.
class TopicResultSubTypeModel : public BaseModel {
public:
    TopicResultSubTypeModel();
    ~TopicResultSubTypeModel() override;
    static TopicResultSubTypeModel* create();

    Q2_RECORD_FIELD(BoxedString, PromptPrefix, promptPrefix_)

public:
    virtual TopicModel* getTopic();
    // Null at once, without a query, when skillId is 0 or negative.
    virtual SkillModel* getSkill();
    virtual ResultSubTypeModel* getResultSubType();
    virtual void setValues(int entityId, const std::string& promptPrefix, int resultSubTypeId, int topicId,
                           int skillId);

private:
    RefPtr<BoxedInteger> resultSubTypeId_;
    RefPtr<BoxedInteger> topicId_;
    RefPtr<BoxedInteger> skillId_;
    RefPtr<TopicModel> topic_;
    RefPtr<SkillModel> skill_;
    RefPtr<ResultSubTypeModel> resultSubType_;
};
