#pragma once
#include "board/strategies/BasePlayStrategy.h"

// A board against the computer outside the story (mode 1): the hero starts
// at the top-left cell, a monster that eats candies too at the opposite
// corner, 90 seconds to eat every correct candy. An end on eaten answers with
// 16 seconds or more left refills the board and the game goes on; otherwise
// the result shows. The story is never advanced.
//
// The scene strategy (a random level's world and monster) is made on first
// request and serves the whole game; it is released in `onBeforeExit`.
class SoloPlayerWithoutStoryPlayStrategy : public BasePlayStrategy {
public:
    static constexpr int kSecondsToRefill = 16;

    SoloPlayerWithoutStoryPlayStrategy() = default;
    ~SoloPlayerWithoutStoryPlayStrategy() override;

    bool initWithGameBoardDetail(GameBoardDetail* detail) override;
    void onBeforeEnter() override;
    void onEnter() override;
    void onAfterEnter() override {}
    // Scheduled 0.2 s after entering.
    virtual void matchStarted();
    void onInitGame() override;
    void onRestartClicked() override;
    bool touchNotToBehandled() override { return false; }
    void onAddPlayers(SceneStrategy* sceneStrategy) override;
    void addGoodCharacter(SceneStrategy* sceneStrategy) override;
    void addBadCharacter(SceneStrategy* sceneStrategy) override;
    bool allPlayersDefeated() override { return false; }
    SceneStrategy* getCurrentSceneStrategy() override;
    SceneStrategy* getSceneStrategyForName(BoxedString* act) override;
    BoxedString* getBadCharacterName(SceneStrategy* sceneStrategy) override;
    RefArray* getLights() override;
    int getExistingCandiesCount() override;
    bool isCandyCounterVisible() override { return true; }
    bool isCandyCounterForOpponentVisible() override { return true; }
    BoxedString* getCandyCounterImage() override;
    int getTotalCandiesWithPlayerIncludingCurrentRound() override;
    bool canTimeRunOut() override { return true; }
    bool shouldEndGameOnAllAnswersEaten() override { return true; }
    bool refreshBoard() override;
    bool shouldUpdateStoryProgress() override { return false; }
    BoxedString* getResultScreenName() override;
    BoxedString* getQuitMessage() override;
    void onBeforeExit() override;

private:
    RefCounted* currentSceneStrategy_ = nullptr;  // retained (a DefaultSceneStrategy)
};
