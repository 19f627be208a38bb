#pragma once
#include "data/models/BaseModel.h"

class DomainModel;
class StudentModel;

// One row of StudentDomains: a curriculum domain switched on or off for a learner.
class StudentDomainModel : public BaseModel {
public:
    StudentDomainModel();
    ~StudentDomainModel() override;
    static StudentDomainModel* create();

    Q2_RECORD_FIELD(BoxedInteger, IsEnabled, isEnabled_)

public:
    virtual DomainModel* getDomain();
    virtual StudentModel* getStudent();

    void setValues(int entityId, int isEnabled, int domainId, int studentId);

private:
    RefPtr<BoxedInteger> domainId_;
    RefPtr<BoxedInteger> studentId_;
    RefPtr<DomainModel> domain_;
    RefPtr<StudentModel> student_;
};
