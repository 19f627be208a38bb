#pragma once
#include <string>

#include "data/models/BaseModel.h"

// One row of ResultTypes: a kind of answer a board can ask for ("EQ", ...).
class ResultTypeModel : public BaseModel {
public:
    ResultTypeModel();
    ~ResultTypeModel() override;
    static ResultTypeModel* create();

    Q2_RECORD_FIELD(BoxedString, Code, code_)
    Q2_RECORD_FIELD(BoxedString, Name, name_)

public:
    void setValues(int entityId, const std::string& code, const std::string& name);
};
