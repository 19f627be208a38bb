#pragma once
#include <string>

#include "app/TessavonEnum.h"
#include "data/models/BaseModel.h"

class SceneModel;
class StudentModel;

// One row of StudentScenes: a learner's progress in one story scene.
class StudentSceneModel : public BaseModel {
public:
    StudentSceneModel();
    ~StudentSceneModel() override;
    static StudentSceneModel* create();

private:
    RefPtr<BoxedInteger> studentId_;
    RefPtr<StudentModel> student_;
    RefPtr<BoxedInteger> sceneId_;
    RefPtr<SceneModel> scene_;

    Q2_RECORD_FIELD(BoxedString, Status, status_)
    Q2_RECORD_FIELD(BoxedInteger, IsCurrent, isCurrent_)
    Q2_RECORD_FIELD(BoxedInteger, Attempts, attempts_)
    Q2_RECORD_FIELD(BoxedInteger, CompletedAttempts, completedAttempts_)
    Q2_RECORD_FIELD(BoxedString, RemoteId, remoteId_)

public:
    // True when the status is exactly "COMPLETED".
    virtual bool isComplete() const;
    // Whether a game that ended for this reason completes the scene: a
    // designed level only by a win, every other kind of scene by any end.
    virtual bool isComplete(EndReason reason);
    virtual StudentModel* getStudent();
    virtual SceneModel* getScene();

    void setValues(int entityId, int studentId, int sceneId, const std::string& status, int isCurrent, int attempts,
                   int completedAttempts, const std::string& remoteId);
    // The learner's id as stored (0 when unfilled).
    int getStudentIdValue() const { return intOf(studentId_.get()); }
};
