#pragma once
#include <string>

#include "ui/TessavonLayerBase.h"

class BoxedString;
class GameLevel;
class Scene;
class SkeletonCharacter;

// The screen shown while a designed level is built: the level's hero plays
// its waiting animation on top while the level's heavy stages run underneath,
// each in a later frame than the one before, 0.1 s apart. The layer (tag
// 302023, z 4, named after the level) swallows touches until it removes
// itself, 0.5 s after the level started; the level stands beside it in the
// scene (tag 8888, z 1). Leaving the scene early drops the stages to come. A
// level that cannot be built is logged and the screen goes back (the scene
// below it, or the home).
//
// Each `..._back` operation schedules its stage for the next frame; each
// stage does its work and schedules the next `..._back` 0.1 s later, in this
// order: build (`doTheConversion`), the level's parent components, its
// components, components 0-1, components 1, components 0-2, its start
// (`removeSelf`), and 0.5 s after the start the removal.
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
    virtual void doTheConversion1_back();
    virtual void doTheConversion2_back();
    virtual void doTheConversion2_1_back();
    virtual void doTheConversion3_back();
    virtual void doTheConversion3_1_back();
    virtual void removeSelf_back();
    // Builds the level, adds it to the scene and shows its hero.
    virtual void doTheConversion();
    virtual void doTheConversion1();    // the level's parent components
    virtual void doTheConversion2();    // its components
    virtual void doTheConversion2_1();  // components 0-1
    virtual void doTheConversion3();    // components 1
    virtual void doTheConversion3_1();  // components 0-2
    // The level takes touches and starts.
    virtual void removeSelf();
    virtual void removeAndCleanup_back();

    SkeletonCharacter* getHero() const { return hero_; }

private:
    // The level beside this layer, or null.
    GameLevel* levelBeside() const;
    // One build step of the level, then the next stage after the stage delay.
    void runStage(void (GameLevel::*step)(), SelectorVoid next);
    void goBack();

    SkeletonCharacter* hero_ = nullptr;  // retained
};
