#pragma once
#include "app/AppStrategy.h"
#include "engine/RefCounted.h"

// The strategy in force: every world is open, every skill may be switched,
// every play counts its candies; the learner questions go to the facades.
class FullAppStrategy : public RefCounted, public AppStrategy {
public:
    StudentSceneModel* getCurrentSceneFor(BoxedInteger* learnerId, bool fallBackToLastScene) override;
    StudentSceneModel* getRandomSceneFor(BoxedInteger* learnerId) override;
    bool shouldUpdateCandyCountFor(BoxedInteger* learnerId) override;
    SkillTypeModel* findSkillTypeToBeTested(BoxedInteger* learnerId) override;
    // An enabled topic result subtype of the topic of the skill type's skill.
    TopicResultSubTypeModel* findTopicResultSubTypeForAndSkillType(BoxedInteger* learnerId,
                                                                   SkillTypeModel* skillType) override;
    RefArray* getPreviousRevedizsFromSameWorldForAndWorld(BoxedInteger* learnerId, BoxedString* world) override;
    bool isSkillToggleAllowed() override { return true; }
    bool isWorldLocked(int position, BoxedString* worldName) override;
    // The first world always; another unless the logged-in learner's row for
    // it is still "NOT_STARTED" (no row counts as started).
    bool isWorldStarted(int position, BoxedString* worldName) override;
    RefArray* fetchAllValidWorlds() override;
    // A locale download when one is needed, the first-run waiting screen on
    // the first use of the app, else the edition's home.
    Scene* getLaunchScreen(BoxedString* source) override;
    Scene* getHomeScreen() override;
    TessavonLayerBase* getHomeScreenLayer() override;

    virtual bool init() { return true; }

    FullAppStrategy() = default;
};
