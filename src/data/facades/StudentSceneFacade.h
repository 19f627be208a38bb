#pragma once
#include "data/facades/BaseFacade.h"

class StudentSceneModel;

// Each learner's progress through the story's scenes (StudentScenes).
class StudentSceneFacade : public virtual BaseFacade {
public:
    virtual RefArray* getPreviousRevedizsFor(BoxedInteger* studentId) = 0;
    // The learner's current scene; `fallBackToLastScene` allows the last scene
    // of the current world when every scene of it is finished.
    virtual StudentSceneModel* getCurrentSceneFor(BoxedInteger* studentId, bool fallBackToLastScene) = 0;
    // A level scene to replay, or null.
    virtual StudentSceneModel* getRandomSceneFor(BoxedInteger* studentId) = 0;
    virtual RefArray* getPreviousRevedizsFromSameWorldForAndWorld(BoxedInteger* studentId, BoxedString* world) = 0;
    virtual StudentSceneModel* getCurrentSceneForWithWorld(BoxedInteger* studentId, BoxedString* world,
                                                           bool fallBackToLastScene) = 0;
    virtual void makeCurrentForWithSceneName(BoxedInteger* studentId, BoxedString* sceneName) = 0;
    virtual void markPlanetsSceneCompleteForAndWorld(BoxedInteger* studentId, BoxedString* world) = 0;
    virtual void updateStatusForWithSceneNameTo(BoxedInteger* studentId, BoxedString* sceneName,
                                                BoxedString* status) = 0;
    virtual void completeSceneAndMakeNextCurrentForWithSceneName(BoxedInteger* studentId, BoxedString* sceneName) = 0;
    // The same inside the caller's transaction.
    virtual void completeSceneAndMakeNextCurrentForWithSceneNameOnly(BoxedInteger* studentId,
                                                                     BoxedString* sceneName) = 0;
    virtual void updateAttemptsAndMakeCurrentForWithSceneName(BoxedInteger* studentId, BoxedString* sceneName) = 0;
    // Never null: an unfilled record when the learner has no row of that scene.
    virtual StudentSceneModel* getForWithName(BoxedInteger* studentId, BoxedString* sceneName) = 0;
    virtual RefArray* findByStudentId(BoxedInteger* studentId) = 0;
    virtual void bootstrapForStudent(BoxedInteger* studentId, bool completed) = 0;
    virtual bool areAllScenesCompletedForWorldBy(BoxedInteger* studentId, BoxedString* world) = 0;
};
