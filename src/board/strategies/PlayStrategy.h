#pragma once
#include "app/TessavonEnum.h"
#include "characters/events/EventType.h"
#include "engine/Geometry.h"

class ActionStep;
class BaseConsumable;
class BoxedInteger;
class BoxedString;
class CandyCounter;
class Character;
class Equation;
class GameBoardDetail;
class GameController;
class PatternDetail;
class RefArray;
class RefCounted;
class RefDictionary;
class SceneNode;
class SceneStrategy;

// The rules of one board game in one game mode, as the board sees them. The
// board knows only this interface; BasePlayStrategy answers every operation
// with the behaviour shared by all modes, and the mode strategies override
// the hooks that differ. The interface keeps one flag of its own: whether
// the board speaks (the right half of a split screen is silent).
class PlayStrategy {
public:
    virtual ~PlayStrategy() = default;

    virtual bool getIsVoiceEnabled() { return isVoiceEnabled_; }
    virtual void setIsVoiceEnabled(bool enabled) { isVoiceEnabled_ = enabled; }
    virtual GameBoardDetail* getGameBoardDetail() const = 0;
    virtual void setGameBoardDetail(GameBoardDetail* detail) = 0;

    // ---- characters
    virtual void addCharacters() = 0;
    virtual void removePlayer(Character* character) = 0;
    virtual Character* getGoodCharacter() = 0;
    virtual Character* getBadCharacter() = 0;
    virtual void raiseEventOnCharacterEventTypeData(Character* character, EventType type, RefCounted* data) = 0;
    virtual void eatWrongAnswerByAndSprite(Character* character, BaseConsumable* candy) = 0;

    // ---- the game's life
    virtual void gameOver(EndReason reason) = 0;
    virtual void onInitGame() = 0;
    virtual void moveGoodCharacterToY(int column, int row) = 0;
    virtual void onCountDown(int secondsLeft) = 0;
    virtual void onEnter() = 0;
    virtual void onBeforeEnter() = 0;
    virtual void onAfterEnter() = 0;
    virtual void onBeforeExit() = 0;
    virtual void setController(GameController* controller) = 0;
    virtual SceneStrategy* getCurrentSceneStrategy() = 0;
    virtual SceneStrategy* getSceneStrategyForName(BoxedString* act) = 0;
    virtual void doPostGameOverActivities() = 0;
    virtual int getExistingCandiesCount() = 0;
    virtual void onTipEventExecuted() = 0;
    virtual int getMaxRows() = 0;
    virtual PatternDetail* generateBoardPatternFor(GameMode mode) = 0;
    virtual ActionStep* runAction(ActionStep* action) = 0;
    virtual BoxedInteger* getStudentId() = 0;
    virtual BoxedInteger* getOtherStudentId() = 0;

    // ---- counters, overlay and start
    virtual bool isCandyCounterVisible() = 0;
    virtual bool isCandyCounterForOpponentVisible() = 0;
    virtual BoxedString* getCandyCounterImage() = 0;
    virtual BoxedString* getOpponentCandyCounterImage() = 0;
    virtual int getTotalCandiesWithPlayerIncludingCurrentRound() = 0;
    // The counter of getCandyCounterYIconNameCount, added to the board at z 2.
    virtual CandyCounter* buildCandiesEatenLabelYIconNameCount(float x, float y, BoxedString* icon, int count) = 0;
    virtual void addOverlay() = 0;
    virtual SceneNode* getOverlay() = 0;
    virtual float getDefaultDelayBeforeGameStart() = 0;
    virtual void onAfterInitFromData() = 0;
    virtual void onCollectCandyByAt(Character* character, const PointF& cell) = 0;
    virtual RefDictionary* getAllCharacters() = 0;
    virtual bool allPlayersDefeated() = 0;
    virtual bool isSettingsButtonToBeAdded() = 0;
    virtual int getSettingsButtonOpacityFor(int value) = 0;
    virtual void raiseEventOnGoodCharacterWithData(EventType type, RefCounted* data) = 0;

    // ---- the rules of the mode
    virtual bool shouldEndGameOnAllAnswersEaten() = 0;
    virtual bool canTimeRunOut() = 0;
    virtual bool shouldAddCandiesViaInitialize() = 0;
    virtual bool touchNotToBehandled() = 0;
    virtual void onRestartClicked() = 0;
    virtual RefArray* getLights() = 0;
    virtual BoxedString* getQuitMessage() = 0;
    virtual void onActualQuit() = 0;
    virtual bool shouldAddLights() = 0;
    virtual int getRefreshDelayMultiplicationFactor() = 0;
    virtual void updateCounter() = 0;
    virtual void onResultShown() = 0;
    virtual void onRefresBoard() = 0;
    virtual void finishRefreshing() = 0;
    virtual void createGameLogWithResult(Equation* equation, int result) = 0;
    virtual void saveGameLogs() = 0;

private:
    bool isVoiceEnabled_ = false;
};
