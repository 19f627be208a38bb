#pragma once
#include "board/SceneStrategy.h"
#include "engine/BoxedString.h"
#include "engine/RefCounted.h"
#include "engine/RefDictionary.h"

// The one scene strategy in use: a row of the act table.
class DefaultSceneStrategy : public RefCounted, public SceneStrategy {
public:
    DefaultSceneStrategy() = default;
    ~DefaultSceneStrategy() override = default;

    virtual BoxedString* getAct() const { return act_.get(); }
    virtual void setAct(BoxedString* act) { act_.reset(act); }
    BoxedString* getRevedizDialog() const override { return revedizDialog_.get(); }
    virtual void setRevedizDialog(BoxedString* dialog) { revedizDialog_.reset(dialog); }
    BoxedString* getOtherCharacterName() const override { return otherCharacterName_.get(); }
    virtual void setOtherCharacterName(BoxedString* name) { otherCharacterName_.reset(name); }
    BoxedString* getRevedizCharacter() const override { return revedizCharacter_.get(); }
    virtual void setRevedizCharacter(BoxedString* name) { revedizCharacter_.reset(name); }
    RefDictionary* getParameters() const override { return parameters_.get(); }
    virtual void setParameters(RefDictionary* parameters) { parameters_.reset(parameters); }
    BoxedString* getWorld() const override { return world_.get(); }
    void setWorld(BoxedString* world) override { world_.reset(world); }

    virtual DefaultSceneStrategy* initWithWorldWithActWithTotalCandiesToCollectWithTimeInSecondsWithRevedizToBeShownWithRevedizCharacterWithOtherCharacter(
        BoxedString* world, BoxedString* act, int totalCandiesToCollect, int timeInSeconds, bool revedizToBeShown,
        BoxedString* revedizCharacter, BoxedString* otherCharacter);
    virtual bool init() { return true; }

    // True when the act of the record's scene is this strategy's act.
    bool isValidFor(StudentSceneModel* studentScene) override;
    bool hasOtherCharacter() override { return otherCharacterName_.get() != nullptr; }
    // Made by name on every call; initialised with 0 in the act "SecretsRevealed", else 1.
    SkeletonCharacter* getOtherCharacter() override;
    bool getIsRevedizToBeShown() override { return isRevedizToBeShown_; }
    BoxedString* getRealRevedizCharacter() override;
    // The act's target; 2 whenever the level-test learner is logged in.
    int getTotalCandiesToCollect() override;
    int getTimeInSeconds() override { return timeInSeconds_; }
    // The world name with A-Z lowered: the board's asset folder.
    BoxedString* getWorldPathPrefix() override;
    bool getIsNewWorldUnlocked() override { return isNewWorldUnlocked_; }
    virtual void setIsNewWorldUnlocked(bool unlocked) { isNewWorldUnlocked_ = unlocked; }

    // The candy target as given to the initialiser.
    int getConfiguredTotalCandiesToCollect() const { return totalCandiesToCollect_; }

private:
    bool isRevedizToBeShown_ = false;
    int totalCandiesToCollect_ = 0;
    int timeInSeconds_ = 0;
    bool isNewWorldUnlocked_ = false;
    RefPtr<BoxedString> act_;
    RefPtr<BoxedString> revedizDialog_;
    RefPtr<BoxedString> otherCharacterName_;
    RefPtr<BoxedString> revedizCharacter_;
    RefPtr<RefDictionary> parameters_;
    RefPtr<BoxedString> world_;
};
