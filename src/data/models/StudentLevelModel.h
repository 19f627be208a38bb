/*
 * Declares a learner's level record, which keeps the points beside the learner's id and loads the
 * learner itself when getStudent is called.
 */
#pragma once
#include "data/models/BaseModel.h"

class StudentModel;

// One row of StudentLevels: a learner's level (1 or more) and points.
class StudentLevelModel : public BaseModel {
public:
    StudentLevelModel();
    ~StudentLevelModel() override;
    static StudentLevelModel* create();

private:
    // Written by setValues and read by getStudent as the lookup key.
    RefPtr<BoxedInteger> studentId_;
    RefPtr<StudentModel> student_;

    Q2_RECORD_FIELD(BoxedInteger, CurrentLevel, currentLevel_)
    Q2_RECORD_FIELD(BoxedInteger, PointsInCurrentLevel, pointsInCurrentLevel_)
    Q2_RECORD_FIELD(BoxedInteger, TotalPoints, totalPoints_)

public:
    virtual StudentModel* getStudent();

    void setValues(int entityId, int currentLevel, int pointsInCurrentLevel, int totalPoints, int studentId);
};
