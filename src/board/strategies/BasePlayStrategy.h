#pragma once
#include "board/strategies/PlayStrategy.h"
#include "characters/CharacterContext.h"
#include "engine/RefCounted.h"

#include <cstddef>

class CandyCounter;
class SkeletonCharacter;

// The behaviour every game mode shares, with hooks of constant or empty
// default that the mode strategies override.
//
// Life: made by PlayStrategyFactory and initialised once with its board
// detail (retained for the whole game); the board hands itself over with
// `setController` as it enters and the strategy forgets it in
// `onBeforeExit`, which also releases the characters and the game logs.
// The controller is not retained. `players` holds the characters that play
// (the hero first, then the opponents), `characters` every character made by
// name, `others` the figures beside the board. Answers given during play are
// kept in `gameLogs`, written in one call when the game is over and emptied
// with the result.
class BasePlayStrategy : public RefCounted, public PlayStrategy {
public:
    // The hero's and the opponents' scale contexts.
    static constexpr Context kHeroContext = kPlayContext;
    static constexpr Context kOpponentContext = kSecondPlayerContext;
    static constexpr int kOverlayTag = 9189;
    static constexpr int kOverlayZ = 50;
    static constexpr int kHeroZ = 2;
    static constexpr int kOpponentZ = 10;
    static constexpr int kOtherCharacterZ = 12;

    BasePlayStrategy() = default;
    ~BasePlayStrategy() override;

    // ---- fields
    GameBoardDetail* getGameBoardDetail() const override { return gameBoardDetail_; }
    void setGameBoardDetail(GameBoardDetail* detail) override;
    virtual RefArray* getGameLogs() const { return gameLogs_; }
    virtual void setGameLogs(RefArray* logs);
    virtual RefArray* getPlayers() const { return players_; }
    virtual void setPlayers(RefArray* players);
    virtual RefDictionary* getCharacters() const { return characters_; }
    virtual void setCharacters(RefDictionary* characters);
    virtual RefArray* getOthers() const { return others_; }
    virtual void setOthers(RefArray* others);
    virtual GameController* getController() const { return controller_; }
    virtual BaseConsumable* getHighlightedCandy() const { return highlightedCandy_; }

    // ---- set-up
    virtual bool initWithGameBoardDetail(GameBoardDetail* detail);
    // New empty game logs, players, others and characters (a board that
    // enters again after leaving starts with fresh ones).
    virtual void initFields();
    virtual bool init() { return true; }
    void setController(GameController* controller) override;
    void onEnter() override;
    void onBeforeEnter() override {}
    void onAfterEnter() override {}
    void onInitGame() override {}
    void onTipEventExecuted() override {}
    void onBeforeExit() override;

    // ---- characters
    void addCharacters() override;
    virtual void onAddPlayers(SceneStrategy* sceneStrategy);
    virtual void addGoodCharacter(SceneStrategy* sceneStrategy);
    virtual void addBadCharacter(SceneStrategy* sceneStrategy);
    virtual BoxedString* getBadCharacterName(SceneStrategy* sceneStrategy);
    virtual void addPlayerToGridAboveCandies(SkeletonCharacter* character, bool aboveCandies);
    virtual SkeletonCharacter* addOtherPlayerAtXAtY(BoxedString* name, int column, int row);
    virtual void onAddOthers(SceneStrategy* sceneStrategy);
    void removePlayer(Character* character) override;
    // Takes every player off the board and empties the players.
    virtual void removePlayersFromBoard();
    virtual void removeOthers();
    virtual void stopEventPropogationOnCharacters();
    Character* getGoodCharacter() override;
    Character* getBadCharacter() override;
    virtual Character* getOtherCharacter();
    virtual Character* getOtherPlayerCharacter(Character* character);
    virtual Character* findClosestOtherPlayerCharacter();
    RefDictionary* getAllCharacters() override { return characters_; }
    bool allPlayersDefeated() override;

    // ---- moves and events
    void moveGoodCharacterToY(int column, int row) override;
    virtual void highlightCandyAndMoveBadCharacterY(int column, int row);
    virtual void movePlayerXY(Character* character, int column, int row);
    void raiseEventOnGoodCharacterWithData(EventType type, RefCounted* data) override;
    virtual void raiseEventOnPlayerEventTypeData(Character* character, EventType type, RefCounted* data);
    void raiseEventOnCharacterEventTypeData(Character* character, EventType type, RefCounted* data) override;
    void eatWrongAnswerByAndSprite(Character* character, BaseConsumable* candy) override;
    void onCollectCandyByAt(Character* /*character*/, const PointF& /*cell*/) override {}

