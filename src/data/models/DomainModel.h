#pragma once
#include <string>

#include "data/models/BaseModel.h"

// One row of Domains: a top-level area of the curriculum.
class DomainModel : public BaseModel {
public:
    DomainModel();
    ~DomainModel() override;
    static DomainModel* create();

    Q2_RECORD_FIELD(BoxedString, Code, code_)
    Q2_RECORD_FIELD(BoxedString, Name, name_)

public:
    void setValues(int entityId, const std::string& code, const std::string& name);
};
