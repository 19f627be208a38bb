#pragma once
#include <string>

#include "data/models/BaseModel.h"

class GradeModel;
class RefDictionary;
class UserModel;

// One row of Students: a learner, with its grade and its parent account.
class StudentModel : public BaseModel {
public:
    StudentModel();
    ~StudentModel() override;
    static StudentModel* create();

private:
    RefPtr<BoxedInteger> primaryCoachId_;
    RefPtr<UserModel> primaryCoach_;
    RefPtr<BoxedInteger> gradeId_;
    RefPtr<GradeModel> grade_;

    Q2_RECORD_FIELD(BoxedString, Firstname, firstname_)
    Q2_RECORD_FIELD(BoxedString, Lastname, lastname_)
    Q2_RECORD_FIELD(BoxedString, Login, login_)
    Q2_RECORD_FIELD(BoxedString, Gender, gender_)
    Q2_RECORD_FIELD(BoxedInteger, TotalCandies, totalCandies_)
    Q2_RECORD_FIELD(BoxedString, RemoteId, remoteId_)

public:
    // Not stored: true right after findOrCreateStudentAndGrade created the learner.
    virtual bool getIsNew() const { return isNew_; }
    virtual void setIsNew(bool isNew) { isNew_ = isNew; }
    // The learner's grade, fetched on first use and kept (asked again while missing).
    virtual GradeModel* getGrade();
    // The parent account, fetched on first use and kept (asked again while missing).
    virtual UserModel* getPrimaryCoach();

    void setValues(int entityId, const std::string& firstname, const std::string& lastname,
                   const std::string& login, const std::string& gender, int totalCandies, int primaryCoachId,
                   int gradeId, const std::string& remoteId);
    // {"Grade": the grade's code} for analytics; "" when the grade is missing.
    RefDictionary* getKeyProperties();

    int getGradeIdValue() const { return intOf(gradeId_.get()); }
    int getPrimaryCoachIdValue() const { return intOf(primaryCoachId_.get()); }

private:
    bool isNew_ = false;
};