    // ---- count-down
    void onCountDown(int secondsLeft) override;
    virtual void informOtherPlayersAboutCountDown(int secondsLeft);
    virtual void informOthersAboutCountDown(int secondsLeft);
    // The callback of the other character's swap event: [event] whose data is
    // [name, RefVec2 layer position] of the new bad character.
    virtual void changeBadCharacter(RefCounted* arguments);
    void updateCounter() override;
    bool canTimeRunOut() override { return false; }

    // ---- scene strategies
    SceneStrategy* getCurrentSceneStrategy() override { return nullptr; }
    SceneStrategy* getSceneStrategyForName(BoxedString* /*act*/) override { return nullptr; }
    virtual SceneStrategy* getCurrentSceneStrategyByName();

    // ---- end of the game and the result
    void gameOver(EndReason reason) override;
    // Writes the play's end to the learner store (its answers, the play
    // ended, and what the same transaction updates), once: the board calls it
    // at the game over, so that an app closed before the result keeps the play.
    virtual void writeEndOfPlay();
    // The result (or the refill) after the board's delay; writes the play's
    // end first when nothing has yet.
    void doPostGameOverActivities() override;
    virtual void showResultIfPossible();
    virtual void actualShowResult();
    virtual BoxedString* getResultScreenName();
    // True when the board refills instead of showing the result.
    virtual bool refreshBoard() { return false; }
    virtual bool shouldUpdateStoryProgress() { return true; }
    void createGameLogWithResult(Equation* equation, int result) override;
    void saveGameLogs() override {}
    bool shouldEndGameOnAllAnswersEaten() override { return false; }
    void onResultShown() override {}

    // ---- board hooks
    int getExistingCandiesCount() override;
    int getMaxRows() override;
    PatternDetail* generateBoardPatternFor(GameMode mode) override;
    ActionStep* runAction(ActionStep* /*action*/) override { return nullptr; }
    BoxedInteger* getStudentId() override;
    BoxedInteger* getOtherStudentId() override;
    bool isCandyCounterVisible() override { return true; }
    bool isCandyCounterForOpponentVisible() override { return false; }
    BoxedString* getCandyCounterImage() override;
    BoxedString* getOpponentCandyCounterImage() override;
    int getTotalCandiesWithPlayerIncludingCurrentRound() override;
    virtual CandyCounter* getCandyCounterYIconNameCount(float x, float y, BoxedString* icon, int count);
    CandyCounter* buildCandiesEatenLabelYIconNameCount(float x, float y, BoxedString* icon, int count) override;
    void addOverlay() override;
    SceneNode* getOverlay() override;
    float getDefaultDelayBeforeGameStart() override { return 0.1f; }
    void onAfterInitFromData() override {}
    bool isSettingsButtonToBeAdded() override { return true; }
    int getSettingsButtonOpacityFor(int /*value*/) override { return 160; }
    bool shouldAddCandiesViaInitialize() override { return true; }
    bool touchNotToBehandled() override { return true; }
    void onRestartClicked() override {}
    RefArray* getLights() override;
    BoxedString* getQuitMessage() override;
    void onActualQuit() override;
    bool shouldAddLights() override { return true; }
    int getRefreshDelayMultiplicationFactor() override { return 1; }
    void onRefresBoard() override;
    void finishRefreshing() override;

    // The selector runs on the target after the delay, the delay running on
    // the controller's parent node (nothing without one).
    virtual void performSelectorWithObjectAfterDelay(SelectorObject selector, RefCounted* object, float delay,
                                                     RefCounted* target);
    virtual void performSelectorWithObjectAfterDelay(SelectorVoid selector, float delay, RefCounted* target);

private:
    SkeletonCharacter* playerAt(std::size_t index) const;
    bool isLiveOpponent(SkeletonCharacter* character) const;
    SceneStrategy* sceneStrategyOfAct();

    BaseConsumable* highlightedCandy_ = nullptr;   // retained: the board may drop it first
    GameController* controller_ = nullptr;         // not retained
    GameBoardDetail* gameBoardDetail_ = nullptr;   // retained
    RefArray* gameLogs_ = nullptr;                 // retained
    RefArray* players_ = nullptr;                  // retained
    RefDictionary* characters_ = nullptr;          // retained
    RefArray* others_ = nullptr;                   // retained
    bool endOfPlayWritten_ = false;
    // Read as the play's end was written, for the result.
    int candiesBeforeEndOfPlay_ = 0;
    int candyTarget_ = 0;
};
