#pragma once
#include <string>

#include "data/facades/TopicFacade.h"
#include "data/facades/SQLBaseFacade.h"

class TopicModel;

// The facade of Topics.
class SQLTopicFacade : public SQLBaseFacade, public TopicFacade {
public:
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "Topics"; }
    std::string className() const override { return "SQLTopicFacade"; }

    // Reads a Topics row by position into the record.
    static void fill(TopicModel* record, const SqlRow& row);
};
