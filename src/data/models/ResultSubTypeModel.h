#pragma once
#include <string>

#include "data/models/BaseModel.h"
#include "engine/RefArray.h"

class ResultTypeModel;

// One row of ResultSubTypes; subTypeEnumValue is the generators' ResultSubTypeEnum.
class ResultSubTypeModel : public BaseModel {
public:
    ResultSubTypeModel();
    ~ResultSubTypeModel() override;
    static ResultSubTypeModel* create();

private:
    RefPtr<BoxedInteger> resultTypeId_;
    RefPtr<ResultTypeModel> resultType_;

    Q2_RECORD_FIELD(BoxedString, Code, code_)
    Q2_RECORD_FIELD(BoxedString, Name, name_)
    Q2_RECORD_FIELD(BoxedInteger, SubTypeEnumValue, subTypeEnumValue_)

public:
    // True when an element of `values` (BoxedInteger) equals subTypeEnumValue;
    // the scan ends at the first null element.
    virtual bool isOneOf(const RefArray* values) const;
    // The ResultTypes row, fetched on first use and kept.
    virtual ResultTypeModel* getResultType();

    void setValues(int entityId, const std::string& code, const std::string& name, int subTypeEnumValue,
                   int resultTypeId);
};
