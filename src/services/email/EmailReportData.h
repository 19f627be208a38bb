#pragma once
#include "engine/RefCounted.h"

class BoxedString;
class StudentModel;

// A report to send: the address and the learner it is about. The learner is
// not retained; the caller keeps it alive.
class EmailReportData : public RefCounted {
public:
    static EmailReportData* create();
    ~EmailReportData() override;

    virtual BoxedString* getEmail() const { return email_; }
    virtual void setEmail(BoxedString* email);
    virtual StudentModel* getStudent() const { return student_; }
    virtual void setStudent(StudentModel* student) { student_ = student; }
    virtual bool initWithEmailWithStudent(BoxedString* email, StudentModel* student);
    virtual bool init() { return true; }

    EmailReportData() = default;

private:
    BoxedString* email_ = nullptr;  // retained
    StudentModel* student_ = nullptr;
};
