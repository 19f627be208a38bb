#pragma once
#include <string>

class Character;
class SceneNode;
class SkeletonCharacter;

// The characters and sprites a story scene's frames act on, by name. The
// animation flags treat a name without an entry as not stopped and change
// nothing for it.
class SceneData {
public:
    virtual ~SceneData() = default;

    virtual SkeletonCharacter* getCharacterWithName(const std::string& name) = 0;
    virtual void addCharacterWithName(Character* character, const std::string& name) = 0;
    virtual bool isAnimationToBeStoppedFor(const std::string& name) = 0;
    virtual void startAnimationFor(const std::string& name) = 0;
    virtual void stopAnimationFor(const std::string& name) = 0;
    virtual void addSpriteWithName(SceneNode* sprite, const std::string& name) = 0;
    virtual SceneNode* getSpriteWithName(const std::string& name) = 0;
    // Every stored character leaves the scene (`onBeforeExit`).
    virtual void onBeforeExit() = 0;
};
