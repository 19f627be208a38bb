/*
 * Declares the link between a learner and a result type, pairing each stored id with a slot for
 * the model it names. The ids are set with the row, the models later by the getters.
 */
#pragma once
#include <string>

#include "data/models/BaseModel.h"

class ResultTypeModel;
class StudentModel;

// One row of StudentResultTypes: a learner's switch for one result type.
class StudentResultTypeModel : public BaseModel {
public:
    StudentResultTypeModel();
    ~StudentResultTypeModel() override;
    static StudentResultTypeModel* create();

private:
    RefPtr<BoxedInteger> studentId_;
    RefPtr<StudentModel> student_;
    RefPtr<BoxedInteger> resultTypeId_;
    RefPtr<ResultTypeModel> resultType_;

    Q2_RECORD_FIELD(BoxedInteger, IsEnabled, isEnabled_)
    Q2_RECORD_FIELD(BoxedString, RemoteId, remoteId_)

public:
    virtual StudentModel* getStudent();
    virtual ResultTypeModel* getResultType();
    // Answers from the stored id alone, without loading the result type; null until setValues has
    // run.
    virtual BoxedInteger* getResultTypeEntityId() const { return resultTypeId_.get(); }

    void setValues(int entityId, int isEnabled, int resultTypeId, int studentId, const std::string& remoteId);
};
