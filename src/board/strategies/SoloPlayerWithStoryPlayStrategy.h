#pragma once
#include "board/strategies/BasePlayStrategy.h"

// The story's boards (mode 0, the boards of designed levels, and mode 2):
// time never runs out, the board refills whenever no reachable correct candy
// is left, the game ends when the bad character is defeated, and the end
// advances the learner's story.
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
    SceneStrategy* getCurrentSceneStrategy() override;
    SceneStrategy* getSceneStrategyForName(BoxedString* act) override;
    void onCountDown(int secondsLeft) override;
    void addOverlay() override {}
    int getSettingsButtonOpacityFor(int value) override { return value != 0 ? 160 : 0; }
};
