/*
 * Declares the value that BaseSceneData stores under each character name, a character together
 * with a flag.
 */
#pragma once
#include "engine/RefCounted.h"

class SkeletonCharacter;

// One character of a story scene and whether its animation is to be stopped.
class CharacterSceneData : public RefCounted {
public:
    static CharacterSceneData* create();
    ~CharacterSceneData() override;

    virtual SkeletonCharacter* getCharacter() const { return character_; }
    virtual void setCharacter(SkeletonCharacter* character);
    virtual bool getIsAnimationToBeStopped() const { return isAnimationToBeStopped_; }
    virtual void setIsAnimationToBeStopped(bool stopped) { isAnimationToBeStopped_ = stopped; }
    virtual CharacterSceneData* initWithCharacter(SkeletonCharacter* character);
    virtual bool init() { return true; }

    CharacterSceneData() = default;

private:
    SkeletonCharacter* character_ = nullptr;  // retained
    // Only a request: setting it does not touch the character, so whoever animates the character
    // has to read it through isAnimationToBeStoppedFor.
    bool isAnimationToBeStopped_ = false;
};
