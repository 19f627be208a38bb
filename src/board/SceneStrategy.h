#pragma once

class BoxedString;
class SkeletonCharacter;
class RefDictionary;
class StudentSceneModel;

// The fixed parameters of one act of the story: its world, the candy target,
// the count-down, the bad character and the character beside the board.
class SceneStrategy {
public:
    virtual ~SceneStrategy() = default;

    virtual bool isValidFor(StudentSceneModel* studentScene) = 0;
    virtual bool hasOtherCharacter() = 0;
    // A new character of the other character's name, initialised; null without one.
    virtual SkeletonCharacter* getOtherCharacter() = 0;
    virtual BoxedString* getOtherCharacterName() const = 0;
    virtual bool getIsRevedizToBeShown() = 0;
    virtual BoxedString* getRevedizCharacter() const = 0;
    virtual BoxedString* getRealRevedizCharacter() = 0;
    virtual int getTotalCandiesToCollect() = 0;
    virtual int getTimeInSeconds() = 0;
    virtual BoxedString* getRevedizDialog() const = 0;
    virtual RefDictionary* getParameters() const = 0;
    virtual BoxedString* getWorldPathPrefix() = 0;
    virtual BoxedString* getWorld() const = 0;
    virtual void setWorld(BoxedString* world) = 0;
    virtual bool getIsNewWorldUnlocked() = 0;
};
