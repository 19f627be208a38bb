#pragma once
#include <string>

#include "engine/RefCounted.h"
#include "levels/story/SceneData.h"

class CharacterSceneData;
class RefDictionary;

// The characters (as CharacterSceneData) and sprites of one story scene, by
// name. A story scene's Setup frame makes it; every later frame is handed
// the one the frame before it returned.
class BaseSceneData : public RefCounted, public SceneData {
public:
    static BaseSceneData* create();
    ~BaseSceneData() override;

    virtual RefDictionary* getCharacters() const { return characters_; }
    virtual void setCharacters(RefDictionary* characters);
    virtual RefDictionary* getSprites() const { return sprites_; }
    virtual void setSprites(RefDictionary* sprites);
    // Both lists empty.
    virtual bool init();

    SkeletonCharacter* getCharacterWithName(const std::string& name) override;
    virtual void addCharacterWithName(SkeletonCharacter* character, const std::string& name);
    bool isAnimationToBeStoppedFor(const std::string& name) override;
    void startAnimationFor(const std::string& name) override;
    void stopAnimationFor(const std::string& name) override;
    void addSpriteWithName(SceneNode* sprite, const std::string& name) override;
    SceneNode* getSpriteWithName(const std::string& name) override;
    virtual CharacterSceneData* getCharacterScreenData(const std::string& name);
    // Replaces an earlier entry of that name.
    virtual void addCharacterToSceneName(SkeletonCharacter* character, const std::string& name);
    void onBeforeExit() override;
    // Only a SkeletonCharacter is kept.
    void addCharacterWithName(Character* character, const std::string& name) override;

    BaseSceneData() = default;

private:
    RefDictionary* characters_ = nullptr;  // retained
    RefDictionary* sprites_ = nullptr;     // retained
};
