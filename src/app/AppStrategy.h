#pragma once

class BoxedInteger;
class BoxedString;
class TessavonLayerBase;
class RefArray;
class Scene;
class SkillTypeModel;
class StudentSceneModel;
class TopicResultSubTypeModel;

// The answers that differ between ways of running the game: which scene and
// skill a learner meets next, which worlds are open, whether a play counts
// its candies, and which scene opens the app. Screens, the story, the board
// and the facades ask this instead of deciding themselves. `learnerId` is a
// learner's entity id.
class AppStrategy {
public:
    virtual ~AppStrategy() = default;

    virtual StudentSceneModel* getCurrentSceneFor(BoxedInteger* learnerId, bool fallBackToLastScene) = 0;
    virtual StudentSceneModel* getRandomSceneFor(BoxedInteger* learnerId) = 0;
    virtual bool shouldUpdateCandyCountFor(BoxedInteger* learnerId) = 0;
    virtual SkillTypeModel* findSkillTypeToBeTested(BoxedInteger* learnerId) = 0;
    virtual TopicResultSubTypeModel* findTopicResultSubTypeForAndSkillType(BoxedInteger* learnerId,
                                                                           SkillTypeModel* skillType) = 0;
    // Names of the bad characters of the learner's earlier scenes in that world.
    virtual RefArray* getPreviousRevedizsFromSameWorldForAndWorld(BoxedInteger* learnerId, BoxedString* world) = 0;
    virtual bool isSkillToggleAllowed() = 0;
    // `position` is the world's index in fetchAllValidWorlds (0 for the first).
    virtual bool isWorldLocked(int position, BoxedString* worldName) = 0;
    virtual bool isWorldStarted(int position, BoxedString* worldName) = 0;
    // WorldModel records.
    virtual RefArray* fetchAllValidWorlds() = 0;
    virtual int getCandyMultiplicationFactor() { return 1; }
    // `source` names who asks; the launch passes "Launch".
    virtual Scene* getLaunchScreen(BoxedString* source) = 0;
    virtual Scene* getHomeScreen() = 0;
    virtual TessavonLayerBase* getHomeScreenLayer() = 0;
};
