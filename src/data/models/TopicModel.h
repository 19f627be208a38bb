#pragma once
#include <string>

#include "data/models/BaseModel.h"
#include "engine/RefSet.h"

class DomainModel;

// One row of Topics: a curriculum topic inside a domain.
class TopicModel : public BaseModel {
public:
    TopicModel();
    ~TopicModel() override;
    static TopicModel* create();

private:
    RefPtr<BoxedInteger> domainId_;
    RefPtr<DomainModel> domain_;
    RefPtr<RefSet> skillIds_;  // no row fills it
    RefPtr<RefSet> skills_;

    Q2_RECORD_FIELD(BoxedString, Category, category_)
    Q2_RECORD_FIELD(BoxedString, Code, code_)
    Q2_RECORD_FIELD(BoxedString, Name, name_)
    Q2_RECORD_FIELD(BoxedString, SubCategory, subCategory_)
    Q2_RECORD_FIELD(BoxedInteger, Sequence, sequence_)

public:
    // The topic's domain (its entity id is the row's domainId), fetched once.
    virtual DomainModel* getDomain();
    // The skills of skillIds (never filled from a row: an empty set), kept.
    virtual RefSet* getSkills();

    void setValues(int entityId, const std::string& code, const std::string& name, const std::string& category,
                   const std::string& subCategory, int sequence, int domainId);
};
