#pragma once
#include "board/strategies/BasePlayStrategy.h"

// The story's boards (mode 0, the boards of designed levels, and mode 2):
// time never runs out, the board refills whenever no reachable correct candy
// is left, the game ends when the bad character is defeated, and the end
// advances the learner's story.
//
// A story board that stands alone (a scene of the story opened outside a
// designed level, whose act is the scene's name) plays like a solo board:
// it sets up its background and controls, adds its own hero at the top-left
// cell, walks the hero where the learner touches, takes the candy target
// and time of its scene's act, counts every correct candy the hero eats as
// one hit on the bad character, and restarts its scene from the pause
// menu. Inside a designed level the level brings the hero, the touches and
// the shots.
class SoloPlayerWithStoryPlayStrategy : public BasePlayStrategy {
public:
    SoloPlayerWithStoryPlayStrategy() = default;
    ~SoloPlayerWithStoryPlayStrategy() override = default;

    // Outside a designed level the board sets itself up as a solo board does
    // (background, controls, then the start); a level starts its boards itself.
    void onBeforeEnter() override;
    // Starts the board without the base's start step: isPlayer1 stays as the
    // detail has it.
    void onEnter() override;
    void onInitGame() override;
    void onAddPlayers(SceneStrategy* sceneStrategy) override;
    SceneStrategy* getCurrentSceneStrategy() override;
    // The act whose name followed by "Level" is the name; a name no act has
    // that is a scene of the learner's story plays that scene's act.
    SceneStrategy* getSceneStrategyForName(BoxedString* act) override;
    void onCountDown(int secondsLeft) override;
    void onCollectCandyByAt(Character* character, const PointF& cell) override;
    bool touchNotToBehandled() override { return !standsAlone(); }
    void onRestartClicked() override;
    void addOverlay() override {}
    int getSettingsButtonOpacityFor(int value) override { return value != 0 ? 160 : 0; }

private:
    // The board in play lies outside any designed level.
    bool standsAlone() const;
};
