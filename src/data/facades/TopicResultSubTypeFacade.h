#pragma once
#include "data/facades/BaseFacade.h"

class TopicResultSubTypeModel;

// The facade of TopicResultSubTypes: the kinds of answer a topic is tested with.
class TopicResultSubTypeFacade : public virtual BaseFacade {
public:
    // A random suitable row for the learner's switched-on result types and the skill, or null.
    virtual TopicResultSubTypeModel* findEnabledForAndTopicEntityId(BoxedInteger* studentId, BoxedInteger* topicId,
                                                                    BoxedInteger* skillId) = 0;
    // `resultSubType` is a ResultSubTypeEnum value.
    virtual TopicResultSubTypeModel* findByTopicCodeAndResultSubType(BoxedString* topicCode, int resultSubType) = 0;
};
