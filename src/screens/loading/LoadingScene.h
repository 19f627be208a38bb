#pragma once
#include <string>

#include "ui/TessavonLayerBase.h"

class BoxedString;
class Scene;
class SkeletonCharacter;

// The screen shown while a designed level is built: the level's hero plays
// its waiting animation on top while the level's heavy stages run underneath,
// each in a later frame than the one before, 0.1 s apart. The layer (tag
// 302023, z 4, named after the level) swallows touches until it removes
// itself, 0.5 s after the level started; the level stands beside it in the
// scene (tag 8888, z 1). Leaving the scene early drops the stages to come.
class LoadingScene : public TessavonLayerBase {
public:
    static constexpr int kLoadingTag = 302023;
    static constexpr int kLoadingZ = 4;
    static constexpr int kLevelZ = 1;
    static constexpr int kHeroZ = 2;
    static constexpr float kStageDelay = 0.1f;
    static constexpr float kRemoveDelay = 0.5f;

    static Scene* scene(BoxedString* levelName);
    static LoadingScene* create();

    LoadingScene() = default;
    ~LoadingScene() override;

    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "LoadingScene"; }
    bool touchBeganWithEvent(Touch*, InputEvent*) override { return true; }

    virtual void addHeroTapping(BoxedString* characterName);
    virtual void doTheConversion_back();
    // Builds the level, adds it to the scene and shows its hero.
    virtual void doTheConversion();
    // The level's own stages, then its start.
    virtual void doTheConversion1_back();
    virtual void removeAndCleanup_back();

    SkeletonCharacter* getHero() const { return hero_; }

private:
    SkeletonCharacter* hero_ = nullptr;  // retained
};
