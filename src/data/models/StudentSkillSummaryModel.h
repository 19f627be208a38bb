/*
 * Declares a learner's summary for one skill type: the figures are plain record fields, while the
 * learner and the skill type each have an id and a slot for the model. The ids arrive through
 * setValues; the models stay empty until their getters are called.
 */
#pragma once
#include <string>

#include "data/models/BaseModel.h"

class SkillTypeModel;
class StudentModel;

// One row of StudentSkillSummaries: a learner's mastery of one skill type.
class StudentSkillSummaryModel : public BaseModel {
public:
    StudentSkillSummaryModel();
    ~StudentSkillSummaryModel() override;
    static StudentSkillSummaryModel* create();

private:
    RefPtr<BoxedInteger> studentId_;
    RefPtr<StudentModel> student_;
    RefPtr<BoxedInteger> skillTypeId_;
    RefPtr<SkillTypeModel> skillType_;

    Q2_RECORD_FIELD(BoxedInteger, Accuracy, accuracy_)
    Q2_RECORD_FIELD(BoxedInteger, Speed, speed_)
    Q2_RECORD_FIELD(BoxedString, Status, status_)
    Q2_RECORD_FIELD(BoxedInteger, CorrectAnswers, correctAnswers_)
    Q2_RECORD_FIELD(BoxedInteger, WrongAnswers, wrongAnswers_)
    Q2_RECORD_FIELD(BoxedInteger, IsEnabled, isEnabled_)
    Q2_RECORD_FIELD(BoxedString, RemoteId, remoteId_)

public:
    virtual StudentModel* getStudent();
    virtual SkillTypeModel* getSkillType();

    void setValues(int entityId, int accuracy, int speed, const std::string& status, int correctAnswers,
                   int wrongAnswers, int skillTypeId, int studentId, int isEnabled, const std::string& remoteId);
    // Compares the status with the shared completed constant; accuracy plays no part.
    bool isCompleted() const;
    // Accuracy of 70 or more.
    bool isDoingWell() const;

    // Reads the id without loading the skill type, and gives 0 on a row not yet filled.
    int getSkillTypeIdValue() const { return intOf(skillTypeId_.get()); }
    int getStudentIdValue() const { return intOf(studentId_.get()); }
};
