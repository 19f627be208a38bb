#pragma once
#include <string>

#include "data/facades/TopicResultSubTypeFacade.h"
#include "data/facades/SQLBaseFacade.h"

class TopicResultSubTypeModel;

// The facade of TopicResultSubTypes.
class SQLTopicResultSubTypeFacade : public SQLBaseFacade, public TopicResultSubTypeFacade {
public:
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "TopicResultSubTypes"; }
    std::string className() const override { return "SQLTopicResultSubTypeFacade"; }
    TopicResultSubTypeModel* findEnabledForAndTopicEntityId(BoxedInteger* studentId, BoxedInteger* topicId,
                                                            BoxedInteger* skillId) override;
    TopicResultSubTypeModel* findByTopicCodeAndResultSubType(BoxedString* topicCode, int resultSubType) override;
    // A random row of the topic made for every skill or for this one, or null.
    virtual TopicResultSubTypeModel* getRandomTopicResultSubTypeFor(BoxedInteger* topicId, BoxedInteger* skillId);

    // Reads a TopicResultSubTypes row by position into the record.
    static void fill(TopicResultSubTypeModel* record, const SqlRow& row);
};
