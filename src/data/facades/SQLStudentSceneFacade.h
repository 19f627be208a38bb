/*
 * Declares the store of each learner's place in the story. Callers read and move that place
 * through the StudentSceneFacade interface, while private helpers share the query, record and
 * write-back steps. Scenes are addressed by name and worlds by name, with the learner given by id.
 */
#pragma once
#include "data/facades/SQLBaseFacade.h"
#include "data/facades/StudentSceneFacade.h"

class StudentSceneModel;

// StudentScenes: where each learner stands in the story, and moving forward.
class SQLStudentSceneFacade : public SQLBaseFacade, public StudentSceneFacade {
public:
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "StudentScenes"; }
    std::string className() const override { return "SQLStudentSceneFacade"; }

    RefArray* getPreviousRevedizsFor(BoxedInteger* studentId) override;
    // Despite the name, includes the current scene if it is a level; empty when the learner has no
    // current world or scene.
    virtual RefArray* getPreviousScenesFromCurrentWorld(BoxedInteger* studentId);
    // Looks in the learner's current world only. Null is possible even with the fallback, when
    // there is no current world.
    StudentSceneModel* getCurrentSceneFor(BoxedInteger* studentId, bool fallBackToLastScene) override;
    StudentSceneModel* getCurrentSceneForWithWorld(BoxedInteger* studentId, BoxedString* world,
                                                   bool fallBackToLastScene) override;
    // Null when no level is left to draw from.
    StudentSceneModel* getRandomSceneFor(BoxedInteger* studentId) override;
    RefArray* getPreviousRevedizsFromSameWorldForAndWorld(BoxedInteger* studentId, BoxedString* world) override;
    void makeCurrentForWithSceneName(BoxedInteger* studentId, BoxedString* sceneName) override;
    // Does not open a transaction; callers that need the world's rows to change together must hold
    // one.
    virtual void makeCurrentForWithSceneNameWithUpdateAttempt(BoxedInteger* studentId, BoxedString* sceneName,
                                                              bool countAttempt);
    // The world is the one to enter, not the one whose planets scene is being left.
    void markPlanetsSceneCompleteForAndWorld(BoxedInteger* studentId, BoxedString* world) override;
    // Raises the completed attempts when the status given is completed, even if the scene already
    // was.
    void updateStatusForWithSceneNameTo(BoxedInteger* studentId, BoxedString* sceneName,
                                        BoxedString* status) override;
    // Same steps as the variant ending in Only, with a transaction around them.
    void completeSceneAndMakeNextCurrentForWithSceneName(BoxedInteger* studentId, BoxedString* sceneName) override;
    void completeSceneAndMakeNextCurrentForWithSceneNameOnly(BoxedInteger* studentId,
                                                             BoxedString* sceneName) override;
    // Counts an attempt, which makeCurrentForWithSceneName does not.
    void updateAttemptsAndMakeCurrentForWithSceneName(BoxedInteger* studentId, BoxedString* sceneName) override;
    StudentSceneModel* getForWithName(BoxedInteger* studentId, BoxedString* sceneName) override;
    // Rows come in story order, which the methods that move the learner on depend on.
    RefArray* findByStudentId(BoxedInteger* studentId) override;
    virtual StudentSceneModel* getCurrentSceneDomainFor(BoxedInteger* studentId, bool fallBackToLastScene);
    // Inserts without looking for rows made earlier; call it once per learner.
    void bootstrapForStudent(BoxedInteger* studentId, bool completed) override;
    bool areAllScenesCompletedForWorldBy(BoxedInteger* studentId, BoxedString* world) override;
    // Names of the bad characters of the level rows, in order of first
    // appearance; `namedRevediz` false takes the other character where there is one.
    virtual RefArray* getRevedizNamesFromGameBoardRevedizsOnly(RefArray* rows, bool namedRevediz);

    // A level of the world is in progress or completed.
    bool hasUnlockedForAndWorld(BoxedInteger* studentId, BoxedString* world);
    void resetCurrentForPlanetsScene(StudentSceneModel* row);

private:
    static void fill(StudentSceneModel* record, const SqlRow& row);
    // The callback must bind as many values as the text has placeholders, in the same order.
    RefArray* rows(const std::string& sql, const std::function<void(SqlStatement&)>& bind) const;
    // Accepts isCurrent, status, attempts and completedAttempts; a new column needs a branch in
    // the definition before it is saved.
    void writeRow(StudentSceneModel* row, std::initializer_list<const char*> columns);
};
