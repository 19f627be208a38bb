#pragma once
#include "characters/animation/AnimationType.h"
#include "characters/events/EventType.h"
#include "levels/story/views/BaseDecoratedFrameData.h"

class SceneData;
class SceneNode;
class SkeletonCharacter;

// The keys of a battle frame: the fighters, the weapon, the life shown, the
// candies that defeat the revediz and the achievement.
class BattleFrameData : public BaseDecoratedFrameData {
public:
    static BattleFrameData* create();

    // The scene character named by "character", or null.
    virtual SkeletonCharacter* getCharacter(SceneData* sceneData);
    // The one named by "revedizCharacter" when it is a bad character, else null.
    virtual SkeletonCharacter* getRevedizGridCharacter(SceneData* sceneData);
    // The scene sprite named by "with", or null.
    virtual SceneNode* getSprite(SceneData* sceneData);
    // "weapon": Hammer, Maul, WarHammer, SingleWarHammer; any other text is the hammer.
    virtual EventType getEventTypeFromWeapon();
    // "life": 30 wounded, 60 badly wounded, any other number dead.
    virtual LifeStatus getLifeStatus();
    virtual int getCandiesToDefeatRevedizCount();
    virtual std::string getAchievement();
    virtual float duration();

    BattleFrameData() = default;
};
