#pragma once
#include <string>

#include "engine/RefArray.h"
#include "engine/RefCounted.h"

class BoxedInteger;
class BoxedString;
class DefaultSceneStrategy;
class SceneStrategy;
class StudentSceneModel;

// The ordered table of the story's acts and the lookups of a board's strategy.
class SceneStrategyResolver : public RefCounted {
public:
    // The one resolver, built with its table on first use and kept for the run.
    static SceneStrategyResolver* getSharedInstance();

    SceneStrategyResolver() = default;
    ~SceneStrategyResolver() override;

    virtual RefArray* getStrategies() const { return strategies_.get(); }
    virtual void setStrategies(RefArray* strategies) { strategies_.reset(strategies); }
    virtual DefaultSceneStrategy* getDefaultStrategy() const { return defaultStrategy_.get(); }
    virtual void setDefaultStrategy(DefaultSceneStrategy* strategy);

    // The first act the scene record belongs to, else the default.
    virtual SceneStrategy* findStrategyFor(StudentSceneModel* studentScene);
    // The first act whose name followed by "Level" is the name, else the default.
    virtual SceneStrategy* findStrategyWithName(BoxedString* name);
    virtual SceneStrategy* findStrategyWithName(const std::string& name);
    // A new strategy of 100 candies and 90 seconds; mode 1 takes the world and
    // bad character of a random level of the learner.
    virtual SceneStrategy* findStrategyForModeForStudent(int mode, BoxedInteger* studentId);
    virtual bool init();

private:
    RefPtr<RefArray> strategies_;
    RefPtr<DefaultSceneStrategy> defaultStrategy_;
};
